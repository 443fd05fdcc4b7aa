// A scene of fills, strokes (every cap and join, a dash, an uneven CTM) and clips drawn through
// the PDF engine's device base onto the cairo sink must look like the same scene written by
// cairo's PDF surface and rendered by pdftoppm.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pdfengine/devices/CairoSink.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/gfxdv.h"
#include "support/ImageCompare.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

// One number serves as points and as pixels: both renderings are made at 72 dpi, where a point is
// a pixel, so the PDF page and the image surface both come out 200 x 200 and can be compared pixel
// for pixel.
constexpr double kPage = 200;

// A small drawing language with two interpreters, DrawThroughDevice and DrawWithCairo. An
// operation added here needs a case in both, since neither switch has a default and a missing one
// would draw nothing on that side.
enum Op { kFillRgb, kStrokeRgb, kWidth, kCap, kJoin, kMiter, kDash, kMove, kLine, kCurve, kClose, kRect, kFill,
          kEoFill, kStroke, kClip, kEoClip, kSave, kRestore, kConcat };

struct SceneOp {
  Op op;
  // Operands in the order the interpreters index them, with no check of their number: a rectangle
  // is x, y, width, height; a dash is on, off, phase, or empty for a solid line; a concat is the
  // six matrix entries.
  std::vector<double> v;
};

// Caps on three wide lines, joins on three zigzags, a dashed curve, a closed triangle, two stars
// of different fill rules, a clipped square and an unevenly scaled stroke.
const std::vector<SceneOp> kScene = {
    {kFillRgb, {1, 1, 1}}, {kRect, {0, 0, kPage, kPage}}, {kFill, {}},
    {kStrokeRgb, {0.1, 0.2, 0.7}}, {kWidth, {10}},
    {kCap, {0}}, {kMove, {20, 180}}, {kLine, {70, 180}}, {kStroke, {}},
    {kCap, {1}}, {kMove, {20, 160}}, {kLine, {70, 160}}, {kStroke, {}},
    {kCap, {2}}, {kMove, {20, 140}}, {kLine, {70, 140}}, {kStroke, {}},
    {kCap, {0}}, {kStrokeRgb, {0.7, 0.1, 0.1}}, {kWidth, {7}},
    {kJoin, {0}}, {kMiter, {10}}, {kMove, {95, 150}}, {kLine, {110, 185}}, {kLine, {125, 150}}, {kStroke, {}},
    {kJoin, {1}}, {kMove, {135, 150}}, {kLine, {150, 185}}, {kLine, {165, 150}}, {kStroke, {}},
    {kJoin, {2}}, {kMove, {170, 185}}, {kLine, {190, 150}}, {kLine, {175, 140}}, {kStroke, {}},
    {kJoin, {0}}, {kStrokeRgb, {0.1, 0.5, 0.1}}, {kWidth, {3}}, {kDash, {9, 4, 2}},
    {kMove, {15, 110}}, {kCurve, {60, 140, 110, 70, 185, 115}}, {kStroke, {}}, {kDash, {}},
    {kMiter, {1.5}}, {kWidth, {4}}, {kMove, {20, 20}}, {kLine, {60, 20}}, {kLine, {40, 60}}, {kClose, {}},
    {kStroke, {}},
    {kFillRgb, {0.9, 0.6, 0.1}},
    {kMove, {95, 95}}, {kLine, {110, 50}}, {kLine, {125, 95}}, {kLine, {88, 68}}, {kLine, {132, 68}}, {kClose, {}},
    {kFill, {}},
    {kFillRgb, {0.3, 0.3, 0.3}},
    {kMove, {145, 95}}, {kLine, {160, 50}}, {kLine, {175, 95}}, {kLine, {138, 68}}, {kLine, {182, 68}}, {kClose, {}},
    {kEoFill, {}},
    {kSave, {}},
    {kMove, {75, 5}}, {kCurve, {75, 30, 125, 30, 125, 5}}, {kClose, {}}, {kClip, {}},
    {kRect, {100, 0, 10, 40}}, {kEoClip, {}},
    {kFillRgb, {0.6, 0.1, 0.6}}, {kRect, {0, 0, kPage, kPage}}, {kFill, {}},
    {kRestore, {}},
    {kSave, {}}, {kConcat, {3, 0, 0, 1, 140, 20}}, {kStrokeRgb, {0, 0, 0}}, {kWidth, {2}},
    {kMove, {0, 0}}, {kLine, {15, 20}}, {kStroke, {}}, {kRestore, {}},
};

