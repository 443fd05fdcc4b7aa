// The image pipeline's rows made ready for showing: colour samples as RGB (through the decode
// array and the colour space: palettes, profiles, tint transforms), and masks as 8-bit alpha.
#pragma once

#include <cstdint>

namespace pdfengine {

class ImageSource;

// The rows of source (taken over) as RGB samples of depth 8, or of the image's own depth (8 or
// 16) when keepDepth. A stencil comes out white where it paints and black elsewhere.
ImageSource* ImageRows_AsRgb(ImageSource* source, bool keepDepth);

// The rows of a mask (taken over) as one 8-bit alpha sample per pixel, at width × height: a
// stencil (where its decoded samples are 0 it paints) or a soft mask (its gray is the alpha).
ImageSource* ImageRows_Alpha(ImageSource* mask, bool stencil, int32_t width, int32_t height);

}  // namespace pdfengine
