// Comparing where two drawings left their ink: anti-aliased drawings blend their edges into
// the paper, and may spread a pixel further than aliased ones.
#pragma once

#include <algorithm>

#include "render/RasterPixels.h"

namespace OXU {

inline constexpr DLColor kPaperWhite{255, 255, 255};

// Pixels of the box [left, right) x [top, bottom) neither white nor the ink colour: the grey
// levels of anti-aliased edges.
inline int CountBlended(const CRasterImage& image, int left, int top, int right, int bottom, const DLColor& ink) {
  int blended = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const DLColor c = PixelAt(image, x, y);
      blended += c != kPaperWhite && c != ink;
    }
  }
  return blended;
}

// The farthest an inked (not white) pixel of `from` lies from the nearest inked pixel of `to`,
// looked for up to `reach` pixels away (reach + 1 when none is that near). Rows
// [skipTop, skipBottom) of `from` are left out.
inline int InkDistance(const CRasterImage& from, const CRasterImage& to, int reach, int skipTop = 0,
                       int skipBottom = 0) {
  auto inked = [](const CRasterImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && PixelAt(image, x, y) != kPaperWhite;
  };
  int worst = 0;
  for (int y = 0; y < from.GetHeight(); ++y) {
    if (y >= skipTop && y < skipBottom) continue;
    for (int x = 0; x < from.GetWidth(); ++x) {
      if (!inked(from, x, y)) continue;
      int nearest = reach + 1;
      for (int d = 0; d <= reach && nearest > reach; ++d)
        for (int dy = -d; dy <= d; ++dy)
          for (int dx = -d; dx <= d; ++dx)
            if (nearest > reach && inked(to, x + dx, y + dy)) nearest = d;
      worst = std::max(worst, nearest);
    }
  }
  return worst;
}

}  // namespace OXU
