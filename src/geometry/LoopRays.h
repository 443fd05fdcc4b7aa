// The rays of the point-in-loop tests: their crossings with a loop's edges, counted edge by
// edge in the loop's order, with the edges far from a ray passed over.
#pragma once

#include <algorithm>
#include <vector>

#include "geometry/DLDoubleSegment.h"
#include "geometry/Loops.h"

namespace OXU {

// A long segment from p in the direction (dx, dy).
inline DLDoubleSegment RayFrom(const DLDoublePoint& p, double dx, double dy) { return {p, {p.x + dx, p.y + dy}}; }

// The largest |x| plus the largest |y| of the loop's points.
double MagnitudeOf(const SegmentLoop& loop);
double MagnitudeOf(const PointLoop& loop);

class RayCount {
 public:
  // `magnitude`: at least |x| + |y| for every point of the boxes and edges given.
  RayCount(const DLDoubleSegment& ray, double magnitude);

  // False for a box far from the ray. The edge tests are loose (points a micro-unit apart are
  // one point, crossings may lie a hair outside a segment), so a box counts as far only when it
  // stays well clear of the ray's line or lies wholly behind its start; an edge in such a box
  // neither crosses the ray, nor lies along it, nor holds its start. Boxes with coordinates
  // that are not finite are never far.
  bool MayMeet(const DLDoubleRect& box) const;

  // An edge of a segment loop: one for a crossing not met before (a ray through a vertex meets
  // both edges there), one for lying along the ray. False when the ray starts on the edge: the
  // count is then settled.
  bool AddEdge(const DLDoubleSegment& edge);
  // An edge of a point loop: a crossing not met before; false when the ray starts on the edge.
  bool AddPointLoopEdge(const DLDoubleSegment& edge);
  // A crossing not met before.
  void AddCrossing(const DLDoubleSegment& edge);

  int Count() const;

 private:
  bool MayMeet(const DLDoubleSegment& edge) const;
  // True when the edge crosses the ray so clearly (ends far on either side of its line, the
  // crossing well inside the ray, not glancing) that every loose test is settled: the edge does
  // not hold the ray's start, does not lie along it, and crosses it where Intersect finds, at x.
  bool CrossesClearly(const DLDoubleSegment& edge, DLDoublePoint& x) const;
  void Record(const DLDoublePoint& x);
  void AddCrossingSlowly(const DLDoubleSegment& edge);
  // Either kind of edge; only segment loops count edges lying along the ray.
  bool AddLoopEdge(const DLDoubleSegment& edge, bool countAlongRay);

  DLDoubleSegment ray_;
  double ux_ = 0.0;  // unit direction
  double uy_ = 0.0;
  double length_ = 0.0;
  double clearance_ = 0.0;
  bool shortcut_ = false;  // coordinates small enough for CrossesClearly's rounding bounds
  std::vector<DLDoublePoint> crossings_;  // in the order met
  int alongRay_ = 0;                      // edges lying along the ray
};

// The three rays of the point-in-loop test, in the order they are asked.
inline DLDoubleSegment FirstRay(const DLDoublePoint& p) { return RayFrom(p, 1e15, 1e15); }
inline DLDoubleSegment SecondRay(const DLDoublePoint& p) { return RayFrom(p, -1e14, 1e16); }
inline DLDoubleSegment ThirdRay(const DLDoublePoint& p) { return RayFrom(p, 0.0, 1e16); }

// Three rays in different directions; where they disagree (a ray grazing a vertex) the
// majority, or the smallest count, decides. c2 matters only when c1 is not 0, c3 only when c2
// differs from c1.
inline bool InsideByCounts(int c1, int c2, int c3) {
  if (c1 == 0) return false;
  if (c1 == c2) return c1 % 2 == 1;
  if (c3 == c1) return c1 % 2 == 1;
  if (c3 == c2) return c2 % 2 == 1;
  return std::min({c1, c2, c3}) % 2 == 1;
}

// The same, each ray counted only when it matters. count(ray) answers a ray's crossings.
template <class Count>
bool InsideByThreeRays(const DLDoublePoint& p, Count count) {
  const int c1 = count(FirstRay(p));
  if (c1 == 0) return false;
  const int c2 = count(SecondRay(p));
  return InsideByCounts(c1, c2, c1 == c2 ? c2 : count(ThirdRay(p)));
}

}  // namespace OXU
