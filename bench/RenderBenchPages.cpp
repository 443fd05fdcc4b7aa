#include "RenderBenchPages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/PageRecordWriter.h"

namespace OXU {
namespace {

constexpr float kWidth = 1100.0f;
constexpr float kHeight = 850.0f;
constexpr double kPointsPerUnit = 0.72;  // PDF points per hundredth of an inch
// The page's text height is the font's cell height, ascent plus descent: 1.117 em in Arial and
// in its metric twin Liberation Sans ((1854 + 434) / 2048). The renderer asks for whole-pixel
// cells and the em and average width they give in whole pixels, so the page chooses a height whose
// font is the same picture at 96 and at 384 dpi: cells of 10.05 and 40.2 px become 10 and 40, ems
// of 9 and 36 px, and average widths of 5 and 20 px where the face's are 5.168 and 20.67
// (xAvgCharWidth 1176). The PDF sets that em and glyph width, with the face's own advances,
// which the page's text keeps.
constexpr float kTextHeight = 10.47f;
constexpr double kRealisedEm = 9.0 * 100.0 / 96.0;
constexpr double kRealisedWidth = 5.0 / (1176.0 * 9.0 / 2048.0);
// Cairo draws nothing for a zero-width line, so the PDF is written with this width and the
// width operator is then set to 0; cairo writes it in points, with six decimals.
constexpr double kMarkerWidth = 0.0123;
constexpr const char* kMarkerOperator = "0.008856 w";
constexpr const char* kHairlineOperator = "0.000000 w";

struct DenseLine {
  float x0, y0, x1, y1;
  DLColor color;
};
struct DenseCircle {
  float x, y, radius;
  DLColor color;
};
struct DenseText {
  float x, y;
  std::u16string text;
  std::string utf8;
};

// The same pseudo-random drawing every time; none for the empty page. The circles come last from
// the generator, so the dense page is the same with and without them.
void MakeDrawing(BenchPage kind, std::vector<DenseLine>& lines, std::vector<DenseText>& texts,
                 std::vector<DenseCircle>& circles) {
  if (kind == BenchPage::Empty) return;
  std::mt19937 random(20261217);
  std::uniform_real_distribution<float> x(10.0f, kWidth - 10.0f);
  std::uniform_real_distribution<float> y(10.0f, kHeight - 10.0f);
  std::uniform_real_distribution<float> step(-40.0f, 40.0f);
  std::uniform_int_distribution<int> channel(0, 200);
  for (int i = 0; i < kDenseLineCount; ++i) {
    const float x0 = x(random);
    const float y0 = y(random);
    lines.push_back({x0, y0, x0 + step(random), y0 + step(random),
                     DLColor(static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random)),
                             static_cast<uint8_t>(channel(random)))});
  }
  static const char* const kWords[] = {"valve", "pump", "north", "room 12", "level 3", "duct", "A-101", "grid"};
  for (int i = 0; i < kDenseTextCount; ++i) {
    const std::string word = kWords[i % 8];
    texts.push_back({x(random), y(random), std::u16string(word.begin(), word.end()), word});
  }
  if (kind != BenchPage::DenseCircles) return;
  std::uniform_real_distribution<float> radius(0.5f, 6.0f);
  for (int i = 0; i < kDenseCircleCount; ++i) {
    const float cx = x(random);
    const float cy = y(random);
    circles.push_back({cx, cy, radius(random),
                       DLColor(static_cast<uint8_t>(channel(random)), static_cast<uint8_t>(channel(random)),
                               static_cast<uint8_t>(channel(random)))});
  }
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Uncompressed by qpdf, the content stream holds the marker width; the hairline width has as many
// characters, so no offset moves.
bool MakeHairlines(const std::string& path) {
  const std::string open = path + ".open.pdf";
  const std::string command = "qpdf --qdf --object-streams=disable '" + path + "' '" + open + "'";
  if (std::system(command.c_str()) != 0) return false;
  std::string pdf = ReadAll(open);
  std::remove(open.c_str());
  for (size_t at = pdf.find(kMarkerOperator); at != std::string::npos; at = pdf.find(kMarkerOperator, at)) {
    pdf.replace(at, std::string(kHairlineOperator).size(), kHairlineOperator);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << pdf;
  return static_cast<bool>(out);
}

// The renderer puts a run's origin on the nearest pixel and each glyph after it a whole number of
// pixels on, the advances so far truncated: the glyphs are placed where the page draws them at
// this resolution.
void PlaceOnPixels(cairo_glyph_t* glyphs, int count, const DenseText& text, double pixelsPerUnit) {
  const double left = std::floor(text.x * pixelsPerUnit + 0.5);
  const double baseline = std::floor((kHeight - text.y) * pixelsPerUnit + 0.5);
  for (int i = 0; i < count; ++i) {
    const double step = std::floor((glyphs[i].x - text.x) * pixelsPerUnit);
    glyphs[i].x = (left + step) / pixelsPerUnit;
    glyphs[i].y = kHeight - baseline / pixelsPerUnit;
  }
}

// The page paints a filled circle as a round pen of the circle's width in whole pixels (cut
// down) drawn from its centre's pixel to the next pixel on the right; a pen of one pixel or
// less paints that pixel alone.
void PaintDot(cairo_t* cr, const DenseCircle& circle, double pixelsPerUnit) {
  const double width = std::floor(2.0 * circle.radius * pixelsPerUnit);
  const double left = std::floor(circle.x * pixelsPerUnit + 0.5);
  const double top = std::floor((kHeight - circle.y) * pixelsPerUnit + 0.5);
  if (width <= 1.0) {
    cairo_rectangle(cr, left / pixelsPerUnit, kHeight - (top + 1) / pixelsPerUnit, 1 / pixelsPerUnit, 1 / pixelsPerUnit);
    cairo_fill(cr);
    return;
  }
  cairo_set_line_width(cr, width / pixelsPerUnit);
  cairo_move_to(cr, left / pixelsPerUnit, kHeight - top / pixelsPerUnit);
  cairo_line_to(cr, (left + 1) / pixelsPerUnit, kHeight - top / pixelsPerUnit);
  cairo_stroke(cr);
}

}  // namespace

void BuildBenchPage(ZODPage& page, BenchPage kind) {
  std::vector<DenseLine> lines;
  std::vector<DenseText> texts;
  std::vector<DenseCircle> circles;
  MakeDrawing(kind, lines, texts, circles);
  PageRecordWriter w(page);
  w.Header(kWidth, kHeight, 0.01f);
  w.PenWidth(0.0f);
  for (const DenseLine& line : lines) {
    w.PenColor(line.color);
    w.Line(DLPoint(line.x0, line.y0), DLPoint(line.x1, line.y1));
  }
  for (const DenseCircle& circle : circles) {
    w.SolidBrush(circle.color);
    w.Circle(DLPoint(circle.x, circle.y), circle.radius, true, false);
  }
  w.TextFont(u"Arial", kTextHeight, DLColor(0, 0, 0));
  // Each text at its own length, as the PDF sets it.
  for (const DenseText& text : texts) w.Text(text.text.c_str(), DLPoint(text.x, text.y), 0.0f);
  w.End();
}

bool WriteBenchPagePdf(const std::string& path, BenchPage kind, int dpi) {
  const double pixelsPerUnit = dpi / 100.0;
  std::vector<DenseLine> lines;
  std::vector<DenseText> texts;
  std::vector<DenseCircle> circles;
  MakeDrawing(kind, lines, texts, circles);
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kWidth * kPointsPerUnit, kHeight * kPointsPerUnit);
  cairo_t* cr = cairo_create(surface);
  // Page y runs up, PDF user space (as cairo shows it) down.
  cairo_translate(cr, 0, kHeight * kPointsPerUnit);
  cairo_scale(cr, kPointsPerUnit, -kPointsPerUnit);
  cairo_set_line_width(cr, kMarkerWidth);
  for (const DenseLine& line : lines) {
    cairo_set_source_rgb(cr, line.color.red / 255.0, line.color.green / 255.0, line.color.blue / 255.0);
    cairo_move_to(cr, line.x0, line.y0);
    cairo_line_to(cr, line.x1, line.y1);
    cairo_stroke(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const DenseCircle& circle : circles) {
    cairo_set_source_rgb(cr, circle.color.red / 255.0, circle.color.green / 255.0, circle.color.blue / 255.0);
    PaintDot(cr, circle, pixelsPerUnit);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // Glyphs are placed at the em's own advances and drawn at the realised width.
  cairo_matrix_t font;
  cairo_matrix_init_scale(&font, kRealisedEm, -kRealisedEm);
  cairo_matrix_t narrow = font;
  narrow.xx *= kRealisedWidth;
  for (const DenseText& text : texts) {
    cairo_set_font_matrix(cr, &font);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), text.x, text.y, text.utf8.c_str(), -1, &glyphs, &count,
                                     nullptr, nullptr, nullptr);
    PlaceOnPixels(glyphs, count, text, pixelsPerUnit);
    cairo_set_font_matrix(cr, &narrow);
    cairo_show_glyphs(cr, glyphs, count);
    cairo_glyph_free(glyphs);
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok && (lines.empty() || MakeHairlines(path));
}

}  // namespace OXU
