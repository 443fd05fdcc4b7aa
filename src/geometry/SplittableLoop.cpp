#include "geometry/SplittableLoop.h"

#include <algorithm>

namespace OXU {

EdgeBoxTree SegmentBoxesOf(const SegmentLoop& loop) {
  return EdgeBoxTree(loop.size(), [&loop](size_t i) { return loop[i].GetBox(); });
}

void SplittableLoop::SplitAt(size_t segment, size_t piece, const DLDoublePoint& p) {
  if (listOf_.empty()) listOf_.assign(loop_.size(), kUnsplit);
  if (listOf_[segment] == kUnsplit) {
    listOf_[segment] = static_cast<uint32_t>(splitPieces_.size());
    splitPieces_.push_back({loop_[segment]});
  }
  std::vector<DLDoubleSegment>& pieces = splitPieces_[listOf_[segment]];
  // Until a point has widened a box, the given tree holds the segment's own box, and a point
  // inside it widens no box. A walk under way goes on over the given tree, which is sound: the
  // boxes a split widens are those of the runs the walk has already entered.
  if (givenBoxes_ != nullptr && !grownBoxes_ && !loop_[segment].GetBox().ContainsPoint(p)) {
    grownBoxes_ = *givenBoxes_;
  }
  DLDoubleSegment& split = pieces[piece];
  const DLDoubleSegment rest(p, split.end);
  split.end = p;
  pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(piece) + 1, rest);
  if (grownBoxes_) grownBoxes_->Grow(segment, p);
  ++pieceCount_;
}

SegmentLoop SplittableLoop::Joined() const {
  if (!WasSplit()) return loop_;
  SegmentLoop loop;
  loop.reserve(pieceCount_);
  for (size_t k = 0; k < loop_.size(); ++k) {
    if (listOf_[k] == kUnsplit) {
      loop.push_back(loop_[k]);
    } else {
      const std::vector<DLDoubleSegment>& pieces = splitPieces_[listOf_[k]];
      loop.insert(loop.end(), pieces.begin(), pieces.end());
    }
  }
  return loop;
}

std::vector<uint8_t> SplittableLoop::JoinedFlags(const std::vector<uint8_t>& ofSegments) const {
  if (!WasSplit()) return ofSegments;
  // Written one by one: most segments are whole, and an insert per segment costs many times
  // the flag it writes.
  std::vector<uint8_t> flags(pieceCount_);
  size_t joined = 0;
  for (size_t k = 0; k < loop_.size(); ++k) {
    const uint32_t list = listOf_[k];
    if (list == kUnsplit) {
      flags[joined++] = ofSegments[k];
    } else {
      std::fill_n(flags.begin() + static_cast<std::ptrdiff_t>(joined), splitPieces_[list].size(), ofSegments[k]);
      joined += splitPieces_[list].size();
    }
  }
  return flags;
}

}  // namespace OXU
