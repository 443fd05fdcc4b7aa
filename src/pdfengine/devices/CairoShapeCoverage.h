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

#include "pdfengine/gfx/matrix.h"

namespace pdfengine {

class Pth;

// A rectangle of whole device pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where a path's points go in the store's keys, for a path whose elements stay while its points
// move (a glyph's, placed again and again): the key with the fill rule and the kinds in place,
// the index in it of each point's x (its y follows), and the element each point is of.
struct ShapeLayout {
  std::vector<int32_t> key;
  std::vector<int32_t> slots;
  std::vector<int32_t> elements;
};

class CairoShapeCoverage {
 public:
  // The layout of the elements' keys; false for a path too long to keep. `points`, when given,
  // receives the points in the order of the slots.
  static bool Lay(const Pth* path, bool evenOdd, ShapeLayout* layout, std::vector<PointRecord>* points);

  // Fills the device-space path with an opaque colour (cairo's, red, green and blue from 0 to 1)
  // onto the image surface (RGB24 or ARGB32), as cairo_fill with the default anti-aliasing and
  // the tolerance would, when the shape lies inside `inside` and was filled before (a path
  // without elements fills nothing). False when the caller is to fill it with cairo: the first
  // time a shape is seen, a shape too large to keep, or one reaching outside the box.
  bool Fill(cairo_surface_t* target, const Pth* path, bool evenOdd, const double rgb[3], double tolerance,
            const PixelBox& inside);
  // Fills the shape of the layout with the points (one for each slot, in device space) as Fill
  // fills its path, when the store has seen the shape before; false otherwise (nothing is noted:
  // the caller then fills the path through Fill).
  bool FillSeen(cairo_surface_t* target, const ShapeLayout& layout, const PointRecord* points, const double rgb[3],
                double tolerance, const PixelBox& inside);

 private:
  struct Coverage {
    bool rasterised = false;
    int width = 0, height = 0;
    std::vector<uint8_t> levels;  // width × height, rows top first
  };
  struct KeyHash {
    size_t operator()(const std::vector<int32_t>& key) const;
  };

  // The key of the layout's shape at the points, moved to the box of whole pixels around its
  // points (returned in *box). False for a shape without points or too large to keep.
  bool MakeKey(const ShapeLayout& layout, const PointRecord* points, PixelBox* box);
  // The tolerance changes how curves are flattened: coverage kept for another is dropped.
  void Tolerate(double tolerance);
  // The key's shape at the box, when the store has seen it; false to leave it to cairo.
  // `note`: a shape not seen before is kept for the next time.
  bool FillFound(cairo_surface_t* target, const PixelBox& box, const double rgb[3], const PixelBox& inside,
                 bool note);
  void Rasterise(Coverage* coverage) const;
  void PutDown(cairo_surface_t* target, const Coverage& coverage, const PixelBox& box, const double rgb[3]);
  uint32_t PixelOf(const double rgb[3], cairo_format_t format);

  std::vector<int32_t> fKey;  // reused for every lookup
  ShapeLayout fLayout;          // of the path filled last
  std::vector<PointRecord> fPoints;
  std::unordered_map<std::vector<int32_t>, Coverage, KeyHash> fShapes;
  size_t fLevelBytes = 0;
  double fTolerance = -1;  // of the coverage kept
  double fPixelRgb[3] = {-1, -1, -1};
  cairo_format_t fPixelFormat = CAIRO_FORMAT_INVALID;
  uint32_t fPixel = 0;
};

}  // namespace pdfengine
