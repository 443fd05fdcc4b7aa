/*
 * Draws one fixed pseudo-random page twice, once as display-list records and once as a PDF through
 * cairo. Both writers call MakeDrawing for themselves, and its fixed seed is what makes the two
 * outputs comparable. Coordinates stay in page units throughout, and only the PDF side scales them
 * to points.
 */
#include "DenseRenderPage.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <random>
#include <string>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "hosts/render/PageRecordWriter.h"

namespace OXU {
namespace {

constexpr float kWidth = 1100.0f;
constexpr float kHeight = 850.0f;
constexpr double kPointsPerUnit = 0.72;  // PDF points per hundredth of an inch

struct DenseLine {
  float x0, y0, x1, y1;
  DLColor color;
};
struct DenseText {
  float x, y;
  std::u16string text;
  // Same word as text, kept narrow because cairo_show_text takes UTF-8.
  std::string utf8;
};

// The same pseudo-random drawing every time.
void MakeDrawing(std::vector<DenseLine>& lines, std::vector<DenseText>& texts) {
  std::mt19937 random(20261217);
  std::uniform_real_distribution<float> x(10.0f, kWidth - 10.0f);
  std::uniform_real_distribution<float> y(10.0f, kHeight - 10.0f);
  // A start point keeps 10 units from the edges but a step reaches 40, so a line may end up to 30
  // units outside the page.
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
    // The 8 must match the number of entries in kWords. The words are ASCII, so widening them char
    // by char below gives valid UTF-16.
    const std::string word = kWords[i % 8];
    texts.push_back({x(random), y(random), std::u16string(word.begin(), word.end()), word});
  }
}

}  // namespace

void BuildDenseRenderPage(ZODPage& page) {
  std::vector<DenseLine> lines;
  std::vector<DenseText> texts;
  MakeDrawing(lines, texts);
  PageRecordWriter w(page);
  w.Header(kWidth, kHeight, 0.01f);
  w.PenWidth(0.0f);
  for (const DenseLine& line : lines) {
    w.PenColor(line.color);
    w.Line(DLPoint(line.x0, line.y0), DLPoint(line.x1, line.y1));
  }
  w.TextFont(u"Arial", 8.0f, DLColor(0, 0, 0));
  for (const DenseText& text : texts) w.Text(text.text.c_str(), DLPoint(text.x, text.y), 4.0f * text.text.size());
  w.End();
}

bool WriteDenseRenderPdf(const std::string& path) {
  std::vector<DenseLine> lines;
  std::vector<DenseText> texts;
  MakeDrawing(lines, texts);
  // The surface size is in points: 1100 x 0.72 = 792 by 850 x 0.72 = 612.
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kWidth * kPointsPerUnit, kHeight * kPointsPerUnit);
  cairo_t* cr = cairo_create(surface);
  // Page y runs up, PDF user space (as cairo shows it) down.
  cairo_translate(cr, 0, kHeight * kPointsPerUnit);
  // With the translation, page y 0 lands at 612 and y 850 at 0.
  cairo_scale(cr, kPointsPerUnit, -kPointsPerUnit);
  cairo_set_line_width(cr, 1.0);
  for (const DenseLine& line : lines) {
    cairo_set_source_rgb(cr, line.color.red / 255.0, line.color.green / 255.0, line.color.blue / 255.0);
    cairo_move_to(cr, line.x0, line.y0);
    cairo_line_to(cr, line.x1, line.y1);
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t font;
  // The negative y scale cancels the flip of the page transform; without it the glyphs would be
  // drawn upside down.
  cairo_matrix_init_scale(&font, 8.0, -8.0);
  cairo_set_font_matrix(cr, &font);
  for (const DenseText& text : texts) {
    cairo_move_to(cr, text.x, text.y);
    cairo_show_text(cr, text.utf8.c_str());
  }
  cairo_destroy(cr);
  // Finishing flushes the remaining output, so the status is read after it to catch late write
  // errors, and before the surface is released.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace OXU
