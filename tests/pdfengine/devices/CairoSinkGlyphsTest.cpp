// Text drawn through the device base onto the cairo sink, which puts glyphs shown again down from
// the coverage it kept, against cairo_fill of every glyph path the device base makes for a sink
// that only records them: lines of the same words at whole and fractional pixel steps (where the
// glyphs' points fall on the edges of cairo's 1/256 cells), turned, slanted and mirrored lines,
// letters crossing the page's edge and a clip's, in two colours. Every byte must be cairo's.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/devices/CairoSink.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/gfx/pth.h"
#include "support/pdfengine/CairoSurfaceRows.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

constexpr int kWidth = 420, kHeight = 300;  // pixels
constexpr double kDpi = 96;

// A sink that keeps each filled path with its rule and colour, and answers the cairo sink's
// questions that shape what the device base sends, but takes no glyph calls.
class RecordingSink : public GfxSink {
  GCO_CLASS(RecordingSink)

 public:
  struct Fill {
    std::vector<PthElement> elements;
    bool evenOdd;
    double rgb[3];
  };
  static RecordingSink* New() { return gco_New<RecordingSink>(); }
  int Query(int code, void* data) override {
    const double scale = kDpi / 72;
    switch (code) {
      case kQueryInitialCTM: {
        const double m[6] = {scale, 0, 0, -scale, 0, kHeight};
        std::memcpy(data, m, sizeof m);
        return 1;
      }
      case kQueryClipBox:
        if (data) {
          const double box[4] = {0, 0, kWidth, kHeight};
          std::memcpy(data, box, sizeof box);
        }
        return 1;
      case kQueryClipShapes:
        return 2;
      case kQueryFillsCurves:
      case kQueryOutlineAsOnePath:
        return 1;
      default:
        return 0;
    }
  }
  void SetFillColor(Clr* color) override { color->GetRgb(fRgb); }
  void SetFillRule(int evenOdd) override { fEvenOdd = evenOdd != 0; }
  int FillPath(const Pth* path) override {
    Fill fill{{}, fEvenOdd, {fRgb[0], fRgb[1], fRgb[2]}};
    for (int32_t i = 0; i < path->GetCount(); ++i) fill.elements.push_back(path->At(i));
    fFills.push_back(fill);
    return 1;
  }
  const std::vector<Fill>& Fills() const { return fFills; }

  RecordingSink() = default;

 protected:
  ~RecordingSink() override = default;

 private:
  double fRgb[3] = {0, 0, 0};
  bool fEvenOdd = false;
  std::vector<Fill> fFills;
};

GCO_DEFINE_CLASS(RecordingSink, GfxSink);

// A line of text: where it starts (points, PDF space), its turn and slant, its colour.
struct Line {
  double x, y;
  double turn;   // degrees
  double slant;  // the text matrix's c
  bool mirrored;
  bool red;
};

// The same words line under line, at whole pixels (12 points = 16 pixels) and at fractions, so
// that most glyphs come again at a place they were before; then turned and slanted lines, and
// lines whose ends leave the page.
std::vector<Line> Lines() {
  std::vector<Line> lines;
  for (int i = 0; i < 12; ++i) lines.push_back({9.0 + (i % 4) * 0.75, 210.0 - i * 12, 0, 0, false, i % 5 == 4});
  for (int i = 0; i < 6; ++i) lines.push_back({20.0 + i / 7.0, 62.0 - i * 9.37, 0, 0, false, i % 2 == 1});
  for (int i = 0; i < 3; ++i) lines.push_back({150.0 + i * 0.75, 30.0 + i * 12, 12, 0, false, false});
  lines.push_back({150, 120, 30, 0.3, false, true});
  lines.push_back({300, 200, 0, 0, true, false});
  lines.push_back({-8.5, 5.25, 0, 0, false, false});
  lines.push_back({240, 222.5, 0, 0, false, true});
  return lines;
}

const char* kWords = "Section 12.3: the manual explains each option";

// Every third line is in the second font, at the same places as lines of the first.
void DrawLines(GfxDv* device, FntFT* font, FntFT* other, double size) {
  Clr* black = ClrRgb::New();
  Clr* red = ClrRgb::New();
  const double dark[3] = {0, 0, 0}, warm[3] = {0.8, 0.1, 0.05};
  black->SetValues(3, dark);
  red->SetValues(3, warm);
  device->SetFontSize(size);
  int count = 0;
  for (const Line& line : Lines()) {
    device->SetFont(++count % 3 == 0 ? other : font);
    Clr* colour = line.red ? red : black;
    gco_AddRef(colour);  // the device takes a reference
    device->SetFillColor(colour);
    const double t = line.turn * M_PI / 180, flip = line.mirrored ? -1 : 1;
    const double at[6] = {flip * std::cos(t), std::sin(t), -std::sin(t) + line.slant, std::cos(t), line.x, line.y};
    device->BeginText();
    device->SetTextMatrix(at);
    device->ShowText(reinterpret_cast<const uint8_t*>(kWords), static_cast<int>(std::strlen(kWords)), nullptr, 0);
    device->EndText();
  }
  red->Release();
  black->Release();
}

