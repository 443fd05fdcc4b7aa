#include "geometry/LoopRays.h"

#include <algorithm>

namespace OXU {

RayMeeting RightwardRayMeetsNearby(const DLDoublePoint& p, const DLDoublePoint& a, const DLDoublePoint& b) {
  // Comparisons with coordinates that are not numbers fail: such edges neither cross nor hold p.
  const bool aAbove = a.y > p.y;
  const bool bAbove = b.y > p.y;
  const DLDoubleSegment edge(a, b);
  if (aAbove == bAbove) return edge.Contains(kOnEdge, p) ? RayMeeting::StartsOnEdge : RayMeeting::Misses;
  if (std::min(a.x, b.x) > p.x + kOnEdge) return RayMeeting::Crosses;
  if (edge.Contains(kOnEdge, p)) return RayMeeting::StartsOnEdge;
  // The crossing lies beyond p when p is on the left of an upward edge, on the right of a
  // downward one.
  const double left = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
  return (bAbove ? left > 0.0 : left < 0.0) ? RayMeeting::Crosses : RayMeeting::Misses;
}

}  // namespace OXU
