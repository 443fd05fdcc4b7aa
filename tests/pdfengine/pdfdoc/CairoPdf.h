// PDF files written by cairo's PDF surface: pages of text, strokes and an image, as a cairo
// application writes them.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>
#include <vector>

namespace pdftest {

// Ends the document and frees cairo's objects; answers whether cairo wrote it.
inline bool FinishCairoPdf(cairo_surface_t* surface, cairo_t* cr) {
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// Writes `pages` pages of `rows` lines of text, the lines and the faces taken in turn (the face
// moving on by one from page to page). cairo writes the Latin subset of a face as a simple
// TrueType font and the rest as a Type 0 font over Identity-H, each with its ToUnicode map.
inline bool WriteCairoTextPdf(const std::string& path, int pages, int rows, const std::vector<std::string>& faces,
                              const std::vector<std::string>& lines) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
  cairo_t* cr = cairo_create(surface);
  for (int page = 0; page < pages; ++page) {
    for (int row = 0; row < rows; ++row) {
      cairo_select_font_face(cr, faces[(page + row) % faces.size()].c_str(), CAIRO_FONT_SLANT_NORMAL,
                             CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, 11);
      cairo_move_to(cr, 40, 40 + 19 * row);
      cairo_show_text(cr, lines[row % lines.size()].c_str());
    }
    cairo_show_page(cr);
  }
  return FinishCairoPdf(surface, cr);
}

// Writes `pages` pages to the path; answers false when cairo could not.
inline bool WriteCairoPdf(const std::string& path, int pages) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 300, 200);
  cairo_t* cr = cairo_create(surface);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 12);
  unsigned char* pixels = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      pixels[y * stride + 4 * x + 0] = static_cast<unsigned char>(x * 16);
      pixels[y * stride + 4 * x + 1] = static_cast<unsigned char>(y * 20);
      pixels[y * stride + 4 * x + 2] = 128;
    }
  }
  cairo_surface_mark_dirty(image);
  for (int page = 0; page < pages; ++page) {
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.6);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, 20, 40);
    cairo_show_text(cr, ("Page " + std::to_string(page + 1)).c_str());
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 10 + page % 7, 60, 120, 50);
    cairo_stroke(cr);
    if (page % 2 == 0) {
      cairo_set_source_surface(cr, image, 160, 60);
      cairo_paint(cr);
    }
    cairo_show_page(cr);
  }
  cairo_surface_destroy(image);
  return FinishCairoPdf(surface, cr);
}

}  // namespace pdftest
