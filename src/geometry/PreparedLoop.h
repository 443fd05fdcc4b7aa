// A loop taking part in many pairings, with what each pairing asks of it built once: its
// bounds, a tree of its segments' boxes, the boxes of its groups of segments and a
// point-in-loop index (the last three when first asked for). A large loop paired with many small ones is then neither copied nor indexed again.
#pragma once

#include <optional>

#include "geometry/EdgeBoxTree.h"
#include "geometry/LoopCrossings.h"
#include "geometry/Loops.h"
#include "geometry/SegmentLoopIndex.h"

namespace OXU {

class PreparedLoop {
 public:
  explicit PreparedLoop(SegmentLoop loop);
  // Borrows `loop`, which must outlive this; `bounds` must be GetLoopBounds(loop).
  PreparedLoop(const SegmentLoop& loop, const DLDoubleRect& bounds) : loop_(&loop), bounds_(bounds) {}
  // What is built refers to the loop this holds.
  PreparedLoop(const PreparedLoop&) = delete;
  PreparedLoop& operator=(const PreparedLoop&) = delete;

  const SegmentLoop& Loop() const { return *loop_; }
  const DLDoubleRect& Bounds() const { return bounds_; }
  const EdgeBoxTree& SegmentBoxes() const;
  // Lets the tree go (a later SegmentBoxes builds it again): for a loop about to be used up,
  // whose tree's room is better spent on what the pairing builds next.
  void DropSegmentBoxes() const { segmentBoxes_.reset(); }
  const SegmentLoopIndex& Index() const;
  // What the crossing search asks of the loop it searches from (SegmentGroupsOf).
  const SegmentGroups& GroupBoxes() const;

  // Hands the loop on and drops all that was built for it, leaving an empty loop of the same
  // bounds: a loop of its own moves to `store`, a borrowed one stays where it is.
  const SegmentLoop& Release(SegmentLoop& store);

 private:
  SegmentLoop owned_;
  const SegmentLoop* loop_ = &owned_;
  DLDoubleRect bounds_;
  mutable std::optional<EdgeBoxTree> segmentBoxes_;
  mutable std::optional<SegmentLoopIndex> index_;
  mutable std::optional<SegmentGroups> groupBoxes_;
};

}  // namespace OXU
