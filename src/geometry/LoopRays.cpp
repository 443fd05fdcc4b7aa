#include "geometry/LoopRays.h"

#include <cmath>

namespace OXU {
namespace {

// Tolerance for a point lying on a loop's edge.
constexpr double kOnEdge = 1e-8;
// How far from a ray's line a box must stay to be far: well beyond every tolerance of the edge
// tests, and growing with the coordinates for their rounding.
constexpr double kRayClearance = 1e-5;
constexpr double kRayClearancePerUnit = 1e-6;
// A clear crossing: coordinates within this magnitude, and the edge meeting the ray at a sine of
// at least kSteepness. Rounding then moves the crossing by far less than the tests' tolerances.
constexpr double kShortcutMagnitude = 1e5;
constexpr double kSteepness = 1e-2;
// Crossings farther apart than this along one axis are never equal: the tolerance and its rounding.
constexpr double kNearCrossings = 2 * kGeometryTolerance;

// A coordinate that is not a number makes the magnitude one too.
void Widen(double& magnitude, double v) {
  if (std::fabs(v) > magnitude || std::isnan(v)) magnitude = std::fabs(v);
}

}  // namespace

double MagnitudeOf(const SegmentLoop& loop) {
  double x = 0.0;
  double y = 0.0;
  for (const DLDoubleSegment& s : loop) {
    Widen(x, s.start.x);
    Widen(x, s.end.x);
    Widen(y, s.start.y);
    Widen(y, s.end.y);
  }
  return x + y;
}

double MagnitudeOf(const PointLoop& loop) {
  double x = 0.0;
  double y = 0.0;
  for (const DLDoublePoint& p : loop) {
    Widen(x, p.x);
    Widen(y, p.y);
  }
  return x + y;
}

RayCount::RayCount(const DLDoubleSegment& ray, double magnitude) : ray_(ray) {
  const DLDoublePoint d = ray.end - ray.start;
  length_ = std::hypot(d.x, d.y);
  ux_ = d.x / length_;
  uy_ = d.y / length_;
  const double reach = std::fabs(ray.start.x) + std::fabs(ray.start.y) + magnitude;
  clearance_ = kRayClearance + kRayClearancePerUnit * reach;
  shortcut_ = reach <= kShortcutMagnitude && length_ > 0.0;
}

bool RayCount::MayMeet(const DLDoubleRect& box) const {
  const double halfWidth = (box.maxX - box.minX) / 2;
  const double halfHeight = (box.maxY - box.minY) / 2;
  const double cx = (box.minX + box.maxX) / 2 - ray_.start.x;
  const double cy = (box.minY + box.maxY) / 2 - ray_.start.y;
  // Across the ray's line, then along it; comparisons with values that are not numbers fail,
  // so such boxes stay in.
  const double across = ux_ * cy - uy_ * cx;
  const double acrossSpread = std::fabs(ux_) * halfHeight + std::fabs(uy_) * halfWidth;
  if (across - acrossSpread > clearance_ || across + acrossSpread < -clearance_) return false;
  const double along = ux_ * cx + uy_ * cy;
  const double alongSpread = std::fabs(ux_) * halfWidth + std::fabs(uy_) * halfHeight;
  return !(along + alongSpread < -clearance_);
}

bool RayCount::MayMeet(const DLDoubleSegment& edge) const {
  const DLDoublePoint a = edge.start - ray_.start;
  const DLDoublePoint b = edge.end - ray_.start;
  const double acrossA = ux_ * a.y - uy_ * a.x;
  const double acrossB = ux_ * b.y - uy_ * b.x;
  if ((acrossA > clearance_ && acrossB > clearance_) || (acrossA < -clearance_ && acrossB < -clearance_)) return false;
  return !(ux_ * a.x + uy_ * a.y < -clearance_ && ux_ * b.x + uy_ * b.y < -clearance_);
}

bool RayCount::CrossesClearly(const DLDoubleSegment& edge, DLDoublePoint& x) const {
  if (!shortcut_) return false;
  const DLDoublePoint& p = ray_.start;
  const DLDoublePoint a = edge.start - p;
  const DLDoublePoint b = edge.end - p;
  const double acrossA = ux_ * a.y - uy_ * a.x;
  const double acrossB = ux_ * b.y - uy_ * b.x;
  if (!((acrossA > clearance_ && acrossB < -clearance_) || (acrossA < -clearance_ && acrossB > clearance_))) {
    return false;
  }
  const DLDoubleRect box = edge.GetBox();
  if (p.x >= box.minX - clearance_ && p.x <= box.maxX + clearance_ && p.y >= box.minY - clearance_ &&
      p.y <= box.maxY + clearance_) {
    return false;
  }
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double acrossSpan = acrossA - acrossB;
  if (acrossSpan * acrossSpan < kSteepness * kSteepness * (dx * dx + dy * dy)) return false;
  const double t = acrossA / (acrossA - acrossB);
  const double alongA = ux_ * a.x + uy_ * a.y;
  const double alongB = ux_ * b.x + uy_ * b.y;
  const double along = alongA + (alongB - alongA) * t;
  if (!(along > clearance_ && along < length_ - clearance_)) return false;
  return edge.LineCrossing(ray_, x);
}

void RayCount::Record(const DLDoublePoint& x) { crossings_.push_back(x); }

int RayCount::Count() const {
  // Crossings closer than the tolerance are one: the first met stands for the later ones. They
  // are rare, so look for them in order along the ray first; only when some lie that close is
  // the count taken the long way, comparing each with those met before it.
  std::vector<double> along;
  along.reserve(crossings_.size());
  const bool byY = std::fabs(uy_) >= std::fabs(ux_);
  for (const DLDoublePoint& x : crossings_) along.push_back(byY ? x.y : x.x);
  std::sort(along.begin(), along.end());
  bool apart = std::all_of(along.begin(), along.end(), [](double v) { return std::isfinite(v); });
  for (size_t i = 1; apart && i < along.size(); ++i) apart = along[i] - along[i - 1] > kNearCrossings;
  if (apart) return alongRay_ + static_cast<int>(crossings_.size());
  std::vector<DLDoublePoint> seen;
  for (const DLDoublePoint& x : crossings_) {
    if (std::none_of(seen.begin(), seen.end(), [&x](const DLDoublePoint& s) { return s.IsEqual(x); })) {
      seen.push_back(x);
    }
  }
  return alongRay_ + static_cast<int>(seen.size());
}

void RayCount::AddCrossingSlowly(const DLDoubleSegment& edge) {
  DLDoublePoint x;
  if (edge.Intersect(ray_, x, true, false)) Record(x);
}

bool RayCount::AddEdge(const DLDoubleSegment& edge) { return AddLoopEdge(edge, true); }

bool RayCount::AddPointLoopEdge(const DLDoubleSegment& edge) { return AddLoopEdge(edge, false); }

bool RayCount::AddLoopEdge(const DLDoubleSegment& edge, bool countAlongRay) {
  if (!MayMeet(edge)) return true;
  DLDoublePoint x;
  if (CrossesClearly(edge, x)) {
    Record(x);
    return true;
  }
  if (edge.Contains(kOnEdge, ray_.start)) return false;
  if (countAlongRay && edge.IsCollinearWith(ray_, true)) {
    ++alongRay_;
  } else {
    AddCrossingSlowly(edge);
  }
  return true;
}

void RayCount::AddCrossing(const DLDoubleSegment& edge) {
  if (!MayMeet(edge)) return;
  DLDoublePoint x;
  if (CrossesClearly(edge, x)) {
    Record(x);
  } else {
    AddCrossingSlowly(edge);
  }
}

}  // namespace OXU
