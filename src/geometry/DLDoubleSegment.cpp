/*
 * Finds where two segments or their lines meet, whether they are collinear, and what a rectangle
 * leaves of a segment. Intersect runs from cheap tests to costly ones: boxes, shared ends,
 * collinear overlap, then the crossing of the lines. ClipByRect calls it for each side of the
 * rectangle and builds its pieces from the crossings. Results are written to the out parameters
 * only on success.
 */
#include "geometry/DLDoubleSegment.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace OXU {
namespace {

// Cross products of directions at most this large count as parallel.
constexpr double kParallelLimit = 0.001;

bool IsEndOf(const DLDoublePoint& p, const DLDoubleSegment& s) { return p.IsEqual(s.start) || p.IsEqual(s.end); }

double RoundToFloat(double v) { return static_cast<double>(static_cast<float>(v)); }

}  // namespace

bool DLDoubleSegment::Contains(double tolerance, const DLDoublePoint& p) const {
  // The box first: it rules out most points without a square root.
  const DLDoubleRect box = GetBox();
  // Written as a negated "inside" test so that a coordinate that is no number is rejected as well.
  if (!(p.x >= box.minX - tolerance && p.x <= box.maxX + tolerance && p.y >= box.minY - tolerance &&
        p.y <= box.maxY + tolerance)) {
    return false;
  }
  const double length = GetLength();
  if (length == 0.0) return false;
  // The cross product divided by the length is the distance to the line: for (0,0)-(10,0) and the
  // point (5,0.5) it is 5 / 10 = 0.5. A zero length has to be turned away first.
  const double distance =
      std::fabs((start.y - p.y) * (end.x - start.x) - (start.x - p.x) * (end.y - start.y)) / length;
  return distance < tolerance;
}

bool DLDoubleSegment::PerpendicularThrough(const DLDoublePoint& p, DLDoubleSegment& out) const {
  if (Contains(1e-8, p)) return false;
  DLDoublePoint q;
  // The two axis-parallel cases are split off because one has no finite slope and the other would
  // divide by a zero slope below.
  if (std::fabs(end.x - start.x) < kGeometryTolerance) {
    q = DLDoublePoint(p.x + 1.0, p.y);
  } else if (std::fabs(end.y - start.y) < kGeometryTolerance) {
    q = DLDoublePoint(p.x, p.y + 1.0);
  } else {
    const double slope = (end.y - start.y) / (end.x - start.x);
    // Perpendicular slopes multiply to -1, so for slope 2 the second point lies one to the right
    // of p and 0.5 lower.
    q = DLDoublePoint(p.x + 1.0, p.y - 1.0 / slope);
  }
  out = DLDoubleSegment(p, q);
  return true;
}

bool DLDoubleSegment::LineCrossing(const DLDoubleSegment& t, DLDoublePoint& out) const {
  const DLDoublePoint dT = t.end - t.start;
  const DLDoublePoint dS = end - start;
  const double o = dT.x * dS.y - dT.y * dS.x;
  if (std::fabs(o) <= kParallelLimit) return false;
  // s is the position along this segment, 0 at start and 1 at end, not limited to that range. For
  // (0,0)-(10,0) and (5,-5)-(5,5), o is -100 and s is -50 / -100 = 0.5, giving (5,0).
  const double s = ((t.start.y - start.y) * dT.x - (t.start.x - start.x) * dT.y) / o;
  out = start + dS * s;
  return true;
}

bool DLDoubleSegment::Intersect(const DLDoubleSegment& t, DLDoublePoint& out, bool bounded, bool overlap) const {
  const DLDoubleRect sBox = GetBox();
  const DLDoubleRect tBox = t.GetBox();
  if (bounded) {
    if (!BoxesMayCross(sBox, tBox)) return false;
    // Shared ends are answered before any arithmetic, so the result is this segment's own end
    // without rounding, and parallel segments that meet at a joint are still found.
    for (const auto& [mine, theirs] : {std::pair{start, t.start}, std::pair{end, t.start},
                                        std::pair{start, t.end}, std::pair{end, t.end}}) {
      if (mine.IsEqual(theirs)) {
        out = mine;
        return true;
      }
    }
  }
  // Has to come before LineCrossing, which gives up on parallel lines.
  if (overlap && IsCollinearWith(t, false)) {
    if (!bounded) {
      out = start;
      return true;
    }
    if (!sBox.OverlapsBy(tBox, kBoxSlack)) return false;
    DLDoubleRect common;
    common.minX = RoundToFloat(std::max(sBox.minX, tBox.minX));
    common.maxX = RoundToFloat(std::min(sBox.maxX, tBox.maxX));
    common.minY = RoundToFloat(std::max(sBox.minY, tBox.minY));
    common.maxY = RoundToFloat(std::min(sBox.maxY, tBox.maxY));
    const std::pair<DLDoublePoint, const DLDoubleSegment*> candidates[] = {
        {start, &t}, {end, &t}, {t.start, this}, {t.end, this}};
    // Looks for an end of one segment that lies in the overlap without being an end of the other.
    // For (0,0)-(4,4) and (2,2)-(6,6) the overlap is 2..4 on both axes; (0,0) falls outside it, so
    // (4,4) is the answer.
    for (const auto& [p, other] : candidates) {
      if (!IsEndOf(p, *other) && common.ContainsPoint(p)) {
        out = p;
        return true;
      }
    }
    return false;
  }
  DLDoublePoint x;
  if (!LineCrossing(t, x)) return false;
  if (bounded) {
    auto withinWidened = [&x](const DLDoubleRect& b) {
      return x.x >= b.minX - kBoxSlack && x.x <= b.maxX + kBoxSlack && x.y >= b.minY - kBoxSlack &&
             x.y <= b.maxY + kBoxSlack;
    };
    // The crossing already lies on both lines, so being within both boxes is enough to place it on
    // both segments. The slack keeps crossings at an end that rounding has pushed just outside.
    if (!withinWidened(sBox) || !withinWidened(tBox)) return false;
  }
  out = x;
  return true;
}

