// Source positions of raster drawing: signed 64-bit fixed point with 14 fractional bits, so that
// whole drawings run on integer additions.
#pragma once

#include <cstdint>

namespace OXU {

constexpr int kFixedShift = 14;
constexpr int64_t kFixedOne = int64_t{1} << kFixedShift;
constexpr int64_t kFixedHalf = kFixedOne / 2;

// The value times 16384, as a float, truncated toward zero.
inline int64_t ToFixed(float value) { return static_cast<int64_t>(value * 16384.0f); }
// The whole pixel: floor, also for negative positions.
inline int FixedPixel(int64_t position) { return static_cast<int>(position >> kFixedShift); }
// The fraction in 1/256 of a pixel; it keeps the sign of the position.
inline int FixedFraction(int64_t position) {
  return static_cast<int>((position % kFixedOne) >> 6);
}

}  // namespace OXU
