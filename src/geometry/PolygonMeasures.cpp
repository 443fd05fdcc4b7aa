#include "geometry/PolygonMeasures.h"

#include <cmath>

#include "geometry/DLDoubleSegment.h"

namespace OXU {
namespace {

// An angle difference folded into [-pi, pi], with a full turn as the float the drawing code uses.
float FoldAngle(float a) {
  constexpr float kFullTurn = 6.2831855f;
  if (std::fabs(a) > kPi) a = a >= 0.0f ? -(kFullTurn - a) : a + kFullTurn;
  return a;
}

float Direction(const DLPoint& from, const DLPoint& to) { return std::atan2(to.y - from.y, to.x - from.x); }

}  // namespace

DLPoint CubicBezierPoint(const DLPoint& p0, const DLPoint& p1, const DLPoint& p2, const DLPoint& p3, float t) {
  auto coordinate = [t](float a0, float a1, float a2, float a3) {
    return a0 + 3 * t * (a1 - a0) + 3 * t * t * (a0 - 2 * a1 + a2) + t * t * t * (a3 - 3 * a2 + 3 * a1 - a0);
  };
  return {coordinate(p0.x, p1.x, p2.x, p3.x), coordinate(p0.y, p1.y, p2.y, p3.y)};
}

float DistanceToLine(const DLPoint& a, const DLPoint& b, const DLPoint& p) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float squared = dx * dx + dy * dy;
  if (squared < 1e-6) return a.Distance(p);
  const float along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / squared;
  const DLPoint foot(a.x + dx * along, a.y + dy * along);
  const float distance = p.Distance(foot);
  return distance == 0.0f ? a.Distance(p) : distance;
}

bool PerpendicularFoot(const DLPoint& a, const DLPoint& b, const DLPoint& c, DLPoint& out) {
  if (std::fabs(FoldAngle(Direction(a, c) - Direction(a, b))) > kPi / 2) return false;
  if (std::fabs(FoldAngle(Direction(b, c) - Direction(b, a))) > kPi / 2) return false;
  const DLDoubleSegment ab{DLDoublePoint(a), DLDoublePoint(b)};
  DLDoubleSegment perpendicular;
  if (!ab.PerpendicularThrough(DLDoublePoint(c), perpendicular)) return false;
  DLDoublePoint foot;
  if (!ab.Intersect(perpendicular, foot, false, false)) return false;
  out = DLPoint(static_cast<float>(foot.x), static_cast<float>(foot.y));
  return true;
}

void CopyWithoutRepeats(const DLPoint* points, int n, std::vector<DLPoint>& out) {
  out.clear();
  if (points == nullptr || n <= 0) return;
  out.push_back(points[0]);
  for (int i = 1; i < n; ++i) {
    const bool repeats = NearlyEqual(points[i].x, points[i - 1].x) && NearlyEqual(points[i].y, points[i - 1].y);
    if (!repeats) out.push_back(points[i]);
  }
}

bool IsInsideConvexPolygon(const DLPoint& p, const DLPoint* points, int n) {
  if (n <= 0) return false;
  int leftTurns = 0;
  int rightTurns = 0;
  for (int j = 0; j < n; ++j) {
    const DLPoint& from = points[j];
    const DLPoint& to = points[(j + 1) % n];
    const float g = Direction(from, p);
    const float h = Direction(from, to);
    const float m = from.Distance(to);
    const float r = std::atan2(m * std::sin(h - g), m * std::cos(h - g));
    if (r >= 0.0f) {
      ++leftTurns;
    } else {
      ++rightTurns;  // NaN included
    }
  }
  return leftTurns == 0 || rightTurns == 0;
}

bool Circumcentre(const DLPoint& a, const DLPoint& b, const DLPoint& c, DLPoint& out) {
  const float ab = a.Distance(b);
  const float ac = a.Distance(c);
  const float bc = b.Distance(c);
  const double s = (static_cast<double>(ab) + ac + bc) / 2;
  if (NearlyEqual(s, ab) || NearlyEqual(s, ac) || NearlyEqual(s, bc)) return false;
  const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y;
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (NearlyZero(d)) return false;
  const double x = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                    (cx * cx + cy * cy) * (ay - by)) / d;
  // y from the perpendicular bisector of a and another corner at a different height.
  auto bisectorY = [x, ax, ay](double ox, double oy) {
    return ((2 * x - ox) * ox + (ax - 2 * x) * ax + ay * ay - oy * oy) / (2 * (ay - oy));
  };
  double y = ay;
  if (!NearlyZero(ay - by)) {
    y = bisectorY(bx, by);
  } else if (!NearlyZero(ay - cy)) {
    y = bisectorY(cx, cy);
  }
  out = DLPoint(static_cast<float>(x), static_cast<float>(y));
  return true;
}

bool SegmentsCross(const DLPoint* p1, const DLPoint* p2, const DLPoint* q1, const DLPoint* q2) {
  if (p1 == nullptr || p2 == nullptr || q1 == nullptr || q2 == nullptr) return false;
  if (p1->IsEqual(*q1) || p1->IsEqual(*q2) || p2->IsEqual(*q1) || p2->IsEqual(*q2)) return false;
  const double px = p2->x - static_cast<double>(p1->x), py = p2->y - static_cast<double>(p1->y);
  const double qx = q2->x - static_cast<double>(q1->x), qy = q2->y - static_cast<double>(q1->y);
  const double den = px * qy - qx * py;
  if (den == 0.0) return false;
  const double offX = static_cast<double>(p1->x) - q1->x, offY = static_cast<double>(p1->y) - q1->y;
  const double ua = (qx * offY - qy * offX) / den;
  const double ub = (px * offY - py * offX) / den;
  return ua > 0.0 && ua < 1.0 && ub > 0.0 && ub < 1.0;
}

}  // namespace OXU
