/*
 * Treats a loop as an ordered row of segments of mixed kinds, and a loop list as a row of such
 * loops, passing each request on to the segments. A loop owns its segments, so copying clones
 * them. A record holds the closed flag, the segment count, all kinds and then all payloads, and
 * reading and writing must keep that order. While reading, one memory budget runs through the list
 * and its loops, so that counts in a file cannot demand unlimited memory.
 */
#include "geometry/CEvaluatableLoop.h"

#include "geometry/CEvaluatablePolyLineSegment.h"
#include "geometry/LoopRecordFields.h"

namespace OXU {

CEvaluatableLoop::CEvaluatableLoop(const CEvaluatableLoop& other) : closed_(other.closed_) {
  segments_.reserve(other.segments_.size());
  for (const auto& s : other.segments_) segments_.push_back(s->Clone());
}

CEvaluatableLoop& CEvaluatableLoop::operator=(const CEvaluatableLoop& other) {
  // The copy is complete before it is moved in, so a Clone that throws leaves this loop as it was.
  if (this != &other) *this = CEvaluatableLoop(other);
  return *this;
}

void CEvaluatableLoop::Emit(CPointCollector& collector, float tolerance) const {
  for (const auto& s : segments_) s->Emit(collector, tolerance);
}

void CEvaluatableLoop::GetExtents(DLRect& out) const {
  bool first = true;
  for (const auto& s : segments_) {
    // Starting from the present result means that a segment which writes no box changes nothing in
    // the union.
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

// Segments without width and height are passed over, so a lone point cannot stretch the box; a
// level line still counts. When nothing counts, `out` keeps the caller's value.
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
  // Only a loop of one polyline is measured; any other answers true.
  if (segments_.size() != 1 || segments_.front()->GetKind() != kPolyLineSegment) return true;
  const auto& polyline = static_cast<const CEvaluatablePolyLineSegment&>(*segments_.front());
  const DLPoint* p = polyline.GetPoints();
  if (polyline.GetCount() < 1) return true;
  double sum = 0.0;
  // Sums twice the signed area, in double to limit rounding. The edge from last to first is not
  // added, so the outline should repeat its first point: (0,0), (1,0), (1,1), (0,1), (0,0) gives
  // 2, not clockwise. A sum of zero counts as clockwise.
  for (int32_t i = 0; i + 1 < polyline.GetCount(); ++i) {
    sum += static_cast<double>(p[i].x) * p[i + 1].y - static_cast<double>(p[i + 1].x) * p[i].y;
  }
  return sum <= 0.0;
}

void CEvaluatableLoop::Transform(const DLMatrix& m) {
  for (auto& s : segments_) s->Transform(m);
}

void CEvaluatableLoop::Read(DLBinaryInFile& file, int64_t& memoryBudget) {
  uint8_t closed = 0;
  file.ReadByte(&closed);
  closed_ = closed != 0;
  int32_t count = 0;
  ReadInt32(file, count);
  if (count < 0) {
    MarkDamaged(file);
    return;
  }
  // A count whose segments the budget cannot hold, whatever their kinds, spends it before a
  // kind is read or a segment made.
  if (count > memoryBudget / SmallestSegmentFootprint()) {
    // A negative budget also makes the list's charge for a following loop fail.
    memoryBudget = -1;
    MarkDamaged(file);
    return;
  }
  // Kinds first, then payloads: segments exist only for kinds that arrived, and the payload
  // of an unknown kind has no known length, so reading stops before it.
  bool unknownKind = false;
  for (int32_t i = 0; i < count && !file.eof; ++i) {
    uint8_t kind = 0;
    file.ReadByte(&kind);
    // After an unknown kind the remaining kind bytes are still consumed, so that the payloads of
    // the segments made before it start at the right place.
    if (file.eof || unknownKind) continue;
    int64_t footprint = 0;
    std::unique_ptr<CEvaluatableSegment> segment = CreateSegment(kind, &footprint);
    if (segment == nullptr) {
      unknownKind = true;
    } else if ((memoryBudget -= footprint) < 0) {
      MarkDamaged(file);
    } else {
      segments_.push_back(std::move(segment));
    }
  }
  for (auto& segment : segments_) segment->Read(file);
  if (unknownKind) MarkDamaged(file);
}

void CEvaluatableLoop::Write(DLBinaryOutFile& file) const {
  WriteByte(file, closed_ ? 1 : 0);
  WriteInt32(file, static_cast<int32_t>(segments_.size()));
  for (const auto& segment : segments_) WriteByte(file, static_cast<uint8_t>(segment->GetKind()));
  for (const auto& segment : segments_) segment->Write(file);
}

int32_t CEvaluatableLoop::GetRecordSize() const {
  // One byte for the closed flag, four for the count and one per kind: a line and a cubic take 5 +
  // 2 + 16 + 32 = 55.
  int32_t size = 5 + static_cast<int32_t>(segments_.size());
  for (const auto& s : segments_) size += s->GetSize();
  return size;
}

void CEvaluatableLoopList::Transform(const DLMatrix& m) {
  for (auto& loop : loops_) loop.Transform(m);
}

// Answers false and leaves `out` alone when no loop has any extent.
bool CEvaluatableLoopList::GetExtents(DLRect& out) const {
  bool found = false;
  for (const auto& loop : loops_) {
    if (loop.GetSegments().empty()) continue;
    DLRect box;
    loop.GetExtents(box);
    if (!(box.GetWidth() > 0.0f || box.GetHeight() > 0.0f)) continue;
    if (found) {
      out.Union(box);
    } else {
      out = box;
      found = true;
    }
  }
  return found;
}

void CEvaluatableLoopList::Read(DLBinaryInFile& file, int64_t& memoryBudget) {
  int32_t count = 0;
  ReadInt32(file, count);
  if (count < 0) {
    MarkDamaged(file);
    return;
  }
  for (int32_t i = 0; i < count && !file.eof; ++i) {
    // Each loop is charged before it is made, and nothing is reserved from the count, so a huge
    // count alone takes no memory.
    if ((memoryBudget -= sizeof(CEvaluatableLoop)) < 0) {
      MarkDamaged(file);
      return;
    }
    CEvaluatableLoop loop;
    loop.Read(file, memoryBudget);
    // A loop whose reading broke off is still added, with the segments it had received.
    loops_.push_back(std::move(loop));
  }
}

void CEvaluatableLoopList::Write(DLBinaryOutFile& file) const {
  WriteInt32(file, static_cast<int32_t>(loops_.size()));
  for (const CEvaluatableLoop& loop : loops_) loop.Write(file);
}

int32_t CEvaluatableLoopList::GetRecordSize() const {
  int32_t size = 4;
  for (const auto& loop : loops_) size += loop.GetRecordSize();
  return size;
}

}  // namespace OXU
