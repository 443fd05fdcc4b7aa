// The overlay engine of the loop analyzer: it cuts the loops of two operands against each
// other into simple candidate loops without holes that tile the regions their edges bound.
#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/Loops.h"
#include "geometry/PreparedLoop.h"

namespace OXU {

class OperandIndex;

// An open run of consecutive segments of one loop, seen in place: the loop must outlive it. A
// run may go on past the loop's last segment to its first.
class Chain {
 public:
  Chain(const SegmentLoop& loop, size_t first, size_t length)
      : segments_(loop.data()), loopSize_(loop.size()), first_(first), length_(length) {}

  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  const DLDoubleSegment& operator[](size_t k) const {
    const size_t i = first_ + k;
    return segments_[i < loopSize_ ? i : i - loopSize_];
  }
  const DLDoubleSegment& front() const { return (*this)[0]; }
  const DLDoubleSegment& back() const { return (*this)[length_ - 1]; }
  // Copies the run's segments into `segments`, replacing what it held.
  void CopyTo(SegmentLoop& segments) const;
  // Appends the run's first `count` segments to `segments`, at most two stretches of the loop.
  void AppendFirst(size_t count, SegmentLoop& segments) const;

 private:
  const DLDoubleSegment* segments_;
  size_t loopSize_;
  size_t first_;
  size_t length_;
};

// Combines every interacting pair of loops of a and b. In single-list mode (symmetric
// difference and difference) both operands form one working list. Candidates stay empty when
// no pair combined. `indexA` and `indexB` index the loops of a and b.
void CombineLoopSets(const SegmentLoopList& a, const SegmentLoopList& b, OperandIndex& indexA, OperandIndex& indexB,
                     PointLoopList& candidates, bool singleList,
                     const std::vector<DLDoubleRect>& boxesA, const std::vector<DLDoubleRect>& boxesB);

// When one loop lies inside the other, cuts the ring between them along a horizontal line
// into simple loops. With allowTouching the inner loop may touch the outer one at corners.
bool SplitRing(const PreparedLoop& l1, const PreparedLoop& l2, SegmentLoopList& out, bool allowTouching);

// When the loops cross, splits both at their crossings and traces the faces.
bool OverlayLoops(const PreparedLoop& l1, const PreparedLoop& l2, SegmentLoopList& out);

// Builds closed loops from chains by always taking the leftmost turn. A use counter holds
// bit 1 for walks that started from an inside chain and bit 2 for those from an outside one.
// True when some walk took a chain of the other list.
bool TraceFaces(const std::vector<Chain>& own, const std::vector<Chain>& other, std::vector<uint8_t>& usedOwn,
                std::vector<uint8_t>& usedOther, const std::vector<bool>& insideOwn, SegmentLoopList& out,
                bool fromInside);

}  // namespace OXU
