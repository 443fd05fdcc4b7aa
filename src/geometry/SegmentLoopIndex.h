// A loop prepared for many point-in-loop tests: the answers of IsPointInSegmentLoop, found by
// walking only the edges near each ray.
#pragma once

#include "geometry/EdgeBoxTree.h"
#include "geometry/LoopRays.h"
#include "geometry/Loops.h"

namespace OXU {

class SegmentLoopIndex {
 public:
  explicit SegmentLoopIndex(SegmentLoop loop);

  bool Contains(const DLDoublePoint& p, bool onBoundary) const;
  const SegmentLoop& Loop() const { return loop_; }

 private:
  // Walks the edges near any of the rays, each edge in turn to every count; false when a ray
  // starts on an edge.
  template <size_t N>
  bool CountAlong(RayCount (&counts)[N]) const;

  SegmentLoop loop_;
  EdgeBoxTree tree_;
  double magnitude_ = 0.0;
};

// True when every segment start of `loop` lies inside the indexed container.
bool AllStartsInside(const SegmentLoop& loop, const SegmentLoopIndex& container, bool onBoundary);

}  // namespace OXU
