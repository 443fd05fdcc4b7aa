// The ink under one target pixel of a one-bit drawing: the set pixels of its source footprint,
// counted at the sampling level, where a footprint spans at most 8 x 8 pixels.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "raster/RasterFixedPoint.h"
#include "raster/RasterLevel.h"

namespace OXU {

struct FootprintCount {
  int ink = 0;
  int area = 0;  // columns x rows counted
};

class MonochromeFootprint {
 public:
  // `extentX`, `extentY`: how far one target pixel reaches in the source, in fixed point.
  MonochromeFootprint(const RasterLevel& level, int shift, int width, int height, int64_t extentX,
                      int64_t extentY)
      : m_level(level), m_shift(shift), m_width(width), m_height(height), m_extentX(extentX),
        m_extentY(extentY) {}

  // The footprint's source rows, taken once at the start of each line of the walk.
  int RowsAt(int64_t sy) const {
    return std::max(1, std::abs(FixedPixel(sy + m_extentY) - FixedPixel(sy)));
  }

  // False when the position lies outside the image.
  bool Count(int64_t sx, int64_t sy, int lineRows, FootprintCount& out) const {
    int ix = FixedPixel(sx);
    int iy = FixedPixel(sy);
    if (ix < 0 || ix >= m_width || iy < 0 || iy >= m_height) return false;
    int columns = std::max(1, std::abs(FixedPixel(sx + m_extentX) - ix));
    int rows = lineRows;
    if (m_shift > 0) {
      ix >>= m_shift;
      iy >>= m_shift;
      columns = (columns >> m_shift) + 1;
      rows = (rows >> m_shift) + 1;
    }
    columns = std::min(columns, 8);
    rows = std::min(rows, 8);
    Fit(ix, columns, m_level.width);
    Fit(iy, rows, m_level.height);
    const int byte = ix >> 3;
    const int bit = ix & 7;
    const uint32_t mask = (0xFFFFu >> (16 - columns)) << bit;
    int ink = 0;
    for (int r = 0; r < rows; ++r) {
      const uint8_t* row = m_level.rows[static_cast<size_t>(iy + r)];
      const uint32_t word = row[byte] | static_cast<uint32_t>(row[byte + 1]) << 8;
      if (word & mask) ink += std::popcount((word >> bit) << (32 - columns));
    }
    out.ink = ink;
    out.area = columns * rows;
    return true;
  }

 private:
  // Keeps a footprint of `count` pixels from `first` inside a level of `size` pixels.
  static void Fit(int& first, int& count, int size) {
    if (first + count < size) return;
    count = std::max(1, size - first);
    first = std::min(first, size - count);
  }

  const RasterLevel& m_level;
  int m_shift;
  int m_width;
  int m_height;
  int64_t m_extentX;
  int64_t m_extentY;
};

}  // namespace OXU
