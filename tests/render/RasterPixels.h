// Reading back what was drawn into a raster, for pixel tests.
#pragma once

#include "geometry/DLColor.h"
#include "raster/RasterImage.h"
#include "raster/RasterMemory.h"

namespace OXU {

// The colour at (x, y) from the top left of a bottom-up BGR raster.
inline DLColor PixelAt(const CRasterImage& image, int x, int y) {
  const int64_t stride = RasterRowStride(image.GetWidth(), image.GetBitsPerPixel());
  const uint8_t* p = image.GetBits() + (image.GetHeight() - 1 - y) * stride + x * (image.GetBitsPerPixel() / 8);
  return DLColor(p[2], p[1], p[0]);
}

}  // namespace OXU
