// An image shown smaller than its samples, shrunk the way cairo paints it with CAIRO_FILTER_GOOD
// onto a rectangle of whole pixels. cairo hands such a paint to pixman as a separable box
// convolution, which weighs every tap of every pixel through a general loop: most of the time
// of a page of photographs or map tiles goes there. Here the same numbers are worked out once
// (cairo's fixed-point transform fixed at the middle of the rectangle, its box kernel at its
// phases, its choice of padding or transparency beyond the image's edge) and every pixel gets
// pixman's sum over them, in one pass over the image's rows, of which only the few the kernel
// spans are held. The result, painted unscaled onto the same rectangle, gives the very pixels
// cairo's own paint gives.
#pragma once

#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "pdfengine/devices/CairoShapeCoverage.h"

namespace pdfengine {

class CairoGoodShrink {
 public:
  // For an ARGB32 image of width × height painted through the pattern matrix `toImage` (device
  // to image space) with CAIRO_EXTEND_PAD, clipped to exactly `box` (device pixels, inside the
  // target). Not ready where cairo would not shrink by a box kernel here or where the rows
  // would be wanted bottom first: a matrix that turns, shears or turns the image upside down,
  // a scale below 4/3 on either axis, exactly half on both with whole pixels at the samples'
  // corners (cairo samples that bilinearly), numbers beyond pixman's range, an empty box, a
  // processor without SSE4.1.
  CairoGoodShrink(int width, int height, const cairo_matrix_t& toImage, const PixelBox& box);
  ~CairoGoodShrink();
  CairoGoodShrink(const CairoGoodShrink&) = delete;
  CairoGoodShrink& operator=(const CairoGoodShrink&) = delete;

  bool Ready() const { return fOut != nullptr; }

  // The samples cairo's GOOD filter gives the pixels of the box: an ARGB32 surface of box's
  // size, its top left pixel box's (the caller's to destroy). `nextRow` fills the image's rows
  // in turn, top first, each once, and is called for every row. nullptr unless ready.
  cairo_surface_t* Shrink(const std::function<void(uint32_t* row)>& nextRow);

 private:
  // The weights of one axis as cairo hands them to pixman: `taps` of them for each of the
  // 2^phaseBits positions of a pixel centre, normalised to 1 in 16.16 with the rounding error
  // on the middle tap.
  struct Kernel {
    int taps = 0;
    int phaseBits = 0;
    std::vector<int32_t> weights;  // phase after phase

    Kernel() = default;
    explicit Kernel(double scale);
    const int32_t* At(int phase) const { return weights.data() + static_cast<size_t>(phase) * taps; }
  };

  int fWidth, fHeight;
  PixelBox fBox;
  pixman_transform_t fTransform{};
  int fRowOffset = 0;  // added to a device row to give pixman's
  bool fPad = false;   // whether taps beyond the image take its edge (or count as transparent)
  Kernel fAcross, fDown;
  pixman_fixed_t fFirstX = 0;      // the centre of the box's first column in image space
  std::vector<int32_t> fColumns;   // each column's taps, as pixel indexes
  std::vector<int32_t> fPhases;    // each column's phase
  cairo_surface_t* fOut = nullptr;
};

}  // namespace pdfengine
