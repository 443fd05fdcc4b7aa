#include "geometry/CEvaluatableLoop.h"

#include "geometry/CEvaluatablePolyLineSegment.h"

namespace OXU {

CEvaluatableLoop::CEvaluatableLoop(const CEvaluatableLoop& other) : closed_(other.closed_) {
  segments_.reserve(other.segments_.size());
  for (const auto& s : other.segments_) segments_.push_back(s->Clone());
}

CEvaluatableLoop& CEvaluatableLoop::operator=(const CEvaluatableLoop& other) {
  if (this != &other) *this = CEvaluatableLoop(other);
  return *this;
}

void CEvaluatableLoop::Emit(CPointCollector& collector, float tolerance) const {
  for (const auto& s : segments_) s->Emit(collector, tolerance);
}

void CEvaluatableLoop::GetExtents(DLRect& out) const {
  bool first = true;
  for (const auto& s : segments_) {
    DLRect box = out;
    s->GetExtents(box);
    if (first) {
      out = box;
      first = false;
    } else {
      out.Union(box);
    }
  }
}

void CEvaluatableLoop::GetNonDegenerateExtents(DLRect& out) const {
  bool first = true;
  for (const auto& s : segments_) {
    DLRect box;
    s->GetExtents(box);
    if (!(box.GetWidth() > 0.0f || box.GetHeight() > 0.0f)) continue;
    if (first) {
      out = box;
      first = false;
    } else {
      out.Union(box);
    }
  }
}

bool CEvaluatableLoop::IsClockwise() const {
  if (segments_.size() != 1 || segments_.front()->GetKind() != kPolyLineSegment) return true;
  const auto& polyline = static_cast<const CEvaluatablePolyLineSegment&>(*segments_.front());
  const DLPoint* p = polyline.GetPoints();
  if (polyline.GetCount() < 1) return true;
  double sum = 0.0;
  for (int32_t i = 0; i + 1 < polyline.GetCount(); ++i) {
    sum += static_cast<double>(p[i].x) * p[i + 1].y - static_cast<double>(p[i + 1].x) * p[i].y;
  }
  return sum <= 0.0;
}

void CEvaluatableLoop::Transform(const DLMatrix& m) {
  for (auto& s : segments_) s->Transform(m);
}

int32_t CEvaluatableLoop::GetRecordSize() const {
  int32_t size = 5 + static_cast<int32_t>(segments_.size());
  for (const auto& s : segments_) size += s->GetSize();
  return size;
}

void CEvaluatableLoopList::Transform(const DLMatrix& m) {
  for (auto& loop : loops_) loop.Transform(m);
}

int32_t CEvaluatableLoopList::GetRecordSize() const {
  int32_t size = 4;
  for (const auto& loop : loops_) size += loop.GetRecordSize();
  return size;
}

}  // namespace OXU
