/*
 * Declares the cubic kind of loop segment, which holds its points by value, so that the implicit
 * copy used by Clone shares nothing with the source.
 */
#pragma once

#include <array>

#include "geometry/CEvaluatableSegment.h"

namespace OXU {

// Start, control 1, control 2, end.
class CEvaluatableCubicBezierSegment : public CEvaluatableSegment {
 public:
  CEvaluatableCubicBezierSegment() : CEvaluatableSegment(kCubicBezierSegment) {}

  void Evaluate(DLPoint& out, float t) const override;
  void Emit(CPointCollector& collector, float tolerance) const override;
  void Read(DLBinaryInFile& file) override;
  void Write(DLBinaryOutFile& file) const override;
  // Four points of two four-byte floats; a loop adds this to its record size.
  int32_t GetSize() const override { return 32; }
  void GetExtents(DLRect& out) const override;
  std::unique_ptr<CEvaluatableSegment> Clone() const override;
  void Transform(const DLMatrix& m) override;
  void Reverse() override;

  // Eight floats: x, y of start, control 1, control 2 and end.
  void SetControlPoints(const float* xy);
  // The reference follows later changes of the segment and must not outlive it.
  const std::array<DLPoint, 4>& GetControlPoints() const { return points_; }

 private:
  std::array<DLPoint, 4> points_{};
};

}  // namespace OXU
