/*
 * Declares the straight kind of loop segment, two points held by value with the start at t = 0 and
 * the end at t = 1.
 */
#pragma once

#include "geometry/CEvaluatableSegment.h"

namespace OXU {

class CEvaluatableLineSegment : public CEvaluatableSegment {
 public:
  CEvaluatableLineSegment() : CEvaluatableSegment(kLineSegment) {}
  CEvaluatableLineSegment(const DLPoint& start, const DLPoint& end)
      : CEvaluatableSegment(kLineSegment), start_(start), end_(end) {}

  void Evaluate(DLPoint& out, float t) const override;
  void Emit(CPointCollector& collector, float tolerance) const override;
  void Read(DLBinaryInFile& file) override;
  void Write(DLBinaryOutFile& file) const override;
  // Two points of two four-byte floats, the payload a loop counts for this kind.
  int32_t GetSize() const override { return 16; }
  void GetExtents(DLRect& out) const override;
  std::unique_ptr<CEvaluatableSegment> Clone() const override;
  void Transform(const DLMatrix& m) override;
  // Swapping the ends is enough, as the points between lie on the same line.
  void Reverse() override { std::swap(start_, end_); }

  void SetEndPoints(const DLPoint& start, const DLPoint& end) {
    start_ = start;
    end_ = end;
  }
  void GetEndPoints(DLPoint& start, DLPoint& end) const {
    start = start_;
    end = end_;
  }

 private:
  DLPoint start_;
  DLPoint end_;
};

}  // namespace OXU