// Returns a new reference that the caller hands on to the device's colour setter, which takes it
// over, so DrawThroughDevice releases none.
Clr* Rgb(const std::vector<double>& v) {
  Clr* color = ClrRgb::New();
  color->SetValues(3, v.data());
  return color;
}

void DrawThroughDevice(GfxDv* device) {
  for (const SceneOp& s : kScene) {
    const std::vector<double>& v = s.v;
    switch (s.op) {
      case kFillRgb: device->SetFillColor(Rgb(v)); break;
      case kStrokeRgb: device->SetStrokeColor(Rgb(v)); break;
      case kWidth: device->SetLineWidth(v[0]); break;
      case kCap: device->SetLineCap(int(v[0])); break;
      case kJoin: device->SetLineJoin(int(v[0])); break;
      // A mitre's length over the line width is 1 / sin(half the corner's angle). The first
      // zigzag's peak gives about 2.5, under its limit of 10, and stays pointed; the closed
      // triangle's corners give about 1.9 and 2.2, over its limit of 1.5, and are cut to bevels.
      case kMiter: device->SetMiterLimit(v[0]); break;
      case kDash: {
        // An empty operand list gives a count of 0, which ends the dashing; the zeros only keep
        // the array from reading an empty vector. {9, 4, 2} gives lengths 9 and 4, begun 2 units
        // into the first dash.
        const double lengths[2] = {v.empty() ? 0 : v[0], v.empty() ? 0 : v[1]};
        device->SetDash(v.empty() ? 0 : 2, lengths, v.empty() ? 0 : v[2]);
        break;
      }
      case kMove: device->MoveTo(v[0], v[1]); break;
      case kLine: device->LineTo(v[0], v[1]); break;
      case kCurve: device->CurveTo(v[0], v[1], v[2], v[3], v[4], v[5]); break;
      case kClose: device->ClosePath(); break;
      // The corners go in cairo_rectangle's own order, so the winding is the same on both sides:
      // {100, 0, 10, 40} runs (100, 0), (110, 0), (110, 40), (100, 40).
      case kRect:
        device->MoveTo(v[0], v[1]);
        device->LineTo(v[0] + v[2], v[1]);
        device->LineTo(v[0] + v[2], v[1] + v[3]);
        device->LineTo(v[0], v[1] + v[3]);
        device->ClosePath();
        break;
      // cairo_fill, cairo_stroke and cairo_clip leave an empty path behind; NewPath after each
      // painting or clipping call puts the device in the same state, so that no shape is carried
      // into the next one.
      case kFill: device->Fill(); device->NewPath(); break;
      case kEoFill: device->FillEvenOdd(); device->NewPath(); break;
      case kStroke: device->Stroke(); device->NewPath(); break;
      case kClip: device->Clip(0); device->NewPath(); break;
      case kEoClip: device->Clip(1); device->NewPath(); break;
      case kSave: device->Save(); break;
      case kRestore: device->Restore(); break;
      case kConcat: {
        Matrix* ctm = Matrix::New();
        const MatrixRecord m{v[0], v[1], v[2], v[3], v[4], v[5]};
        // The operand stands on the left, so it acts on points before the CTM in force, as
        // cairo_transform does: under {3, 0, 0, 1, 140, 20} the point (15, 20) becomes (185, 40)
        // and only then goes through the page's matrix.
        Matrix_Multiply(&ctm->m, &m, &device->GetCTM()->m);
        device->SetCTM(ctm);
        break;
      }
    }
  }
}

