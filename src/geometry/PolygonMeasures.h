// Float-geometry routines of path flattening, hit tests, point clean-up and measuring.
#pragma once

#include <vector>

#include "geometry/DLPoint.h"

namespace OXU {

// The point of the cubic Bezier p0..p3 at t.
DLPoint CubicBezierPoint(const DLPoint& p0, const DLPoint& p1, const DLPoint& p2, const DLPoint& p3, float t);
// The distance of p from the line a-b; a point on the line answers its distance from a, so
// that a curve's midpoint on its chord still measures how far along it lies.
float DistanceToLine(const DLPoint& a, const DLPoint& b, const DLPoint& p);
// The foot of the perpendicular from c onto the segment a-b; false when c projects beyond
// the segment, lies on it, or the segment is too short.
bool PerpendicularFoot(const DLPoint& a, const DLPoint& b, const DLPoint& c, DLPoint& out);
// The points without those that repeat the point before them in the input.
void CopyWithoutRepeats(const DLPoint* points, int n, std::vector<DLPoint>& out);
// True when p lies on the same side of every edge of the implicitly closed polygon.
bool IsInsideConvexPolygon(const DLPoint& p, const DLPoint* points, int n);
// The centre of the circle through a, b and c; false for collinear points.
bool Circumcentre(const DLPoint& a, const DLPoint& b, const DLPoint& c, DLPoint& out);
// True when the segments cross at interior points of both.
bool SegmentsCross(const DLPoint* p1, const DLPoint* p2, const DLPoint* q1, const DLPoint* q2);

}  // namespace OXU
