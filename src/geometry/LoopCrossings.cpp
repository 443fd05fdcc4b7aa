#include "geometry/LoopCrossings.h"

#include <cstddef>

#include "geometry/EdgeBoxTree.h"

namespace OXU {
namespace {

bool IsEndOf(const DLDoublePoint& p, const DLDoubleSegment& s) { return p.IsEqual(s.start) || p.IsEqual(s.end); }

std::vector<DLDoubleRect> SegmentBoxes(const SegmentLoop& loop) {
  std::vector<DLDoubleRect> boxes;
  boxes.reserve(loop.size());
  for (const DLDoubleSegment& s : loop) boxes.push_back(s.GetBox());
  return boxes;
}

// A loop under splitting: the pieces of each of its segments, in order, and a tree of the
// boxes that hold each segment's pieces. A segment's first piece stays in place; the pieces
// split off it follow in a list of their own, which most segments never need.
class SplittableLoop {
 public:
  explicit SplittableLoop(const SegmentLoop& loop)
      : firsts_(loop), rests_(loop.size()), tree_(SegmentBoxes(loop)), pieceCount_(loop.size()) {}

  size_t SegmentCount() const { return firsts_.size(); }
  size_t PieceCount() const { return pieceCount_; }
  size_t PiecesOf(size_t segment) const { return 1 + rests_[segment].size(); }
  DLDoubleSegment& Piece(size_t segment, size_t piece) {
    return piece == 0 ? firsts_[segment] : rests_[segment][piece - 1];
  }
  const EdgeBoxTree& Boxes() const { return tree_; }

  // Splits the piece at p into (start, p) and (p, end).
  void SplitAt(size_t segment, size_t piece, const DLDoublePoint& p) {
    DLDoubleSegment& split = Piece(segment, piece);
    const DLDoubleSegment rest(p, split.end);
    split.end = p;
    std::vector<DLDoubleSegment>& rests = rests_[segment];
    rests.insert(rests.begin() + static_cast<std::ptrdiff_t>(piece), rest);
    tree_.Grow(segment, p);
    ++pieceCount_;
  }

  SegmentLoop Joined() const {
    SegmentLoop loop;
    loop.reserve(pieceCount_);
    for (size_t k = 0; k < firsts_.size(); ++k) {
      loop.push_back(firsts_[k]);
      loop.insert(loop.end(), rests_[k].begin(), rests_[k].end());
    }
    return loop;
  }

 private:
  SegmentLoop firsts_;
  std::vector<std::vector<DLDoubleSegment>> rests_;
  EdgeBoxTree tree_;
  size_t pieceCount_;
};

}  // namespace

bool SplitAtCrossings(SegmentLoop& a, SegmentLoop& b, bool overlap, size_t limit, NearPointSet& crossings) {
  SplittableLoop first(a);
  SplittableLoop second(b);
  bool withinLimit = true;
  for (size_t k = 0; withinLimit && k < first.SegmentCount(); ++k) {
    for (size_t i = 0; withinLimit && i < first.PiecesOf(k); ++i) {
      // Pieces of `b` whose boxes stay clear of the piece's box cannot cross it, and the piece
      // only ever shrinks to a part of itself or moves by a crossing's tolerance, which the
      // test follows as it is asked again.
      withinLimit = second.Boxes().Walk(
          [&](const DLDoubleRect& box) { return BoxesMayCross(first.Piece(k, i).GetBox(), box); },
          [&](size_t m) {
            for (size_t j = 0; j < second.PiecesOf(m); ++j) {
              DLDoublePoint x;
              if (!first.Piece(k, i).Intersect(second.Piece(m, j), x, true, overlap)) continue;
              if (!IsEndOf(x, second.Piece(m, j))) second.SplitAt(m, j, x);
              if (!IsEndOf(x, first.Piece(k, i))) first.SplitAt(k, i, x);
              crossings.Record(x);
              if (first.PieceCount() + second.PieceCount() > limit) return false;
            }
            return true;
          });
    }
  }
  a = first.Joined();
  b = second.Joined();
  return withinLimit;
}

size_t CountMeetingPoints(const SegmentLoop& a, const SegmentLoop& b, size_t limit) {
  const EdgeBoxTree tree(SegmentBoxes(b));
  NearPointSet points;
  for (const DLDoubleSegment& s : a) {
    const DLDoubleRect box = s.GetBox();
    const bool below = tree.Walk([&box](const DLDoubleRect& near) { return BoxesMayCross(box, near); },
                                 [&](size_t j) {
                                   DLDoublePoint x;
                                   if (s.Intersect(b[j], x, true, false)) points.Record(x);
                                   return points.Size() < limit;
                                 });
    if (!below) break;
  }
  return points.Size();
}

}  // namespace OXU
