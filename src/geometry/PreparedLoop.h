// A loop taking part in many pairings, with what each pairing asks of it built once: its
// bounds, a tree of its segments' boxes and a point-in-loop index (the last two when first
// asked for). A large loop paired with many small ones is then neither copied nor indexed again.
#pragma once

#include <optional>

#include "geometry/EdgeBoxTree.h"
#include "geometry/Loops.h"
#include "geometry/SegmentLoopIndex.h"

namespace OXU {

class PreparedLoop {
 public:
  explicit PreparedLoop(SegmentLoop loop);
  // `bounds` must be GetLoopBounds(loop).
  PreparedLoop(SegmentLoop loop, const DLDoubleRect& bounds);

  const SegmentLoop& Loop() const { return loop_; }
  const DLDoubleRect& Bounds() const { return bounds_; }
  const EdgeBoxTree& SegmentBoxes() const;
  const SegmentLoopIndex& Index() const;

 private:
  SegmentLoop loop_;
  DLDoubleRect bounds_;
  mutable std::optional<EdgeBoxTree> segmentBoxes_;
  mutable std::optional<SegmentLoopIndex> index_;
};

}  // namespace OXU
