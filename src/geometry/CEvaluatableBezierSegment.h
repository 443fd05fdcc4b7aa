#pragma once

#include "geometry/CEvaluatablePointList.h"

namespace OXU {

// The control points of one Bezier curve of any degree.
class CEvaluatableBezierSegment : public CEvaluatablePointList {
 public:
  CEvaluatableBezierSegment() : CEvaluatablePointList(kBezierSegment) {}

  void Evaluate(DLPoint& out, float t) const override;
  // Always flattened, whatever the collector wants.
  void Emit(CPointCollector& collector, float tolerance) const override;
  void Read(DLBinaryInFile& file) override;
  std::unique_ptr<CEvaluatableSegment> Clone() const override;

  void SetPoints(const DLPoint* points, int32_t count);
  void ReleaseBuffer() { evalBuffer_.clear(); }

 private:
  void ResetBuffer() const;

  // Scratch of 2 * count - 1 points for evaluation and subdivision.
  mutable std::vector<DLPoint> evalBuffer_;
};

}  // namespace OXU
