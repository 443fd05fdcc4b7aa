/*
 * Works on a cubic Bezier kept as four points, all of them changed alike by placing, reading and
 * reversing. A collector that wants no points receives the curve itself; otherwise it gets
 * flattened points between the two exact ends.
 */
#include "geometry/CEvaluatableCubicBezierSegment.h"

#include "geometry/CubicFlattening.h"
#include "geometry/LoopRecordFields.h"

namespace OXU {

void CEvaluatableCubicBezierSegment::Evaluate(DLPoint& out, float t) const {
  const auto& [p0, c1, c2, p3] = points_;
  auto coordinate = [t](float a0, float a1, float a2, float a3) {
    // Powers of t, highest first. For 0, 0, 1, 1 at t = 0.5 the terms are -0.25 + 0.75 + 0 + 0 =
    // 0.5.
    return (a3 - 3 * a2 + 3 * a1 - a0) * t * t * t + (3 * a2 - 6 * a1 + 3 * a0) * t * t + (3 * a1 - 3 * a0) * t + a0;
  };
  out = DLPoint(coordinate(p0.x, c1.x, c2.x, p3.x), coordinate(p0.y, c1.y, c2.y, p3.y));
}

void CEvaluatableCubicBezierSegment::Emit(CPointCollector& collector, float tolerance) const {
  const auto& [p0, c1, c2, p3] = points_;
  if (!collector.WantsPoints()) {
    collector.AddCubicBezier(p0, c1, c2, p3);
    return;
  }
  collector.AddPoint(p0);
  EmitFlattenedCubic(collector, p0, c1, c2, p3, tolerance, true);
  collector.AddPoint(p3);
}

void CEvaluatableCubicBezierSegment::Read(DLBinaryInFile& file) {
  for (DLPoint& p : points_) ReadPoint(file, p);
}

void CEvaluatableCubicBezierSegment::Write(DLBinaryOutFile& file) const {
  WritePoints(file, {points_.begin(), points_.end()});
}

void CEvaluatableCubicBezierSegment::GetExtents(DLRect& out) const {
  // The curve stays inside the box of its control points but need not fill it: heights 0, 1, 1, 0
  // give a box up to 1, while the curve peaks at 0.75.
  out = DLRect(points_[0]);
  for (const DLPoint& p : points_) out.AddPoint(p);
}

std::unique_ptr<CEvaluatableSegment> CEvaluatableCubicBezierSegment::Clone() const {
  return std::make_unique<CEvaluatableCubicBezierSegment>(*this);
}

void CEvaluatableCubicBezierSegment::Transform(const DLMatrix& m) {
  for (DLPoint& p : points_) p = m.TransformPoint(p);
}

void CEvaluatableCubicBezierSegment::Reverse() {
  std::swap(points_[0], points_[3]);
  std::swap(points_[1], points_[2]);
}

void CEvaluatableCubicBezierSegment::SetControlPoints(const float* xy) {
  for (int i = 0; i < 4; ++i) points_[i] = DLPoint(xy[2 * i], xy[2 * i + 1]);
}

}  // namespace OXU
