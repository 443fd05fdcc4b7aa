/*
 * Finds the largest free rectangle by testing points on a grid instead of solving for it exactly.
 * FindLargestVisibleRect lays the grid over the outline's bounds and calls a cell free when its
 * centre lies in an outline quadrilateral and in no peek one, which InsideAny and InsideQuad
 * decide. Row by row it counts the free cells stacked up in each column and searches that
 * histogram for the best rectangle. The result is a block of whole cells turned back into
 * coordinates.
 */
#include "raster/LargestVisibleRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/DLRect.h"

namespace OXU {

namespace {

constexpr int kCellsOnLargerSide = 20;
constexpr int kFewestCells = 5;
// A grid never grows beyond this many cells a side, whatever the proportions of the outline.
constexpr int kMostCells = 400;

// Inside a convex or concave quadrilateral by the even-odd crossing rule.
bool InsideQuad(const DLPoint* q, double x, double y) {
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    const double yi = q[i].y, yj = q[j].y;
    // Strict comparison on both ends counts a corner shared by two edges once and skips level
    // edges, so yi - yj below is not zero.
    if ((yi > y) == (yj > y)) continue;
    const double cross = q[j].x + (y - yj) * (q[i].x - q[j].x) / (yi - yj);
    if (x < cross) inside = !inside;
  }
  return inside;
}

bool InsideAny(const DLPoint* quads, int count, double x, double y) {
  for (int q = 0; q + 4 <= count; q += 4)
    if (InsideQuad(quads + q, x, y)) return true;
  return false;
}

}  // namespace

bool FindLargestVisibleRect(const DLPoint* outline, int outlineCount, const DLPoint* peek, int peekCount,
                            VisibleRect& out) {
  outlineCount -= outlineCount % 4;
  peekCount = std::max(peekCount - peekCount % 4, 0);
  if (outline == nullptr || outlineCount < 4) return false;
  DLRect bounds(outline[0]);
  for (int i = 1; i < outlineCount; ++i) bounds.AddPoint(outline[i]);
  const double w = bounds.maxX - bounds.minX, h = bounds.maxY - bounds.minY;
  // Set before the search, so the later false returns leave the bounds in out; the earlier one
  // leaves out untouched.
  out.centre = DLPoint((bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2);
  out.width = static_cast<float>(w);
  out.height = static_cast<float>(h);
  const double cell = std::max(w, h) / kCellsOnLargerSide;
  if (!(cell > 0.0) || !std::isfinite(cell)) return false;
  // Bounds of 100 by 30 make a cell of 5, hence 20 columns and 6 rows.
  const int columns = std::clamp(static_cast<int>(std::ceil(w / cell)), kFewestCells, kMostCells);
  const int rows = std::clamp(static_cast<int>(std::ceil(h / cell)), kFewestCells, kMostCells);
  const double cw = w / columns, ch = h / rows;

  // Largest rectangle of free cells: per row, the run of free cells above each column, and the
  // largest rectangle under that histogram.
  std::vector<int> heights(static_cast<size_t>(columns), 0);
  double bestArea = 0.0;
  int bestLeft = 0, bestRight = 0, bestTop = 0, bestRows = 0;
  for (int r = 0; r < rows; ++r) {
    const double y = bounds.minY + (r + 0.5) * ch;
    for (int c = 0; c < columns; ++c) {
      const double x = bounds.minX + (c + 0.5) * cw;
      const bool free = InsideAny(outline, outlineCount, x, y) && !InsideAny(peek, peekCount, x, y);
      heights[static_cast<size_t>(c)] = free ? heights[static_cast<size_t>(c)] + 1 : 0;
    }
    std::vector<int> stack;
    for (int c = 0; c <= columns; ++c) {
      const int current = c < columns ? heights[static_cast<size_t>(c)] : 0;
      // The stack holds columns of rising height, and a column no taller than the top closes bars.
      // Heights 2, 3, 1 close the 3 as area 3, then the 2 over two columns as area 4. The extra
      // round with height 0 closes the rest.
      while (!stack.empty() && heights[static_cast<size_t>(stack.back())] >= current) {
        const int tall = heights[static_cast<size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const double area = (c - left) * cw * tall * ch;
        if (tall > 0 && area > bestArea) {
          bestArea = area;
          bestLeft = left;
          bestRight = c;
          bestTop = r - tall + 1;
          bestRows = tall;
        }
      }
      stack.push_back(c);
    }
  }
  if (bestArea <= 0.0) return false;
  out.width = static_cast<float>((bestRight - bestLeft) * cw);
  out.height = static_cast<float>(bestRows * ch);
  out.centre = DLPoint(static_cast<float>(bounds.minX + (bestLeft + bestRight) * cw / 2),
                       static_cast<float>(bounds.minY + (bestTop * 2 + bestRows) * ch / 2));
  return true;
}

}  // namespace OXU
