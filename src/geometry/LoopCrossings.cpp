#include "geometry/LoopCrossings.h"

#include <cstddef>
#include <utility>

#include "geometry/EdgeBoxTree.h"
#include "geometry/SplittableLoop.h"

namespace OXU {
namespace {

bool IsEndOf(const DLDoublePoint& p, const DLDoubleSegment& s) { return p.IsEqual(s.start) || p.IsEqual(s.end); }

// Corners that are equal lie within the tolerance of each other, and a crossing within its slack
// of the boxes it splits: boxes apart by more than this hold none of either.
constexpr double kNearReach = 4 * kGeometryTolerance;

}  // namespace

bool SplitAtCrossings(SplittableLoop& first, SplittableLoop& second, bool overlap, size_t limit,
                      NearPointSet& crossings, NearSegments* near) {
  // Flagging the segments near each other walks a little wider than the crossings need: the
  // segments it adds cross nothing, since a crossing's test rejects boxes this far apart itself.
  const double reach = near ? kNearReach : kBoxSlack;
  if (near) {
    near->ofA.assign(first.SegmentCount(), 0);
    near->ofB.assign(second.SegmentCount(), 0);
  }
  bool withinLimit = true;
  for (size_t k = 0; withinLimit && k < first.SegmentCount(); ++k) {
    for (size_t i = 0; withinLimit && i < first.PiecesOf(k); ++i) {
      // Pieces of `b` whose boxes stay clear of the piece's box cannot cross it, and the piece
      // only ever shrinks to a part of itself or moves by a crossing's tolerance, which the
      // test follows: the box is taken again after each split.
      DLDoubleRect pieceBox = first.Piece(k, i).GetBox();
      withinLimit = second.Boxes().Walk(
          [&](const DLDoubleRect& box) { return BoxesComeWithin(pieceBox, box, reach); },
          [&](size_t m) {
            if (near) near->ofA[k] = near->ofB[m] = 1;
            for (size_t j = 0; j < second.PiecesOf(m); ++j) {
              DLDoublePoint x;
              if (!first.Piece(k, i).Intersect(second.Piece(m, j), x, true, overlap)) continue;
              if (!IsEndOf(x, second.Piece(m, j))) second.SplitAt(m, j, x);
              if (!IsEndOf(x, first.Piece(k, i))) {
                first.SplitAt(k, i, x);
                pieceBox = first.Piece(k, i).GetBox();
              }
              crossings.Record(x);
              if (first.PieceCount() + second.PieceCount() > limit) return false;
            }
            return true;
          });
    }
  }
  return withinLimit;
}

bool SplitAtCrossings(SegmentLoop& a, SegmentLoop& b, bool overlap, size_t limit, NearPointSet& crossings) {
  const EdgeBoxTree boxes = SegmentBoxesOf(b);
  SplittableLoop first(a);
  SplittableLoop second(b, boxes);
  const bool withinLimit = SplitAtCrossings(first, second, overlap, limit, crossings);
  SegmentLoop splitA = first.Joined();
  b = second.Joined();
  a = std::move(splitA);
  return withinLimit;
}

size_t CountMeetingPoints(const SegmentLoop& a, const SegmentLoop& b, const EdgeBoxTree& tree, size_t limit) {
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
