#include "geometry/SplittableLoop.h"

namespace OXU {

std::vector<DLDoubleRect> SegmentBoxesOf(const SegmentLoop& loop) {
  std::vector<DLDoubleRect> boxes;
  boxes.reserve(loop.size());
  for (const DLDoubleSegment& s : loop) boxes.push_back(s.GetBox());
  return boxes;
}

void SplittableLoop::SplitAt(size_t segment, size_t piece, const DLDoublePoint& p) {
  if (rests_.empty()) {
    firsts_ = loop_;
    rests_.resize(loop_.size());
    if (givenBoxes_ != nullptr) grownBoxes_ = *givenBoxes_;
  }
  DLDoubleSegment& split = piece == 0 ? firsts_[segment] : rests_[segment][piece - 1];
  const DLDoubleSegment rest(p, split.end);
  split.end = p;
  std::vector<DLDoubleSegment>& rests = rests_[segment];
  rests.insert(rests.begin() + static_cast<std::ptrdiff_t>(piece), rest);
  if (grownBoxes_) grownBoxes_->Grow(segment, p);
  ++pieceCount_;
}

SegmentLoop SplittableLoop::Joined() const {
  if (rests_.empty()) return loop_;
  SegmentLoop loop;
  loop.reserve(pieceCount_);
  for (size_t k = 0; k < firsts_.size(); ++k) {
    loop.push_back(firsts_[k]);
    loop.insert(loop.end(), rests_[k].begin(), rests_[k].end());
  }
  return loop;
}

}  // namespace OXU
