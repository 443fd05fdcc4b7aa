// Small images and matrices for the drawing tests.
#pragma once

#include <cstdint>
#include <cstring>

#include "geometry/DLMatrix.h"
#include "raster/ColorRasterImage.h"

namespace raster_test {

// An upright image of `imageHeight` rows scaled by (sx, sy) with its top-left corner at
// (left, top) of the target (y down).
inline OXU::DLMatrix Place(double sx, double sy, int imageHeight, double left = 0, double top = 0) {
  OXU::DLMatrix m;
  m.SetAffine(sx, 0, 0, -sy, left, top + sy * imageHeight);
  return m;
}

inline uint8_t* PixelAt(const OXU::CRasterImage& image, int x, int row) {
  return image.GetBits() + static_cast<size_t>(row) * image.GetStride() +
         static_cast<size_t>(x) * image.GetBytesPerPixel();
}

// Every pixel set to the bytes given (B, G, R[, A]).
inline void Paint(OXU::CRasterImage& image, const uint8_t* bytes) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      std::memcpy(PixelAt(image, x, y), bytes, static_cast<size_t>(image.GetBytesPerPixel()));
}

inline void MakeColor(OXU::CColorRasterImage& image, int width, int height, int bits,
                      const uint8_t* bytes) {
  image.SetColorDepth(bits);
  image.Create(width, height);
  Paint(image, bytes);
}

}  // namespace raster_test