cairo_surface_t* White() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

// A clip of whole pixels, set on the sink and on cairo alike (none when `clipped` is false).
constexpr double kClip[4] = {30, 40, 380, 260};

cairo_surface_t* DrawnBySink(FntFT* font, FntFT* other, double size, bool clipped) {
  cairo_surface_t* surface = White();
  cairo_t* cr = cairo_create(surface);
  CairoSink* sink = CairoSink::New(cr, kWidth * 72 / kDpi, kHeight * 72 / kDpi, kDpi);
  cairo_destroy(cr);
  GfxDv* device = GfxDv::New(sink);
  if (clipped) {
    Pth* clip = Pth::New();
    clip->Rect(kClip[0], kClip[1], kClip[2], kClip[3]);
    const int32_t rule = 0;
    sink->SetClip(&clip, &rule, 1);
    clip->Release();
  }
  DrawLines(device, font, other, size);
  device->Release();
  sink->Release();
  cairo_surface_flush(surface);
  return surface;
}

cairo_surface_t* DrawnByCairo(FntFT* font, FntFT* other, double size, bool clipped) {
  RecordingSink* recorder = RecordingSink::New();
  GfxDv* device = GfxDv::New(recorder);
  DrawLines(device, font, other, size);
  device->Release();
  cairo_surface_t* surface = White();
  cairo_t* cr = cairo_create(surface);
  if (clipped) {
    cairo_rectangle(cr, kClip[0], kClip[1], kClip[2] - kClip[0], kClip[3] - kClip[1]);
    cairo_clip(cr);
  }
  for (const RecordingSink::Fill& fill : recorder->Fills()) {
    cairo_new_path(cr);
    const std::vector<PthElement>& e = fill.elements;
    for (size_t i = 0; i < e.size(); ++i) {
      if (e[i].kind == kPthMove) cairo_move_to(cr, e[i].x, e[i].y);
      if (e[i].kind == kPthLine) cairo_line_to(cr, e[i].x, e[i].y);
      if (e[i].kind == kPthClose) cairo_close_path(cr);
      if (e[i].kind == kPthCurve && i + 2 < e.size()) {
        cairo_curve_to(cr, e[i].x, e[i].y, e[i + 1].x, e[i + 1].y, e[i + 2].x, e[i + 2].y);
        i += 2;
      }
    }
    cairo_set_fill_rule(cr, fill.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgb(cr, fill.rgb[0], fill.rgb[1], fill.rgb[2]);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  recorder->Release();
  cairo_surface_flush(surface);
  return surface;
}

using testsupport::DifferingRows;
using testsupport::Ink;

using CairoSinkGlyphsTest = testsupport::EngineFixture;

TEST_F(CairoSinkGlyphsTest, GlyphsShownAgainGiveCairosOwnPixels) {
  CharEnc* encoding = CharEnc::New(CharEnc::kWinAnsi);
  struct Face {
    const char* name;
    double size;
  };
  // A size whose points fall on exact binary fractions of a pixel (12 points at 96 dpi make 16
  // pixels an em), small text, and text large enough for its glyphs to reach past a store's
  // shape.
  const Face faces[] = {{"Times-Roman", 12}, {"Helvetica", 7.5}, {"Times-Roman", 10}, {"Courier", 9.25},
                        {"Helvetica", 110}};
  FntFT* other = FntFiles::FindEx("Helvetica-Bold", encoding);
  ASSERT_NE(other, nullptr);
  for (const Face& face : faces) {
    FntFT* font = FntFiles::FindEx(face.name, encoding);
    ASSERT_NE(font, nullptr) << face.name;
    for (bool clipped : {false, true}) {
      cairo_surface_t* cairo = DrawnByCairo(font, other, face.size, clipped);
      cairo_surface_t* sink = DrawnBySink(font, other, face.size, clipped);
      EXPECT_EQ(DifferingRows(cairo, sink), 0) << face.name << " " << face.size << (clipped ? ", clipped" : "");
      EXPECT_GT(Ink(sink), 255 * 3000) << face.name << ": the text was drawn";
      cairo_surface_destroy(cairo);
      cairo_surface_destroy(sink);
    }
    font->Release();
  }
  other->Release();
  encoding->Release();
}

}  // namespace
