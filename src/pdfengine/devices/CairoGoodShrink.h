// An image shown smaller than its samples, shrunk the way cairo paints it with CAIRO_FILTER_GOOD
// onto a rectangle of whole pixels. cairo hands such a paint to pixman as a separable box
// convolution, which weighs every tap of every pixel through a general loop: most of the time
// of a page of photographs or map tiles goes there. Here the same numbers are worked out once
// (cairo's fixed-point transform fixed at the middle of the rectangle, its box kernel at its
// phases, its choice of padding or transparency beyond the image's edge) and every pixel gets
// pixman's sum over them, in one pass. The result, painted unscaled onto the same rectangle,
// gives the very pixels cairo's own paint gives.
#pragma once

#include <cairo.h>

#include "pdfengine/devices/CairoShapeCoverage.h"

namespace pdfengine {

// The samples cairo's GOOD filter gives the pixels of `box` (device pixels, inside the target)
// when the ARGB32 `image` is painted through the pattern matrix `toImage` (device to image
// space) with CAIRO_EXTEND_PAD, clipped to exactly `box`: an ARGB32 surface of box's size, its
// top left pixel box's. nullptr where cairo would not shrink by a box kernel here: a matrix
// that turns or shears, a scale below 4/3 on either axis, exactly half on both with whole
// pixels at the samples' corners (cairo samples that bilinearly), numbers beyond pixman's
// range, an empty box.
cairo_surface_t* ShrinkAsCairoGood(cairo_surface_t* image, const cairo_matrix_t& toImage, const PixelBox& box);

}  // namespace pdfengine
