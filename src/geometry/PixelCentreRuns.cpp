#include "geometry/PixelCentreRuns.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace OXU {
namespace {

// The first and the last index whose centre (i + 0.5) lies in [from, to], held to [low, high).
bool CentresWithin(double from, double to, int low, int high, int& first, int& last) {
  const double begin = std::max(std::ceil(from - 0.5), static_cast<double>(low));
  const double end = std::min(std::floor(to - 0.5), static_cast<double>(high) - 1);
  if (!(begin <= end)) return false;
  first = static_cast<int>(begin);
  last = static_cast<int>(end);
  return true;
}

}  // namespace

std::vector<PixelRun> PixelRunsInQuad(const DLDoublePoint quad[4], int left, int top, int right, int bottom) {
  std::vector<PixelRun> runs;
  double minY = quad[0].y, maxY = quad[0].y;
  for (int i = 1; i < 4; ++i) {
    minY = std::min(minY, quad[i].y);
    maxY = std::max(maxY, quad[i].y);
  }
  int firstRow = 0, lastRow = 0;
  if (!CentresWithin(minY, maxY, top, bottom, firstRow, lastRow)) return runs;
  for (int y = firstRow; y <= lastRow; ++y) {
    const double cy = y + 0.5;
    double crossings[4];
    int count = 0;
    const auto add = [&](double from, double to) {
      int first = 0, last = 0;
      if (CentresWithin(from, to, left, right, first, last)) runs.push_back({y, first, last});
    };
    for (int i = 0, j = 3; i < 4; j = i++) {
      const DLDoublePoint& a = quad[j];
      const DLDoublePoint& b = quad[i];
      if (a.y == b.y) {
        // An edge along the row's centre line is inside.
        if (a.y == cy) add(std::min(a.x, b.x), std::max(a.x, b.x));
        continue;
      }
      // An end on the line counts for the edge that leaves it downwards, so that a corner is
      // met once and the line through a top corner still finds it.
      if ((a.y <= cy) != (b.y <= cy)) crossings[count++] = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
    }
    // At most four crossings: put them in order by insertion.
    for (int k = 1; k < count; ++k)
      for (int m = k; m > 0 && crossings[m - 1] > crossings[m]; --m) std::swap(crossings[m - 1], crossings[m]);
    for (int k = 0; k + 1 < count; k += 2) add(crossings[k], crossings[k + 1]);
  }
  return runs;
}

}  // namespace OXU
