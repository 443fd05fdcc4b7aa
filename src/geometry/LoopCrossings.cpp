#include "geometry/LoopCrossings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/EdgeBoxTree.h"
#include "geometry/SplittableLoop.h"

namespace OXU {
namespace {

bool IsEndOf(const DLDoublePoint& p, const DLDoubleSegment& s) { return p.IsEqual(s.start) || p.IsEqual(s.end); }

// Corners that are equal lie within the tolerance of each other, and a crossing within its slack
// of the boxes it splits: boxes apart by more than this hold none of either.
constexpr double kNearReach = 4 * kGeometryTolerance;

// How far beyond its own segments' boxes a group looks, so that pieces moved by a crossing's
// tolerance seldom need a second look.
constexpr double kGroupSlack = 4 * kGeometryTolerance;

bool IsFinite(const DLDoubleRect& box) {
  return std::isfinite(box.minX) && std::isfinite(box.maxX) && std::isfinite(box.minY) && std::isfinite(box.maxY);
}

bool HoldsBox(const DLDoubleRect& outer, const DLDoubleRect& inner) {
  return outer.minX <= inner.minX && inner.maxX <= outer.maxX && outer.minY <= inner.minY && inner.maxY <= outer.maxY;
}

// The segments of the second loop, in order, whose boxes come within reach of a box that holds
// every piece box of a group of the first loop's segments. A walk of the tree for each piece
// visits exactly the segments whose own boxes come within reach of the piece's box at that
// moment: a run's box holds its segments' boxes (and only grows, with a segment being visited),
// and the test only passes more often for a larger box, so a run the walk passes over holds no
// such segment, and none of its segments is visited, nor the piece's box changed, before the
// walk is past it. The pieces of a group so test the segments listed here one by one, in the
// same order, and meet the same segments. A segment not listed never grows: only those a piece
// visits are split.
class GroupCandidates {
 public:
  GroupCandidates(const SplittableLoop& second, double reach) : second_(second), reach_(reach) {}

  void Start() { covered_.reset(); }
  // Makes the list hold every segment a piece within `box` comes near; true when it was taken
  // anew (the positions in it changed).
  bool Cover(const DLDoubleRect& box) {
    if (covered_ && HoldsBox(*covered_, box)) return false;
    DLDoubleRect wider = covered_ ? UnionOf(box, *covered_) : box;
    wider.minX -= kGroupSlack;
    wider.maxX += kGroupSlack;
    wider.minY -= kGroupSlack;
    wider.maxY += kGroupSlack;
    covered_ = wider;
    segments_.clear();
    const EdgeBoxTree& tree = second_.Boxes();
    // A box that is not finite (or not a number) comes near every box.
    if (!IsFinite(box) || !IsFinite(wider)) {
      for (size_t m = 0; m < tree.Size(); ++m) segments_.push_back(m);
      return true;
    }
    tree.Walk([&](const DLDoubleRect& b) { return BoxesComeWithin(wider, b, reach_); },
              [&](size_t m) {
                segments_.push_back(m);
                return true;
              });
    return true;
  }
  const std::vector<size_t>& Segments() const { return segments_; }

