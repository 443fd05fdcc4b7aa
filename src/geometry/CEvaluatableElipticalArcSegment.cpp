/*
 * Keeps an arc as angles on the unit circle plus a matrix, so that moving, scaling or skewing
 * changes the matrix and leaves the angles alone. SetArc turns directions on the ellipse into such
 * angles, and SetThreePointArc finds a circle first and then goes through it. The order of the two
 * angles carries the direction of travel, which is why SetArc shifts the end by whole turns and
 * Read can recover the direction. Evaluation, flattening and projection all end in the same step
 * from angle to point.
 */
#include "geometry/CEvaluatableElipticalArcSegment.h"

#include <algorithm>
#include <cmath>

#include "geometry/LoopRecordFields.h"
#include "geometry/PolygonMeasures.h"

namespace OXU {
namespace {

// The coarsest step of a flattened arc, as the float the drawing code uses (a hair above pi/32).
constexpr float kCoarsestStep = static_cast<float>(kPi / 32);
constexpr float kFinestStep = 0.001f;

// One added turn is enough, as atan2 answers between -pi and pi.
double IntoOneTurn(double a) { return a < 0.0 ? a + kTwoPi : a; }

}  // namespace

bool CEvaluatableElipticalArcSegment::IsFullCircle() const {
  const double sweep = static_cast<double>(endAngle_) - startAngle_;
  // Equal angles count as a whole turn, not as an empty arc. The comparisons are tolerant because
  // float angles seldom differ by exactly 2 pi.
  return NearlyEqual(sweep, kTwoPi) || NearlyZero(sweep);
}

DLPoint CEvaluatableElipticalArcSegment::PointAtAngle(double angle) const {
  const double x = std::cos(angle);
  const double y = std::sin(angle);
  const DLMatrix& m = arcMatrix_;
  // Points are row vectors: (m00, m01) is where the direction of angle 0 lands, (m10, m11) that of
  // pi/2, and the last row shifts to the centre.
  return DLPoint(static_cast<float>(x * m.m00() + y * m.m10() + m.m20()),
                 static_cast<float>(x * m.m01() + y * m.m11() + m.m21()));
}

DLMatrix CEvaluatableElipticalArcSegment::InverseOrSelf() const {
  DLMatrix inverse = arcMatrix_;
  inverse.Invert();
  return inverse;
}

void CEvaluatableElipticalArcSegment::Evaluate(DLPoint& out, float t) const {
  double angle;
  // Both ends take the stored angles directly, free of the rounding of an interpolation.
  if (t == 0.0f) {
    angle = startAngle_;
  } else if (t == 1.0f) {
    angle = endAngle_;
  } else if (IsFullCircle()) {
    angle = t * kTwoPi;
  } else {
    angle = startAngle_ + (endAngle_ - startAngle_) * t;
  }
  out = PointAtAngle(angle);
}

void CEvaluatableElipticalArcSegment::Emit(CPointCollector& collector, float tolerance) const {
  if (!collector.WantsPoints()) {
    collector.AddEllipticalArc(arcMatrix_, startAngle_, endAngle_, clockwise_);
    return;
  }
  // The matrix enlarges the unit circle, so the tolerance is divided by its scale before the step
  // is chosen.
  const float onUnitCircle = tolerance / GetScale();
  float step = kCoarsestStep;
  // Above 2 the argument of acos would fall below -1 and give no number, so the coarsest step
  // stays. Below that, a tolerance of 0.001 gives acos(0.999), about 0.045, which is finer than
  // pi/32 and is used.
  if (onUnitCircle <= 2.0f) {
    step = static_cast<float>(std::min(std::acos(1.0 - onUnitCircle), static_cast<double>(kCoarsestStep)));
    step = std::max(step, kFinestStep);
  }
  double sweep = kTwoPi;
  // Subtracting in the direction of travel makes the sweep positive for a clockwise arc too; the
  // sign comes back in delta.
  if (!IsFullCircle()) sweep = clockwise_ ? startAngle_ - endAngle_ : endAngle_ - startAngle_;
  // Angles that are no numbers give no arc. A sweep of many turns retraces one curve: a turn and
  // the remainder draw it and end where it ends, and the step count stays bounded.
  if (!std::isfinite(sweep)) return;
  // A sweep of 5 pi becomes 2 pi + pi = 3 pi.
  if (std::fabs(sweep) > kTwoPi) sweep = std::copysign(kTwoPi + std::fmod(std::fabs(sweep), kTwoPi), sweep);
  constexpr double kMostSteps = 1 << 20;
  // At least one step, so the division below never meets zero. The fraction is dropped and the
  // sweep divided evenly among the steps: a quarter turn at 0.045 gives 34.9, hence 34 slightly
  // longer steps.
  const int steps = static_cast<int>(std::clamp(sweep / step, 1.0, kMostSteps));
  const float delta = static_cast<float>(sweep / steps) * (clockwise_ ? -1.0f : 1.0f);
  float angle = startAngle_;
  for (int i = 0; i <= steps; ++i) {
    collector.AddPoint(PointAtAngle(angle));
    angle += delta;
  }
}

void CEvaluatableElipticalArcSegment::GetExtents(DLRect& out) const {
  DLPoint p;
  Evaluate(p, 0.0f);
  out = DLRect(p);
  for (int i = 1; i <= 8; ++i) {
    Evaluate(p, static_cast<float>(i) / 8.0f);
    out.AddPoint(p);
  }
}

std::unique_ptr<CEvaluatableSegment> CEvaluatableElipticalArcSegment::Clone() const {
  return std::make_unique<CEvaluatableElipticalArcSegment>(*this);
}

void CEvaluatableElipticalArcSegment::Transform(const DLMatrix& m) {
  DLMatrix placed;
  // The product goes into a matrix of its own, so that neither factor is written while it is being
  // read.
  DLMatrix::Multiply(placed, arcMatrix_, m);
  arcMatrix_ = placed;
}

void CEvaluatableElipticalArcSegment::Reverse() {
  std::swap(startAngle_, endAngle_);
  clockwise_ = !clockwise_;
}

bool CEvaluatableElipticalArcSegment::SetArc(double rx, double ry, double rotation, double start, double end,
                                             bool clockwise, double cx, double cy) {
  clockwise_ = clockwise;
  DLMatrix::BuildTransform(arcMatrix_, rx, ry, rotation, cx, cy);
  const DLMatrix inverse = InverseOrSelf();
  // Takes a direction back through the inverse without its shift, as a direction has no position.
  // With radii 2 and 1 and no rotation, 45 degrees becomes (0.354, 0.707), a parameter angle of
  // about 63 degrees.
  auto parameterAngle = [&inverse, rotation](double direction) {
    const double x = std::cos(rotation + direction);
    const double y = std::sin(rotation + direction);
    float angle = static_cast<float>(
        std::atan2(x * inverse.m01() + y * inverse.m11(), x * inverse.m00() + y * inverse.m10()));
    if (angle < 0.0f) angle = static_cast<float>(angle + kTwoPi);
    return angle;
  };
  startAngle_ = parameterAngle(start);
  endAngle_ = parameterAngle(end);
  constexpr double kMinimumSweep = 1e-4;
  // Clockwise from 0 to pi/2 moves the end to -3 pi/2, a sweep of three quarters of a turn. Ends
  // closer than the minimum sweep become nearly a full turn as well.
  if (clockwise) {
    while (endAngle_ >= startAngle_ - kMinimumSweep) endAngle_ = static_cast<float>(endAngle_ - kTwoPi);
  } else {
    while (startAngle_ >= endAngle_ - kMinimumSweep) endAngle_ = static_cast<float>(endAngle_ + kTwoPi);
  }
  return true;
}

bool CEvaluatableElipticalArcSegment::SetThreePointArc(const DLPoint& first, const DLPoint& middle,
                                                       const DLPoint& last) {
  DLPoint c;
  if (!Circumcentre(first, middle, last, c)) {
    // Collinear points have no circle; the small arc leaves the segment with finite angles and a
    // matrix that can still be evaluated.
    SetArc(1e-5, 1e-5, 0, 0, 0.01, false, first.x, first.y);
    return false;
  }
  auto angleFromCentre = [&c](const DLPoint& p) { return IntoOneTurn(std::atan2(p.y - c.y, p.x - c.x)); };
  const double a1 = angleFromCentre(first);
  const double am = angleFromCentre(middle);
  const double a3 = angleFromCentre(last);
  const double radius = first.Distance(c);
  // Turned so that the middle point sits at a full turn: the start coming before the end
  // means the arc through the middle runs clockwise.
  const double u = kTwoPi - am;
  auto turned = [u](double a) { return a + u > kTwoPi ? a + u - kTwoPi : a + u; };
  // With angles of 0, 90 and 180 degrees u is 270, so the start turns to 270 and the end to 90:
  // counter-clockwise.
  const bool clockwise = turned(a1) < turned(a3);
  SetArc(radius, radius, 0, a1, a3, clockwise, c.x, c.y);
  return true;
}

bool CEvaluatableElipticalArcSegment::ProjectPoint(const DLPoint& p, DLPoint& out) const {
  const DLPoint local = InverseOrSelf().TransformPoint(p);
  double l = std::atan2(local.y, local.x);
  // The lower angle opens the window whichever way the arc runs. Clockwise from 0 to -pi/2 gives 3
  // pi/2 up to 2 pi, and a point at -pi/4 is lifted to 7 pi/4, inside it.
  double g = clockwise_ ? endAngle_ : startAngle_;
  double h = clockwise_ ? startAngle_ : endAngle_;
  while (g < 0.0) g += kTwoPi;
  while (h < g) h += kTwoPi;
  while (l < g) l += kTwoPi;
  if (!IsFullCircle() && l >= h) return false;
  out = PointAtAngle(l);
  return true;
}

void CEvaluatableElipticalArcSegment::Read(DLBinaryInFile& file) {
  float m[6] = {0, 0, 0, 0, 0, 0};
  for (float& value : m) ReadFloat(file, value);
  ReadFloat(file, startAngle_);
  ReadFloat(file, endAngle_);
  arcMatrix_.SetAffine(m[0], m[1], m[2], m[3], m[4], m[5]);
  clockwise_ = !(endAngle_ > startAngle_);
}

void CEvaluatableElipticalArcSegment::Write(DLBinaryOutFile& file) const {
  const DLMatrix& m = arcMatrix_;
  // The order must match the one Read passes to SetAffine. The direction is not written, as the
  // order of the angles tells it.
  for (double value : {m.m00(), m.m01(), m.m10(), m.m11(), m.m20(), m.m21()}) WriteFloat(file, static_cast<float>(value));
  WriteFloat(file, startAngle_);
  WriteFloat(file, endAngle_);
}

}  // namespace OXU
