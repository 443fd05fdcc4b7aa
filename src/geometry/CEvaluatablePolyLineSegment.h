#pragma once

#include "geometry/CEvaluatablePointList.h"

namespace OXU {

class CEvaluatablePolyLineSegment : public CEvaluatablePointList {
 public:
  CEvaluatablePolyLineSegment() : CEvaluatablePointList(kPolyLineSegment) {}

  void Evaluate(DLPoint& out, float t) const override;
  void Emit(CPointCollector& collector, float tolerance) const override;
  std::unique_ptr<CEvaluatableSegment> Clone() const override;
  void SetPointVector(const std::vector<DLPoint>& points) override { points_ = points; }

  // Copies all count points from (x, y) pairs; every point is kept, whatever the spacing.
  void SetPoints(const float* xy, int32_t count, float minimumSpacing);
};

}  // namespace OXU
