#include "geometry/LoopDoubledRuns.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "geometry/GeometryTolerance.h"

namespace OXU {
namespace {

// Of two edges pointing opposite ways (directions d and e), the shorter lies on the longer. The
// first test takes no square root: the far end of the shorter lies |d x e| / |longer| from the
// longer's line.
bool ShorterLiesOnLonger(const DLDoubleSegment& first, const DLDoubleSegment& second, const DLDoublePoint& d,
                         const DLDoublePoint& e) {
  const double cross = d.x * e.y - d.y * e.x;
  const double firstSquared = d.x * d.x + d.y * d.y;
  const double secondSquared = e.x * e.x + e.y * e.y;
  if (!(cross * cross < kGeometryTolerance * kGeometryTolerance * std::max(firstSquared, secondSquared))) return false;
  return secondSquared <= firstSquared ? first.Contains(kGeometryTolerance, second.end)
                                       : second.Contains(kGeometryTolerance, first.start);
}

// The edge from where `first` ends runs back along `first`: the two point opposite ways and the
// shorter lies on the longer. Inline where the loop is scanned, since nearly every corner fails
// the first test.
inline bool RunsBackAlong(const DLDoubleSegment& first, const DLDoubleSegment& second) {
  const DLDoublePoint d = first.end - first.start;
  const DLDoublePoint e = second.end - second.start;
  return d.x * e.x + d.y * e.y < 0.0 && ShorterLiesOnLonger(first, second, d, e);
}

}  // namespace

void DropDoubledRuns(SegmentLoop& loop) {
  const size_t n = loop.size();
  bool doubles = false;
  for (size_t i = 0; i + 1 < n && !doubles; ++i) doubles = RunsBackAlong(loop[i], loop[i + 1]);
  if (n > 1 && !doubles) doubles = RunsBackAlong(loop[n - 1], loop[0]);
  if (!doubles) return;
  // The edges kept so far are kept[first...]: the corner that closes the loop takes edges from
  // the front as well as the back.
  SegmentLoop kept;
  kept.reserve(n);
  size_t first = 0;
  auto keep = [&kept, &first](DLDoubleSegment s) {
    while (kept.size() > first && RunsBackAlong(kept.back(), s)) {
      s = DLDoubleSegment(kept.back().start, s.end);
      kept.pop_back();
      if (s.start.IsEqual(s.end)) return;
    }
    kept.push_back(s);
  };
  for (const DLDoubleSegment& s : loop) keep(s);
  while (kept.size() - first >= 2 && RunsBackAlong(kept.back(), kept[first])) {
    const DLDoubleSegment joined(kept.back().start, kept[first].end);
    kept.pop_back();
    ++first;
    if (!joined.start.IsEqual(joined.end)) keep(joined);
  }
  kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(first));
  loop = std::move(kept);
}

}  // namespace OXU
