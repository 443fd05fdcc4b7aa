#include "geometry/SegmentLoopIndex.h"

#include <algorithm>
#include <cmath>

#include "geometry/LoopRays.h"

namespace OXU {
namespace {

// Edges are looked at in runs of this many: walking the tree costs more than the first test
// of an edge.
constexpr size_t kRun = 4;

std::vector<DLDoubleRect> RunBoxes(const SegmentLoop& loop) {
  std::vector<DLDoubleRect> boxes;
  boxes.reserve(loop.size() / kRun + 1);
  for (size_t i = 0; i < loop.size(); ++i) {
    if (i % kRun == 0) {
      boxes.push_back(loop[i].GetBox());
    } else {
      boxes.back().AddPoint(loop[i].start);
      boxes.back().AddPoint(loop[i].end);
    }
  }
  return boxes;
}

}  // namespace

// The bounds leave out coordinates that are not numbers, but edges holding them never count.
SegmentLoopIndex::SegmentLoopIndex(SegmentLoop loop) : loop_(std::move(loop)), tree_(RunBoxes(loop_)) {
  const DLDoubleRect& bounds = tree_.Bounds();
  magnitude_ = loop_.empty() ? 0.0
                             : std::max(std::fabs(bounds.minX), std::fabs(bounds.maxX)) +
                                   std::max(std::fabs(bounds.minY), std::fabs(bounds.maxY));
}

template <size_t N>
bool SegmentLoopIndex::CountAlong(RayCount (&counts)[N]) const {
  return tree_.Walk(
      [&counts](const DLDoubleRect& box) {
        return std::any_of(std::begin(counts), std::end(counts), [&box](const RayCount& c) { return c.MayMeet(box); });
      },
      [&](size_t run) {
        const size_t end = std::min(loop_.size(), (run + 1) * kRun);
        for (size_t i = run * kRun; i < end; ++i) {
          for (RayCount& count : counts) {
            if (!count.AddEdge(loop_[i])) return false;
          }
        }
        return true;
      });
}

bool SegmentLoopIndex::Contains(const DLDoublePoint& p, bool onBoundary) const {
  // A ray starting on an edge settles every count alike: the edge holds the start whatever the
  // direction, and no count passes over it.
  const int settled = onBoundary ? 1 : 0;
  RayCount first[] = {RayCount(FirstRay(p), magnitude_)};
  const int c1 = CountAlong(first) ? first[0].Count() : settled;
  if (c1 == 0) return false;
  // The second and third rays run side by side and nearly always both count: one walk serves both.
  RayCount others[] = {RayCount(SecondRay(p), magnitude_), RayCount(ThirdRay(p), magnitude_)};
  if (!CountAlong(others)) return InsideByCounts(c1, settled, settled);
  return InsideByCounts(c1, others[0].Count(), others[1].Count());
}

bool AllStartsInside(const SegmentLoop& loop, const SegmentLoopIndex& container, bool onBoundary) {
  return std::all_of(loop.begin(), loop.end(),
                     [&](const DLDoubleSegment& s) { return container.Contains(s.start, onBoundary); });
}

}  // namespace OXU