bool DLDoubleSegment::IsCollinearWith(const DLDoubleSegment& t, bool strict) const {
  const bool sameStarts = start.IsEqual(t.start);
  const bool sameEnds = end.IsEqual(t.end);
  const bool joint = end.IsEqual(t.start) || start.IsEqual(t.end);
  if ((sameStarts && sameEnds) || (start.IsEqual(t.end) && end.IsEqual(t.start))) return true;

  if (sameStarts || sameEnds || joint) {
    const double a1 = std::atan2(end.y - start.y, end.x - start.x);
    const double a2 = std::atan2(t.end.y - t.start.y, t.end.x - t.start.x);
    const bool sameDirection = a1 == a2;
    if (!sameDirection && !NearlyEqual(std::fabs(a1 - a2), kPi)) return false;
    if (!strict) return true;
    // (0,0)-(1,0) followed by (1,0)-(2,0) shares the joint and nothing else.
    if (joint && sameDirection) return false;  // consecutive pieces of one line
    // At a joint with opposite directions the second segment folds back over the first, as
    // (2,0)-(1,0) does over (0,0)-(2,0).
    if (!sameStarts && !sameEnds) return true;
    return sameDirection;
  }

  auto onLine = [this](const DLDoublePoint& q) {
    // The sum is twice the signed area of the triangle start, end, q, which vanishes when the
    // three lie on one line.
    return std::fabs(start.x * (end.y - q.y) + end.x * (q.y - start.y) + q.x * (start.y - end.y)) < 1e-8;
  };
  if (!onLine(t.start) || !onLine(t.end)) return false;
  if (!strict) return true;
  return t.Contains(1e-8, start) || t.Contains(1e-8, end) || Contains(1e-8, t.start) || Contains(1e-8, t.end);
}

int DLDoubleSegment::ClipByRect(const DLDoubleRect& r, DLDoubleSegment& out, DLDoubleSegment& out2,
                                bool keepInside) const {
  const DLDoubleSegment edges[] = {
      {{r.minX, r.minY}, {r.maxX, r.minY}},
      {{r.maxX, r.minY}, {r.maxX, r.maxY}},
      {{r.maxX, r.maxY}, {r.minX, r.maxY}},
      {{r.minX, r.maxY}, {r.minX, r.minY}},
  };
  DLDoublePoint crossings[2];
  int count = 0;
  for (const DLDoubleSegment& edge : edges) {
    DLDoublePoint x;
    // A crossing at the segment's own end cuts nothing off, so it is not counted.
    if (count < 2 && Intersect(edge, x, true, false) && !IsEndOf(x, *this)) crossings[count++] = x;
  }
  const bool startOutside = r.IsOutside(start);
  if (count == 0) {
    // With no crossing the segment lies on one side as a whole, and its middle decides which.
    const DLDoublePoint middle(RoundToFloat((start.x + end.x) / 2), RoundToFloat((start.y + end.y) / 2));
    const bool inside = r.ContainsPoint(middle);
    return inside == keepInside ? -1 : -2;
  }
  if (count == 1) {
    // The piece from the crossing to the end is kept when the start is outside and the inside is
    // wanted, or the start is inside and the outside is wanted.
    out = (startOutside == keepInside) ? DLDoubleSegment(crossings[0], end) : DLDoubleSegment(start, crossings[0]);
    return 1;
  }
  if (keepInside) {
    out = DLDoubleSegment(crossings[0], crossings[1]);
    return 1;
  }
  // Crossings come in the order of the edges, not along the segment. For (-5,5)-(15,5) and a box
  // 0..10, the right side is found first, so the two must be swapped to give (-5,5)-(0,5) and
  // (10,5)-(15,5).
  const bool secondNearer = start.Distance(crossings[1]) < start.Distance(crossings[0]);
  const DLDoublePoint& nearer = secondNearer ? crossings[1] : crossings[0];
  const DLDoublePoint& farther = secondNearer ? crossings[0] : crossings[1];
  out = DLDoubleSegment(start, nearer);
  out2 = DLDoubleSegment(farther, end);
  return 2;
}

}  // namespace OXU
