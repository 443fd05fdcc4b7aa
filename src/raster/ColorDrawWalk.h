// The fixed-point walk shared by every drawing of a colour image: the mapping, the reduction
// level read, and nearest and filtered sampling of that level.
#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/RasterFixedPoint.h"
#include "raster/RasterLevel.h"

namespace OXU {

struct ColorDrawWalk {
  RasterDrawMapping mapping;
  bool smoothing = false;
  // Steps and origin divided by the level's scale, and their fixed-point forms.
  float a = 0, b = 0, c = 0, d = 0;
  int64_t stepA = 0, stepB = 0, stepC = 0, stepD = 0;
  int64_t originX = 0, originY = 0;
  const RasterLevel* level = nullptr;
  int width = 0;   // of the level
  int height = 0;
  int bytesPerPixel = 0;

  const uint8_t* Pixel(int ix, int iy) const {
    return level->rows[static_cast<size_t>(iy)] + static_cast<size_t>(ix) * bytesPerPixel;
  }

  // The pixel the position falls in; null outside the level.
  const uint8_t* Nearest(int64_t x, int64_t y) const {
    const int ix = FixedPixel(x), iy = FixedPixel(y);
    if (ix < 0 || ix >= width || iy < 0 || iy >= height) return nullptr;
    return Pixel(ix, iy);
  }

  // The pixel at the position moved back half a pixel, where one pixel beyond the lower edges
  // counts as the edge pixel; null outside.
  const uint8_t* NearestShifted(int64_t x, int64_t y) const {
    const int ix = FixedPixel(x - kFixedHalf), iy = FixedPixel(y - kFixedHalf);
    if (ix < -1 || ix >= width || iy < -1 || iy >= height) return nullptr;
    return Pixel(std::max(ix, 0), std::max(iy, 0));
  }

  // Bilinear sampling with a half-pixel shift into `out` (`count` bytes); the edge pixels
  // repeat beyond the edges. False outside.
  bool Filtered(int64_t x, int64_t y, uint8_t* out, int count) const {
    const int64_t xs = x - kFixedHalf, ys = y - kFixedHalf;
    const int ix = FixedPixel(xs), iy = FixedPixel(ys);
    if (ix < -1 || ix >= width || iy < -1 || iy >= height) return false;
    const int64_t fx = FixedFraction(xs), fy = FixedFraction(ys);
    const int x0 = std::max(ix, 0), x1 = std::min(ix + 1, width - 1);
    const int y0 = std::max(iy, 0), y1 = std::min(iy + 1, height - 1);
    const uint8_t* p00 = Pixel(x0, y0);
    const uint8_t* p10 = Pixel(x1, y0);
    const uint8_t* p01 = Pixel(x0, y1);
    const uint8_t* p11 = Pixel(x1, y1);
    const int64_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy);
    const int64_t w01 = (256 - fx) * fy, w11 = fx * fy;
    for (int k = 0; k < count; ++k)
      out[k] = static_cast<uint8_t>((p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11) >> 16);
    return true;
  }
};

}  // namespace OXU
