#pragma once

#include "geometry/CEvaluatablePointList.h"

namespace OXU {

// 3n + 1 points forming n cubic pieces that share their end points.
class CEvaluatablePolyCubicBezierSegment : public CEvaluatablePointList {
 public:
  CEvaluatablePolyCubicBezierSegment() : CEvaluatablePointList(kPolyCubicBezierSegment) {}

  void Evaluate(DLPoint& out, float t) const override;
  void Emit(CPointCollector& collector, float tolerance) const override;
  // Count, piece count, then the points; the piece count always follows from the count.
  void Read(DLBinaryInFile& file) override;
  void Write(DLBinaryOutFile& file) const override;
  int32_t GetSize() const override { return 8 * GetCount() + 8; }
  std::unique_ptr<CEvaluatableSegment> Clone() const override;
  void SetPointVector(const std::vector<DLPoint>& points) override;

  void SetPoints(const DLPoint* points, int32_t count);
  const DLPoint* GetControlPoints() const { return points_.data(); }
  int32_t GetPieceCount() const { return (GetCount() - 1) / 3; }
};

}  // namespace OXU
