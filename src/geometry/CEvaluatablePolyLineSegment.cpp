/*
 * Evaluates a polyline by linear interpolation between neighbouring points, and emits the stored
 * points unchanged because there is nothing to flatten.
 */
#include "geometry/CEvaluatablePolyLineSegment.h"

namespace OXU {

void CEvaluatablePolyLineSegment::Evaluate(DLPoint& out, float t) const {
  if (points_.empty()) return;
  if (t <= 0.0f) {
    out = points_.front();
    return;
  }
  if (t >= 1.0f) {
    out = points_.back();
    return;
  }
  // Each edge gets an equal share of t, whatever its length: with 3 points and t = 0.75, scaled is
  // 1.5, the middle of the second edge.
  const float scaled = static_cast<float>(points_.size() - 1) * t;
  const size_t i = static_cast<size_t>(scaled);
  // A single point has no edge to interpolate along and is answered here.
  if (i + 1 >= points_.size()) {
    out = points_.back();
    return;
  }
  const float u = scaled - static_cast<float>(i);
  out = DLPoint(points_[i].x * (1 - u) + points_[i + 1].x * u, points_[i].y * (1 - u) + points_[i + 1].y * u);
}

void CEvaluatablePolyLineSegment::Emit(CPointCollector& collector, float /*tolerance*/) const {
  for (const DLPoint& p : points_) collector.AddPoint(p);
}

std::unique_ptr<CEvaluatableSegment> CEvaluatablePolyLineSegment::Clone() const {
  return std::make_unique<CEvaluatablePolyLineSegment>(*this);
}

void CEvaluatablePolyLineSegment::SetPoints(const float* xy, int32_t count, float /*minimumSpacing*/) {
  points_.clear();
  for (int32_t i = 0; i < count; ++i) points_.emplace_back(xy[2 * i], xy[2 * i + 1]);
}

}  // namespace OXU
