/*
 * Loads, saves, measures and moves the point array that polylines and chains of cubics share, so
 * that those segments add mainly their own evaluation and emission.
 */
#include "geometry/CEvaluatablePointList.h"

#include <algorithm>

#include "geometry/LoopRecordFields.h"

namespace OXU {

void CEvaluatablePointList::Read(DLBinaryInFile& file) {
  int32_t count = 0;
  ReadInt32(file, count);
  ReadPoints(file, count, points_);
}

void CEvaluatablePointList::Write(DLBinaryOutFile& file) const {
  WriteInt32(file, GetCount());
  WritePoints(file, points_);
}

void CEvaluatablePointList::GetExtents(DLRect& out) const {
  if (points_.empty()) return;
  // Starting from the first point keeps whatever out held before from widening the bounds.
  out = DLRect(points_.front());
  for (const DLPoint& p : points_) out.AddPoint(p);
}

void CEvaluatablePointList::Transform(const DLMatrix& m) {
  for (DLPoint& p : points_) p = m.TransformPoint(p);
}

void CEvaluatablePointList::Reverse() { std::reverse(points_.begin(), points_.end()); }

bool CEvaluatablePointList::IsRectangle() const {
  const size_t n = points_.size();
  if (n != 4 && n != 5) return false;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (points_[i].x != points_[i + 1].x && points_[i].y != points_[i + 1].y) return false;
  }
  // The loop covers the stored edges only. With (0,0), (4,0), (4,2), (0,2) the edge back to the
  // start is still untested, and the equal x of both ends accepts it.
  const DLPoint& first = points_.front();
  const DLPoint& last = points_.back();
  return first.IsEqual(last) || first.x == last.x || first.y == last.y;
}

}  // namespace OXU
