/*
 * Handles a straight segment through its two end points, which go to any collector as plain
 * points, with no curve call and no use for the tolerance.
 */
#include "geometry/CEvaluatableLineSegment.h"

#include "geometry/LoopRecordFields.h"

namespace OXU {

void CEvaluatableLineSegment::Evaluate(DLPoint& out, float t) const {
  // From 2 to 10 at t = 0.25 this is 1.5 + 2.5 = 4.
  out = DLPoint(start_.x * (1 - t) + end_.x * t, start_.y * (1 - t) + end_.y * t);
}

void CEvaluatableLineSegment::Emit(CPointCollector& collector, float /*tolerance*/) const {
  collector.AddPoint(start_);
  collector.AddPoint(end_);
}

void CEvaluatableLineSegment::Read(DLBinaryInFile& file) {
  ReadPoint(file, start_);
  ReadPoint(file, end_);
}

void CEvaluatableLineSegment::Write(DLBinaryOutFile& file) const { WritePoints(file, {start_, end_}); }

void CEvaluatableLineSegment::GetExtents(DLRect& out) const {
  // A level line has a box of zero height, and coinciding ends one without any extent.
  out = DLRect(start_);
  out.AddPoint(end_);
}

std::unique_ptr<CEvaluatableSegment> CEvaluatableLineSegment::Clone() const {
  return std::make_unique<CEvaluatableLineSegment>(*this);
}

void CEvaluatableLineSegment::Transform(const DLMatrix& m) {
  start_ = m.TransformPoint(start_);
  end_ = m.TransformPoint(end_);
}

}  // namespace OXU
