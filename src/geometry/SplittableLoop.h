// A loop under splitting at its crossings with another: the pieces of each of its segments, in
// order, and, for the loop whose segments are looked up, a tree of the boxes that hold each
// segment's pieces. The loop given stays untouched: only the segments that split get a list of
// their pieces, and its tree (built by the caller, or here) is copied only when a split point
// lies outside the box it holds for that segment, so splitting a large loop at a few crossings
// costs little beside the pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/EdgeBoxTree.h"
#include "geometry/Loops.h"

namespace OXU {

// The tree of the boxes of the loop's segments.
EdgeBoxTree SegmentBoxesOf(const SegmentLoop& loop);

class SplittableLoop {
 public:
  // Without a tree: pieces only, never looked up by their boxes. The loop must outlive this.
  explicit SplittableLoop(const SegmentLoop& loop) : loop_(loop), pieceCount_(loop.size()) {}
  // `boxes` holds the boxes of the loop's segments (SegmentBoxesOf) and must outlive this.
  SplittableLoop(const SegmentLoop& loop, const EdgeBoxTree& boxes) : SplittableLoop(loop) { givenBoxes_ = &boxes; }

  size_t SegmentCount() const { return loop_.size(); }
  size_t PieceCount() const { return pieceCount_; }
  size_t PiecesOf(size_t segment) const {
    const uint32_t list = ListOf(segment);
    return list == kUnsplit ? 1 : splitPieces_[list].size();
  }
  const DLDoubleSegment& Piece(size_t segment, size_t piece) const {
    const uint32_t list = ListOf(segment);
    return list == kUnsplit ? loop_[segment] : splitPieces_[list][piece];
  }
  // The boxes of the pieces, by segment; only for a loop given a tree. A walk begun over them
  // may go on while pieces split: a split widens only the boxes of runs the walk is inside.
  const EdgeBoxTree& Boxes() const { return grownBoxes_ ? *grownBoxes_ : *givenBoxes_; }
  bool WasSplit() const { return !splitPieces_.empty(); }

  // Splits the piece at p into (start, p) and (p, end).
  void SplitAt(size_t segment, size_t piece, const DLDoublePoint& p);

  // The loop with every piece, in order.
  SegmentLoop Joined() const;
  // Flags of the segments given for those of the joined loop: each piece takes its segment's.
  std::vector<uint8_t> JoinedFlags(const std::vector<uint8_t>& ofSegments) const;

 private:
  static constexpr uint32_t kUnsplit = UINT32_MAX;
  uint32_t ListOf(size_t segment) const { return listOf_.empty() ? kUnsplit : listOf_[segment]; }

  const SegmentLoop& loop_;
  const EdgeBoxTree* givenBoxes_ = nullptr;
  // From the first split on: for each segment, which of the piece lists holds its pieces
  // (kUnsplit while it is whole), and those lists.
  std::vector<uint32_t> listOf_;
  std::vector<std::vector<DLDoubleSegment>> splitPieces_;
  std::optional<EdgeBoxTree> grownBoxes_;
  size_t pieceCount_;
};

}  // namespace OXU