 private:
  const SplittableLoop& second_;
  const double reach_;
  std::optional<DLDoubleRect> covered_;
  std::vector<size_t> segments_;
};

}  // namespace

SegmentGroups SegmentGroupsOf(const SegmentLoop& loop) {
  SegmentGroups groups;
  const size_t count = (loop.size() + kSegmentsPerGroup - 1) / kSegmentsPerGroup;
  groups.boxes.reserve(count);
  groups.finite.reserve(count);
  for (size_t k = 0; k < loop.size(); k += kSegmentsPerGroup) {
    const size_t groupEnd = std::min(k + kSegmentsPerGroup, loop.size());
    DLDoubleRect group = loop[k].GetBox();
    bool finite = true;
    for (size_t g = k; g < groupEnd; ++g) {
      const DLDoubleRect box = loop[g].GetBox();
      finite &= std::isfinite(box.minX + box.maxX + box.minY + box.maxY);
      group = UnionOf(group, box);
    }
    groups.boxes.push_back(group);
    groups.finite.push_back(finite);
  }
  return groups;
}

bool SplitAtCrossings(SplittableLoop& first, SplittableLoop& second, const SegmentGroups& groupsOfFirst, bool overlap,
                      size_t limit, NearPointSet& crossings, NearSegments* near) {
  // Flagging the segments near each other walks a little wider than the crossings need: the
  // segments it adds cross nothing, since a crossing's test rejects boxes this far apart itself.
  const double reach = near ? kNearReach : kBoxSlack;
  if (near) {
    near->ofA.assign(first.SegmentCount(), 0);
    near->ofB.assign(second.SegmentCount(), 0);
  }
  // Where a run's box leaves out some of its segments' (a coordinate that is not a number), only
  // a walk of the tree tells which segments a piece meets.
  const bool byGroups = second.Boxes().RunsHoldTheirEdges();
  GroupCandidates candidates(second, reach);
  bool withinLimit = true;
  for (size_t k = 0; withinLimit && k < first.SegmentCount(); ++k) {
    if (byGroups && k % kSegmentsPerGroup == 0) {
      const size_t groupEnd = std::min(k + kSegmentsPerGroup, first.SegmentCount());
      // Only the segments before k have been visited, so the group's segments are still whole.
      const DLDoubleRect& group = groupsOfFirst.boxes[k / kSegmentsPerGroup];
      const bool finite = groupsOfFirst.finite[k / kSegmentsPerGroup] != 0;
      // A group whose box keeps out of reach of the whole second loop meets none of its
      // segments: each segment's box lies within the loop's, and a piece of the group changes
      // only when it meets one. A much larger loop so passes over all but its part near the
      // other a group at a step.
      const EdgeBoxTree& boxes = second.Boxes();
      if (boxes.Size() == 0 || (finite && !BoxesComeWithin(group, boxes.Bounds(), reach))) {
        k = groupEnd - 1;
        continue;
      }
      candidates.Start();
      candidates.Cover(group);
    }
    for (size_t i = 0; withinLimit && i < first.PiecesOf(k); ++i) {
      // Pieces of `b` whose boxes stay clear of the piece's box cannot cross it, and the piece
      // only ever shrinks to a part of itself or moves by a crossing's tolerance, which the
      // test follows: the box is taken again after each split.
      DLDoubleRect pieceBox = first.Piece(k, i).GetBox();
      // Splits piece i of segment k where it crosses the pieces of segment m of `b`; false once
      // the loops grew past the limit.
      auto visit = [&](size_t m) {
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
      };
      if (!byGroups) {
        withinLimit = second.Boxes().Walk(
            [&](const DLDoubleRect& box) { return BoxesComeWithin(pieceBox, box, reach); }, visit);
        continue;
      }
      // The walk's tree, as the walk would see it: a split that widens a box outside the given
      // tree leaves it as it is, and the next piece's walk sees the widened copy.
      const EdgeBoxTree& tree = second.Boxes();
      candidates.Cover(pieceBox);
      const std::vector<size_t>& listed = candidates.Segments();
      for (size_t c = 0; withinLimit && c < listed.size(); ++c) {
        const size_t m = listed[c];
        if (!BoxesComeWithin(pieceBox, tree.BoxOf(m), reach)) continue;
        withinLimit = visit(m);
        // A piece moved beyond the group's box has the list taken again; it goes on after m.
        if (candidates.Cover(pieceBox)) {
          c = static_cast<size_t>(std::upper_bound(listed.begin(), listed.end(), m) - listed.begin()) - 1;
        }
      }
    }
  }
  return withinLimit;
}

bool SplitAtCrossings(SegmentLoop& a, SegmentLoop& b, bool overlap, size_t limit, NearPointSet& crossings) {
  const EdgeBoxTree boxes = SegmentBoxesOf(b);
  SplittableLoop first(a);
  SplittableLoop second(b, boxes);
  const bool withinLimit = SplitAtCrossings(first, second, SegmentGroupsOf(a), overlap, limit, crossings);
  SegmentLoop splitA = first.Joined();
  b = second.Joined();
  a = std::move(splitA);
  return withinLimit;
}

size_t CountMeetingPoints(const SegmentLoop& a, const SegmentLoop& b, const EdgeBoxTree& tree,
                          const SegmentGroups& groupsOfA, size_t limit) {
  NearPointSet points;
  if (tree.Size() == 0) return 0;
  for (size_t k = 0; k < a.size(); ++k) {
    // A walk for a segment whose box may not cross the tree's whole box visits nothing, nor
    // does one for any segment of a group whose box does not (where it holds its segments').
    const size_t group = k / kSegmentsPerGroup;
    if (k % kSegmentsPerGroup == 0 && groupsOfA.finite[group] &&
        !BoxesMayCross(groupsOfA.boxes[group], tree.Bounds())) {
      k += kSegmentsPerGroup - 1;
      continue;
    }
    const DLDoubleSegment& s = a[k];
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
