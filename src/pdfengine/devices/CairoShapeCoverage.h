// Coverage of small shapes kept for the cairo sink: a page of text fills the same glyph at the
// same place within its pixels again and again (every line that begins alike sets its letters
// at the same fractions of a pixel), and cairo would rasterise each of them afresh. A shape is
// known by its points as cairo holds them (24.8 fixed point), moved by whole pixels to its box:
// cairo's rasteriser gives such a shape the same coverage wherever it lies. The second time a
// shape is filled, its coverage is rasterised by cairo once, alone, and every fill of it from
// then on puts the colour down through that coverage with cairo's own arithmetic for an opaque
// fill, so the pixels are those cairo_fill gives.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pdfengine {

class Pth;

// A rectangle of whole device pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class CairoShapeCoverage {
 public:
  // Fills the device-space path with an opaque colour (cairo's, red, green and blue from 0 to 1)
  // onto the image surface (RGB24 or ARGB32), as cairo_fill with the default anti-aliasing and
  // the tolerance would, when the shape lies inside `inside` and was filled before. False when
  // the caller is to fill it with cairo: the first time a shape is seen, a shape too large to
  // keep, or one reaching outside the box.
  bool Fill(cairo_surface_t* target, const Pth* path, bool evenOdd, const double rgb[3], double tolerance,
            const PixelBox& inside);

 private:
  struct Coverage {
    bool rasterised = false;
    int width = 0, height = 0;
    std::vector<uint8_t> levels;  // width × height, rows top first
  };
  struct KeyHash {
    size_t operator()(const std::vector<int32_t>& key) const;
  };

  // The key of the path: its fill rule, then each element's kind with its points, moved to the
  // box of whole pixels around its points (returned in *box). False for a path too large.
  bool MakeKey(const Pth* path, bool evenOdd, PixelBox* box);
  void Rasterise(Coverage* coverage) const;
  void PutDown(cairo_surface_t* target, const Coverage& coverage, const PixelBox& box, const double rgb[3]);
  uint32_t PixelOf(const double rgb[3], cairo_format_t format);

  std::vector<int32_t> fKey;  // reused for every lookup
  std::unordered_map<std::vector<int32_t>, Coverage, KeyHash> fShapes;
  size_t fLevelBytes = 0;
  double fTolerance = -1;  // of the coverage kept
  double fPixelRgb[3] = {-1, -1, -1};
  cairo_format_t fPixelFormat = CAIRO_FORMAT_INVALID;
  uint32_t fPixel = 0;
};

}  // namespace pdfengine
