#include "geometry/LoopRays.h"

#include <cmath>

namespace OXU {

RayMeeting RightwardRayMeetsNearby(const DLDoublePoint& p, const DLDoublePoint& a, const DLDoublePoint& b) {
  // Comparisons with coordinates that are not numbers fail: such edges neither cross nor hold p.
  const bool aAbove = a.y > p.y;
  const bool bAbove = b.y > p.y;
  const DLDoubleSegment edge(a, b);
  if (aAbove == bAbove) return edge.Contains(kOnEdge, p) ? RayMeeting::StartsOnEdge : RayMeeting::Misses;
  // The crossing lies beyond p when p is on the left of an upward edge, on the right of a
  // downward one. The edge holds p only when p is this close to its line: |left| is p's
  // distance from the line times the edge's length, which |dx| + |dy| bounds from above.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double left = dx * (p.y - a.y) - (p.x - a.x) * dy;
  if (!(std::fabs(left) > kOnEdge * (std::fabs(dx) + std::fabs(dy))) && edge.Contains(kOnEdge, p)) {
    return RayMeeting::StartsOnEdge;
  }
  return (bAbove ? left > 0.0 : left < 0.0) ? RayMeeting::Crosses : RayMeeting::Misses;
}

}  // namespace OXU