void DrawWithCairo(cairo_t* cr) {
  cairo_matrix_t flip;
  // The scene has y up and cairo has y down, so y becomes 200 - y: the first cap line, at 180,
  // lies 20 below the top edge.
  cairo_matrix_init(&flip, 1, 0, 0, -1, 0, kPage);
  cairo_set_matrix(cr, &flip);
  double fill[3] = {0, 0, 0}, stroke[3] = {0, 0, 0};
  // cairo has a single source for fills and strokes, so the two colours are kept here and set just
  // before each painting call. cairo_save knows nothing of them, hence this stack beside cairo's
  // own.
  std::vector<std::vector<double>> saved;
  // Indexed by the scene's cap and join numbers, so those must stay within 0 to 2.
  static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
  static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
  for (const SceneOp& s : kScene) {
    const std::vector<double>& v = s.v;
    switch (s.op) {
      case kFillRgb: std::copy(v.begin(), v.end(), fill); break;
      case kStrokeRgb: std::copy(v.begin(), v.end(), stroke); break;
      case kWidth: cairo_set_line_width(cr, v[0]); break;
      case kCap: cairo_set_line_cap(cr, kCaps[int(v[0])]); break;
      case kJoin: cairo_set_line_join(cr, kJoins[int(v[0])]); break;
      case kMiter: cairo_set_miter_limit(cr, v[0]); break;
      case kDash: cairo_set_dash(cr, v.data(), v.empty() ? 0 : 2, v.empty() ? 0 : v[2]); break;
      case kMove: cairo_move_to(cr, v[0], v[1]); break;
      case kLine: cairo_line_to(cr, v[0], v[1]); break;
      case kCurve: cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]); break;
      case kClose: cairo_close_path(cr); break;
      case kRect: cairo_rectangle(cr, v[0], v[1], v[2], v[3]); break;
      case kFill:
      case kEoFill:
        // cairo_clip reads the same fill rule as cairo_fill, so each fill and clip sets its own
        // rather than inherit the last one.
        cairo_set_fill_rule(cr, s.op == kFill ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source_rgb(cr, fill[0], fill[1], fill[2]);
        cairo_fill(cr);
        break;
      case kStroke:
        cairo_set_source_rgb(cr, stroke[0], stroke[1], stroke[2]);
        // The pen is shaped by the matrix in force now, not when the path was built: width 2 under
        // the threefold horizontal scale is 6 units across and 2 up.
        cairo_stroke(cr);
        break;
      case kClip:
      case kEoClip:
        cairo_set_fill_rule(cr, s.op == kClip ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        // Clips intersect, so the purple square shows only where the curved shape and the 10 unit
        // wide strip overlap, until the restore.
        cairo_clip(cr);
        break;
      case kSave:
        cairo_save(cr);
        saved.push_back({fill[0], fill[1], fill[2], stroke[0], stroke[1], stroke[2]});
        break;
      case kRestore:
        cairo_restore(cr);
        // Each restore needs an earlier save in the scene, as back() on an empty stack is
        // undefined.
        std::copy(saved.back().begin(), saved.back().begin() + 3, fill);
        std::copy(saved.back().begin() + 3, saved.back().end(), stroke);
        saved.pop_back();
        break;
      case kConcat: {
        cairo_matrix_t m;
        cairo_matrix_init(&m, v[0], v[1], v[2], v[3], v[4], v[5]);
        cairo_transform(cr, &m);
        break;
      }
    }
  }
}

// Drawn with the sink's own strokes, and with the device base's outlines of every stroke.
class CairoSinkSceneTest : public testsupport::EngineFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CairoSinkSceneTest, SceneMatchesCairoPdfRenderedByPdftoppm) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm (poppler-utils) missing";
  testsupport::ScratchFolder folder;
  const std::string pdf = (folder.path() / "scene.pdf").string();
  const std::string reference = (folder.path() / "reference").string();
  cairo_surface_t* pdfSurface = cairo_pdf_surface_create(pdf.c_str(), kPage, kPage);
  cairo_t* pdfContext = cairo_create(pdfSurface);
  DrawWithCairo(pdfContext);
  cairo_destroy(pdfContext);
  // Dropping the last reference finishes the PDF file, which must be complete before pdftoppm
  // reads it.
  cairo_surface_destroy(pdfSurface);
  // With -singlefile the page number is left out of the output name, so the picture is exactly
  // reference.png.
  ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile " + pdf + " " + reference).c_str()), 0);

  // A new image surface starts as zeros, which is black here; the scene's first fill paints the
  // whole page white.
  cairo_surface_t* ours = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kPage), int(kPage));
  cairo_t* context = cairo_create(ours);
  pdfengine::CairoSink* sink = pdfengine::CairoSink::New(context, kPage, kPage, 72, GetParam());
  GfxDv* device = GfxDv::New(sink);
  DrawThroughDevice(device);
  device->Release();
  sink->Release();
  cairo_destroy(context);

  cairo_surface_t* theirs = testsupport::ReadPng(reference + ".png");
  // A likeness is asked for, not equal bytes, because two different rasterizers smooth edges
  // differently.
  EXPECT_GE(testsupport::Psnr(ours, theirs), 30);
  cairo_surface_destroy(theirs);
  cairo_surface_destroy(ours);
}

INSTANTIATE_TEST_SUITE_P(Strokes, CairoSinkSceneTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Native" : "Outlined"; });

}  // namespace
