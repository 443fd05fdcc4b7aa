// A loop under splitting at its crossings with another: the pieces of each of its segments, in
// order, and, for the loop whose segments are looked up, a tree of the boxes that hold each
// segment's pieces. The loop given stays untouched: its segments are copied, and its tree (built
// by the caller, or here) copied, only at the first split, so a pairing that splits nothing
// costs no copy of a large loop.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/EdgeBoxTree.h"
#include "geometry/Loops.h"

namespace OXU {

std::vector<DLDoubleRect> SegmentBoxesOf(const SegmentLoop& loop);

class SplittableLoop {
 public:
  // Without a tree: pieces only, never looked up by their boxes. The loop must outlive this.
  explicit SplittableLoop(const SegmentLoop& loop) : loop_(loop), pieceCount_(loop.size()) {}
  // `boxes` holds the boxes of the loop's segments (SegmentBoxesOf) and must outlive this.
  SplittableLoop(const SegmentLoop& loop, const EdgeBoxTree& boxes) : SplittableLoop(loop) { givenBoxes_ = &boxes; }

  size_t SegmentCount() const { return loop_.size(); }
  size_t PieceCount() const { return pieceCount_; }
  size_t PiecesOf(size_t segment) const { return rests_.empty() ? 1 : 1 + rests_[segment].size(); }
  const DLDoubleSegment& Piece(size_t segment, size_t piece) const {
    if (piece > 0) return rests_[segment][piece - 1];
    return firsts_.empty() ? loop_[segment] : firsts_[segment];
  }
  // The boxes of the pieces, by segment; only for a loop given a tree. A walk begun over them
  // may go on while pieces split: a split widens only the boxes of runs the walk is inside.
  const EdgeBoxTree& Boxes() const { return grownBoxes_ ? *grownBoxes_ : *givenBoxes_; }
  bool WasSplit() const { return !rests_.empty(); }

  // Splits the piece at p into (start, p) and (p, end). A segment's first piece stays in place;
  // the pieces split off it follow in a list of their own, which most segments never need.
  void SplitAt(size_t segment, size_t piece, const DLDoublePoint& p);

  // The loop with every piece, in order.
  SegmentLoop Joined() const;

 private:
  const SegmentLoop& loop_;
  const EdgeBoxTree* givenBoxes_ = nullptr;
  // From the first split on: every segment's first piece, the pieces after it, and the boxes.
  SegmentLoop firsts_;
  std::vector<std::vector<DLDoubleSegment>> rests_;
  std::optional<EdgeBoxTree> grownBoxes_;
  size_t pieceCount_;
};

}  // namespace OXU
