#include "geometry/PreparedLoop.h"

#include <utility>

#include "geometry/SplittableLoop.h"

namespace OXU {

PreparedLoop::PreparedLoop(SegmentLoop loop) : owned_(std::move(loop)), bounds_(GetLoopBounds(owned_)) {}

const EdgeBoxTree& PreparedLoop::SegmentBoxes() const {
  if (!segmentBoxes_) segmentBoxes_.emplace(SegmentBoxesOf(*loop_));
  return *segmentBoxes_;
}

const SegmentLoopIndex& PreparedLoop::Index() const {
  if (!index_) index_.emplace(*loop_);
  return *index_;
}

const SegmentGroups& PreparedLoop::GroupBoxes() const {
  if (!groupBoxes_) groupBoxes_.emplace(SegmentGroupsOf(*loop_));
  return *groupBoxes_;
}

const SegmentLoop& PreparedLoop::Release(SegmentLoop& store) {
  index_.reset();
  segmentBoxes_.reset();
  groupBoxes_.reset();
  const SegmentLoop* released = loop_;
  if (loop_ == &owned_) {
    store = std::move(owned_);
    released = &store;
  }
  owned_ = SegmentLoop();
  loop_ = &owned_;
  return *released;
}

}  // namespace OXU
