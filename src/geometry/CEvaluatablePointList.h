// The common base of the segments that keep their geometry as an array of points.
#pragma once

#include <vector>

#include "geometry/CEvaluatableSegment.h"

namespace OXU {

class CEvaluatablePointList : public CEvaluatableSegment {
 public:
  const DLPoint* GetPoints() const { return points_.data(); }
  int32_t GetCount() const { return static_cast<int32_t>(points_.size()); }

  // Count, then the points.
  void Read(DLBinaryInFile& file) override;
  void Write(DLBinaryOutFile& file) const override;
  int32_t GetSize() const override { return 8 * GetCount() + 4; }
  void GetExtents(DLRect& out) const override;
  void Transform(const DLMatrix& m) override;
  void Reverse() override;

  // Four or five points with axis-parallel edges whose ends meet or line up: an axis-aligned
  // rectangle drawn as one closed polyline.
  bool IsRectangle() const;

 protected:
  explicit CEvaluatablePointList(SegmentKind kind) : CEvaluatableSegment(kind) {}

  std::vector<DLPoint> points_;
};

}  // namespace OXU
