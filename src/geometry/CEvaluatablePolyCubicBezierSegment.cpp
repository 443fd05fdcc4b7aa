/*
 * Evaluates, emits and stores a chain of cubics in which piece i uses the points 3i to 3i + 3, the
 * last of them also starting the next piece. The number of pieces is derived from the point count
 * each time and never kept.
 */
#include "geometry/CEvaluatablePolyCubicBezierSegment.h"

#include "geometry/CubicFlattening.h"
#include "geometry/LoopRecordFields.h"
#include "geometry/PolygonMeasures.h"

namespace OXU {

void CEvaluatablePolyCubicBezierSegment::Evaluate(DLPoint& out, float t) const {
  if (points_.empty()) return;
  const int32_t pieces = GetPieceCount();
  if (t <= 0.0f || pieces == 0) {
    out = points_.front();
    return;
  }
  if (t >= 1.0f) {
    out = points_.back();
    return;
  }
  // Each piece gets an equal share of t, whatever its length. With 7 points and t = 0.75, s is
  // 1.5, so piece 1 is evaluated from point 3 on at 0.5.
  const float s = static_cast<float>(pieces) * t;
  int32_t i = static_cast<int32_t>(s);
  if (i >= pieces) i = pieces - 1;
  const DLPoint* p = &points_[3 * i];
  out = CubicBezierPoint(p[0], p[1], p[2], p[3], s - static_cast<float>(i));
}

void CEvaluatablePolyCubicBezierSegment::Emit(CPointCollector& collector, float tolerance) const {
  if (points_.empty()) return;
  const int32_t pieces = GetPieceCount();
  if (!collector.WantsPoints()) {
    for (int32_t i = 0; i < pieces; ++i) {
      const DLPoint* p = &points_[3 * i];
      collector.AddCubicBezier(p[0], p[1], p[2], p[3]);
    }
    return;
  }
  // The chain's two end points are added here unaltered, around the flattened pieces; the last
  // argument is true for the first piece only.
  collector.AddPoint(points_.front());
  for (int32_t i = 0; i < pieces; ++i) {
    const DLPoint* p = &points_[3 * i];
    EmitFlattenedCubic(collector, p[0], p[1], p[2], p[3], tolerance, i == 0);
  }
  collector.AddPoint(points_.back());
}

void CEvaluatablePolyCubicBezierSegment::Read(DLBinaryInFile& file) {
  int32_t count = 0;
  int32_t storedPieces = 0;
  ReadInt32(file, count);
  // Read only to step over the field, since the points come after it.
  ReadInt32(file, storedPieces);
  ReadPoints(file, count, points_);
}

void CEvaluatablePolyCubicBezierSegment::Write(DLBinaryOutFile& file) const {
  WriteInt32(file, GetCount());
  WriteInt32(file, GetPieceCount());
  WritePoints(file, points_);
}

std::unique_ptr<CEvaluatableSegment> CEvaluatablePolyCubicBezierSegment::Clone() const {
  return std::make_unique<CEvaluatablePolyCubicBezierSegment>(*this);
}

void CEvaluatablePolyCubicBezierSegment::SetPointVector(const std::vector<DLPoint>& points) { points_ = points; }

void CEvaluatablePolyCubicBezierSegment::SetPoints(const DLPoint* points, int32_t count) {
  // A count of zero or less empties the segment. The source must not lie in this segment's own
  // array, which assign overwrites.
  points_.assign(points, points + (count > 0 ? count : 0));
}

}  // namespace OXU
