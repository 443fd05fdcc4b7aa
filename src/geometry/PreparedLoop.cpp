#include "geometry/PreparedLoop.h"

#include <utility>

#include "geometry/SplittableLoop.h"

namespace OXU {

PreparedLoop::PreparedLoop(SegmentLoop loop) : loop_(std::move(loop)), bounds_(GetLoopBounds(loop_)) {}

PreparedLoop::PreparedLoop(SegmentLoop loop, const DLDoubleRect& bounds) : loop_(std::move(loop)), bounds_(bounds) {}

const EdgeBoxTree& PreparedLoop::SegmentBoxes() const {
  if (!segmentBoxes_) segmentBoxes_.emplace(SegmentBoxesOf(loop_));
  return *segmentBoxes_;
}

const SegmentLoopIndex& PreparedLoop::Index() const {
  if (!index_) index_.emplace(loop_);
  return *index_;
}

}  // namespace OXU
