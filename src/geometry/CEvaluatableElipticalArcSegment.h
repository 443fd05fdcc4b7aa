#pragma once

#include "geometry/CEvaluatableSegment.h"

namespace OXU {

// An arc of the unit circle between two parameter angles, placed by a matrix that maps the
// unit circle onto the ellipse (centre in m20, m21).
class CEvaluatableElipticalArcSegment : public CEvaluatableSegment {
 public:
  CEvaluatableElipticalArcSegment() : CEvaluatableSegment(kEllipticalArcSegment) {}
  CEvaluatableElipticalArcSegment(const CEvaluatableElipticalArcSegment&) = default;
  CEvaluatableElipticalArcSegment& operator=(const CEvaluatableElipticalArcSegment&) = default;

  void Evaluate(DLPoint& out, float t) const override;
  void Emit(CPointCollector& collector, float tolerance) const override;
  // The matrix's six affine coefficients and both angles, as floats; a stored arc runs
  // clockwise exactly when its end angle is not above its start angle.
  void Read(DLBinaryInFile& file) override;
  void Write(DLBinaryOutFile& file) const override;
  int32_t GetSize() const override { return 32; }
  // The bounds of nine points along the arc.
  void GetExtents(DLRect& out) const override;
  std::unique_ptr<CEvaluatableSegment> Clone() const override;
  void Transform(const DLMatrix& m) override;
  void Reverse() override;

  // start and end are directions from the centre measured from the ellipse's own x axis; a
  // clockwise arc ends strictly below its start, a counter-clockwise one strictly above it,
  // so that equal angles make a full turn.
  bool SetArc(double rx, double ry, double rotation, double start, double end, bool clockwise, double cx,
              double cy);
  // The circular arc from first through middle to last; false (and a tiny arc at first) for
  // collinear points.
  bool SetThreePointArc(const DLPoint& first, const DLPoint& middle, const DLPoint& last);
  // The arc point in the direction of p from the centre; false when that direction lies
  // outside the sweep.
  bool ProjectPoint(const DLPoint& p, DLPoint& out) const;
  // The length factor of the arc's matrix.
  float GetScale() const { return arcMatrix_.TransformLength(1.0f); }

  bool IsClockwise() const { return clockwise_; }
  float GetStartAngle() const { return startAngle_; }
  float GetEndAngle() const { return endAngle_; }
  const DLMatrix& GetArcMatrix() const { return arcMatrix_; }

 private:
  bool IsFullCircle() const;
  DLPoint PointAtAngle(double angle) const;
  // The inverse of the arc matrix, or the matrix itself when it is singular.
  DLMatrix InverseOrSelf() const;

  DLMatrix arcMatrix_;
  float startAngle_ = 0.0f;
  float endAngle_ = 0.0f;
  bool clockwise_ = false;
};

}  // namespace OXU
