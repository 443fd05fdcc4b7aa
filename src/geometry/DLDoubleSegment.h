// A double-precision segment with the intersection and collinearity tests of the loop analyzer.
#pragma once

#include <algorithm>

#include "geometry/DLDoublePoint.h"

namespace OXU {

struct DLDoubleSegment {
  DLDoublePoint start;
  DLDoublePoint end;

  constexpr DLDoubleSegment() = default;
  constexpr DLDoubleSegment(const DLDoublePoint& s, const DLDoublePoint& e) : start(s), end(e) {}

  double GetLength() const { return start.Distance(end); }
  // The box the start widened by the end gives, computed without branches: the ends of a loop's
  // edges turn either way, which no branch predicts.
  DLDoubleRect GetBox() const {
    DLDoubleRect box;
    box.minX = std::min(start.x, end.x);
    box.maxX = std::max(start.x, end.x);
    box.minY = std::min(start.y, end.y);
    box.maxY = std::max(start.y, end.y);
    return box;
  }
  DLDoubleSegment Reversed() const { return {end, start}; }
  bool operator==(const DLDoubleSegment&) const = default;

  // The point lies within `tolerance` of the segment's line and of its box.
  bool Contains(double tolerance, const DLDoublePoint& p) const;
  // The line through p perpendicular to this segment; false when p lies on the segment.
  bool PerpendicularThrough(const DLDoublePoint& p, DLDoubleSegment& out) const;
  // The crossing with `other`. Bounded: within both segments; shared ends come first. With
  // `overlap`, collinear segments that overlap answer a point of the overlap.
  bool Intersect(const DLDoubleSegment& other, DLDoublePoint& out, bool bounded, bool overlap) const;
  // Where the lines through the segments cross, as Intersect computes it; false when they are
  // (nearly) parallel.
  bool LineCrossing(const DLDoubleSegment& other, DLDoublePoint& out) const;
  // Strict: the segments share more than a joint.
  bool IsCollinearWith(const DLDoubleSegment& other, bool strict) const;
  // Cuts the segment by the rectangle: -1 keep it whole, -2 drop it, 1 the piece in out,
  // 2 the pieces in out and out2 (only when the inside is cut away).
  int ClipByRect(const DLDoubleRect& r, DLDoubleSegment& out, DLDoubleSegment& out2, bool keepInside) const;
};

// Whether the boxes come within `reach` of each other (or hold coordinates that are no number).
inline bool BoxesComeWithin(const DLDoubleRect& sBox, const DLDoubleRect& tBox, double reach) {
  return !(tBox.minX > sBox.maxX + reach || sBox.minX > tBox.maxX + reach || tBox.minY > sBox.maxY + reach ||
           sBox.minY > tBox.maxY + reach);
}

// False when segments in these boxes cannot cross: the boxes lie farther apart than the
// crossing tolerance. The first test of a bounded Intersect; a box holding several segments
// answers for all of them. Inline: the box-tree walks of the crossing search ask it at every node.
inline constexpr double kBoxSlack = 1e-8;  // intersections may lie this far outside their boxes
inline bool BoxesMayCross(const DLDoubleRect& sBox, const DLDoubleRect& tBox) {
  return BoxesComeWithin(sBox, tBox, kBoxSlack);
}

}  // namespace OXU
