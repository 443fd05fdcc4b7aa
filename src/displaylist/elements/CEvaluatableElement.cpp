/*
 * Holds a path as a list of loops, filled either by Initialize from a loader's memory or by Read
 * from a record stream. Both routes end by deriving the extents and the rectangle flag from the
 * loops, and later calls rely on these instead of walking the geometry again. Render uses them to
 * cull and to shorten simple clips, HitTest to reject far queries before offering snap points. The
 * clip queries share one helper that accepts nothing but a single-polyline clip. Write and
 * ComputeRecordSize must stay in step with the field order of Read.
 */
#include "displaylist/elements/CEvaluatableElement.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODSnapSearch.h"
#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatablePolyLineSegment.h"
#include "geometry/CPathifier.h"
#include "geometry/CPointList.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// An x or y step below this counts as zero when GetClipPolygon looks for slanted edges.
constexpr float kSamePoint = 1e-6f;

// Offers the snap candidates of one segment; which points qualify depends on its kind. Kinds
// without a case of their own offer just their two ends.
void OfferSegmentSnaps(const CEvaluatableSegment& segment, const DLPoint& query, ZODSnapSearch& snap) {
  DLPoint p;
  switch (segment.GetKind()) {
    case kLineSegment:
      for (float t : {0.0f, 0.5f, 1.0f}) {
        segment.Evaluate(p, t);
        snap.Offer(p);
      }
      break;
    case kPolyLineSegment: {
      const auto& polyline = static_cast<const CEvaluatablePolyLineSegment&>(segment);
      snap.OfferChain(polyline.GetPoints(), polyline.GetCount());
      break;
    }
    case kEllipticalArcSegment: {
      const auto& arc = static_cast<const CEvaluatableElipticalArcSegment&>(segment);
      // The translation terms of the arc matrix are the arc's centre, which is offered even for a
      // full ellipse.
      snap.Offer({static_cast<float>(arc.GetArcMatrix().m20()), static_cast<float>(arc.GetArcMatrix().m21())}, 2);
      const double sweep = std::fabs(double(arc.GetEndAngle()) - arc.GetStartAngle());
      // A full turn or an empty sweep has no two distinct ends, so none are offered. Angles 0 and
      // pi give a sweep of about 3.14 and offer both ends; 0 and 2 pi offer neither.
      if (std::fabs(sweep - 2.0 * std::numbers::pi) >= 1e-6 && sweep >= 1e-6) {
        for (float t : {0.0f, 1.0f}) {
          segment.Evaluate(p, t);
          snap.Offer(p);
        }
      }
      // The point of the arc found for the query is offered as well, but only when the projection
      // succeeds.
      if (arc.ProjectPoint(query, p)) snap.Offer(p);
      break;
    }
    default:
      for (float t : {0.0f, 1.0f}) {
        segment.Evaluate(p, t);
        snap.Offer(p);
      }
      break;
  }
}

}  // namespace

void ReadLoopsFromMemory(const void* data, int32_t length, CEvaluatableLoopList& loops) {
  // Null data or a length of zero or less leaves the loops as they were.
  if (!data || length <= 0) return;
  DLBinaryInFile in(u"", false);
  OXU_FILE* view = VFileOpenMemory(data, static_cast<uint32_t>(length));
  if (!view) return;
  in.handle = view;
  loops.Read(in);
  // A memory view is released alone; closing it would touch the caller's bytes.
  in.handle = nullptr;
  std::free(view);
}

void CEvaluatableElement::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw Path");
  dump.AddField(u"Filled", filled_);
  dump.AddField(u"Stroked", stroked_);
  dump.AddField(u"Clip", clip_);
  dump.AddField(u"Clip Operation", static_cast<int>(clipOperation_));
  dump.AddField(u"Extents", extents_);
  dump.AddField(u"Loops", static_cast<int>(loops_.GetLoops().size()));
  // The pairs of fields below repeat for each loop, in stored order.
  for (const CEvaluatableLoop& loop : loops_.GetLoops()) {
    dump.AddField(u"Closed", loop.IsClosed());
    dump.AddField(u"Segments", static_cast<int>(loop.GetSegments().size()));
  }
}

void CEvaluatableElement::ComputeExtents() {
  bool first = true;
  for (const CEvaluatableLoop& loop : loops_.GetLoops()) {
    DLRect box;
    loop.GetNonDegenerateExtents(box);
    // Only a box without width and without height is skipped. A horizontal line, 5 wide and 0
    // high, still counts.
    if (box.GetWidth() <= 0.0f && box.GetHeight() <= 0.0f) continue;
    if (first) {
      extents_ = box;
      first = false;
    } else {
      extents_.Union(box);
    }
  }
}

void CEvaluatableElement::ComputeIsRectangle() {
  // Operation 0 never sets the flag, so such a clip goes through the pathifier in Render.
  if (clipOperation_ == 0 || loops_.GetLoops().size() != 1) return;
  const CEvaluatableLoop& loop = loops_.GetLoops().front();
  if (!loop.IsClosed() || loop.GetSegments().size() != 1) return;
  const CEvaluatableSegment& segment = *loop.GetSegments().front();
  if (segment.GetKind() == kPolyLineSegment && static_cast<const CEvaluatablePolyLineSegment&>(segment).IsRectangle())
    isRectangle_ = true;
}

void CEvaluatableElement::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto* loader = static_cast<const PathLoaderRecord*>(record);
  if (!loader) return;
  ReadLoopsFromMemory(loader->loops, loader->length, loops_);
  // The loops are transformed before they are measured, so the extents are in the transformed
  // space too.
  loops_.Transform(matrix);
  ComputeExtents();
  filled_ = loader->filled != 0;
  stroked_ = loader->stroked != 0;
  clip_ = loader->clip != 0;
  clipOperation_ = loader->clipOperation;
  // Runs last because it reads clipOperation_ as well as the loops.
  ComputeIsRectangle();
}

void CEvaluatableElement::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadBool(filled_);
  in.ReadBool(stroked_);
  in.ReadBool(clip_);
  uint8_t operation = 0;
  in.ReadValue(operation);
  clipOperation_ = operation;
  // A stream that failed on the flags leaves loops and extents untouched.
  if (in.IsBad()) return;
  // The list bypasses the stream's value encoding: little-endian in every stream format. Its
  // loops and segments are charged to the page's point budget by the memory they take (each
  // costs more than the few bytes that announce it, an arc many points' worth), its points as
  // the 8 bytes each takes.
  DLBinaryInFile& file = in.GetFile();
  const int64_t before = file.bytesRead;
  const int64_t pointsLeft = in.GetPointsLeft();
  constexpr int64_t kPointBytes = sizeof(DLPoint);
  // Turns the points left into bytes: 1000 points allow 8000 bytes. The division tests for
  // overflow beforehand, and a budget too large to multiply becomes INT64_MAX.
  const int64_t memoryLeft = pointsLeft > INT64_MAX / kPointBytes ? INT64_MAX : pointsLeft * kPointBytes;
  int64_t memory = memoryLeft;
  // Read lowers memory by what the loops take; a negative rest means that the budget ran out.
  loops_.Read(file, memory);
  const int64_t bytes = file.bytesRead - before;
  // The loop list was read past the stream's own counting, so its byte count is reported here.
  in.NoteDirectRead(static_cast<int>(bytes));
  const int64_t memoryUsed = memoryLeft - memory;
  // A spent budget is a page over its point limit, however few points arrived.
  const int64_t charge =
      memory < 0 ? pointsLeft + 1 : (memoryUsed + kPointBytes - 1) / kPointBytes + bytes / CDLIOSizes::SizeOfPoint();
  if (!in.IsBad()) in.ChargePoints(charge);
  ComputeExtents();
  ComputeIsRectangle();
}

void CEvaluatableElement::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteBool(filled_);
  out.WriteBool(stroked_);
  out.WriteBool(clip_);
  out.WriteValue(static_cast<uint8_t>(clipOperation_));
  DLBinaryOutFile& file = out.GetFile();
  const int64_t before = file.bytesWritten;
  loops_.Write(file);
  // The loops go straight to the file, so the stream has to be told how many bytes they added.
  out.NoteDirectWrite(static_cast<int>(file.bytesWritten - before));
}

int CEvaluatableElement::ComputeRecordSize(const CDLIOSizes& sizes) {
  // Counts what Write puts out: the header, three flags, one byte for the clip operation and the
  // loops.
  return StoreRecordSize(RecordHeaderSize(sizes) + 3 * sizes.SizeOfBool() + sizes.SizeOfValue(1) +
                         loops_.GetRecordSize());
}

bool CEvaluatableElement::IsEqual(const ZODElement* other) const {
  // The base comparison comes first because the cast below takes the other element to be of this
  // class.
  if (!ZODElement::IsEqual(other)) return false;
  const auto& path = *static_cast<const CEvaluatableElement*>(other);
  return path.filled_ == filled_ && path.stroked_ == stroked_ && path.clip_ == clip_ &&
         path.extents_.IsEqual(extents_);
}

void CEvaluatableElement::Render(ZODRenderer& renderer, const ZODElement*) {
  CPathifier* pathifier = renderer.GetPathifier();
  if (!pathifier) return;
  // A clip path is never culled: even outside the view it changes what later elements may draw.
  if (!clip_ && renderer.IsCulled(&extents_, nullptr, nullptr, true)) return;
  // Must precede the rectangle test, since isRectangle_ can still be set from before
  // SetClipOperation switched the path to clear.
  if (clip_ && clipOperation_ == kClipClear) {
    renderer.ModifyClipRegion(kClipClear, 0, nullptr);
    return;
  }
  // For a rectangle the extents are the shape itself, so their corners replace the loops.
  if (clip_ && isRectangle_) {
    const DLPoint corners[4] = {
        {extents_.minX, extents_.minY}, {extents_.maxX, extents_.minY}, {extents_.maxX, extents_.maxY},
        {extents_.minX, extents_.maxY}};
    renderer.ModifyClipRegion(clipOperation_, 4, corners);
    return;
  }
  pathifier->BeginPath(nullptr, clip_);
  const float tolerance = renderer.GetCurveTolerance(&extents_);
  // A single loop was already covered by the cull test on the whole path. Clip loops are all kept,
  // because each of them shapes the region.
  const bool cullLoops = loops_.GetLoops().size() >= 2 && !clip_;
  for (const CEvaluatableLoop& loop : loops_.GetLoops()) {
    if (cullLoops) {
      DLRect box;
      loop.GetExtents(box);
      if (renderer.IsCulled(&box, nullptr, nullptr, true)) continue;
    }
    loop.Emit(*pathifier, tolerance);
    // A clip outline bounds an area, so its figures are closed even when the loop is open.
    pathifier->EndFigure(clip_ || loop.IsClosed());
  }
  pathifier->EndPath(filled_, stroked_, clip_, static_cast<ClipOperation>(clipOperation_));
}

bool CEvaluatableElement::HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) {
  // Narrows from the whole path to each loop, so that segments are evaluated only where a loop's
  // box meets the search area.
  if (!extents_.Overlaps(search)) return false;
  ZODSnapSearch snap(query, tolerance, snapKind);
  for (const CEvaluatableLoop& loop : loops_.GetLoops()) {
    DLRect box;
    loop.GetExtents(box);
    if (!box.Overlaps(search)) continue;
    for (const auto& segment : loop.GetSegments()) OfferSegmentSnaps(*segment, query, snap);
  }
  return snap.Found();
}

void CEvaluatableElement::SetClipOperation(int operation) {
  clipOperation_ = operation;
  if (operation == kClipClear) loops_.GetLoops().clear();
}

const CEvaluatablePolyLineSegment* CEvaluatableElement::GetSingleClipPolyline() const {
  if (!clip_ || loops_.GetLoops().size() != 1) return nullptr;
  const CEvaluatableLoop& loop = loops_.GetLoops().front();
  if (loop.GetSegments().size() != 1 || loop.GetSegments().front()->GetKind() != kPolyLineSegment) return nullptr;
  return static_cast<const CEvaluatablePolyLineSegment*>(loop.GetSegments().front().get());
}

bool CEvaluatableElement::GetClipRectangle(DLRect& rect) {
  const CEvaluatablePolyLineSegment* polyline = GetSingleClipPolyline();
  if (!polyline) return false;
  const DLPoint* p = polyline->GetPoints();
  const int32_t count = polyline->GetCount();
  // Accepts four corners, or five when the last repeats the first.
  if (count != 4 && !(count == 5 && p[4].IsEqual(p[0]))) return false;
  for (int i = 0; i < 4; ++i) {
    const DLPoint& a = p[i];
    // The modulo makes the fourth edge run from p[3] back to p[0].
    const DLPoint& b = p[(i + 1) % 4];
    // An edge that changes both x and y is slanted. The comparison is exact, without tolerance.
    if (a.x != b.x && a.y != b.y) return false;
  }
  rect = DLRect(p[0]);
  for (int i = 1; i < 4; ++i) rect.AddPoint(p[i]);
  return true;
}

bool CEvaluatableElement::IsClipInsideRect(const DLRect& rect) {
  const CEvaluatablePolyLineSegment* polyline = GetSingleClipPolyline();
  // Without the count test an empty polyline would pass, as no point could fail.
  if (!polyline || polyline->GetCount() == 0) return false;
  // Testing the vertices is enough: a rectangle is convex, so an edge between two inside points
  // stays inside.
  for (int32_t i = 0; i < polyline->GetCount(); ++i)
    if (!rect.ContainsPoint(polyline->GetPoints()[i])) return false;
  return true;
}

bool CEvaluatableElement::GetClipPolygon(CPointList& points) {
  const CEvaluatablePolyLineSegment* polyline = GetSingleClipPolyline();
  if (!polyline) return false;
  const DLPoint* p = polyline->GetPoints();
  for (int32_t i = 0; i < polyline->GetCount(); ++i) {
    // Rejects a step that moves in both directions: (0.5, 0) passes, (0.5, 0.5) does not. On
    // failure the list already holds the points before that step.
    if (i > 0 && std::fabs(p[i].x - p[i - 1].x) >= kSamePoint && std::fabs(p[i].y - p[i - 1].y) >= kSamePoint)
      return false;
    points.AddPoint(p[i]);
  }
  return true;
}

bool CEvaluatableElement::GetOpaqueRectangle(DLRect& rect) {
  if (!filled_ || clip_ || loops_.GetLoops().size() != 1) return false;
  const CEvaluatableLoop& loop = loops_.GetLoops().front();
  if (loop.GetSegments().empty()) return false;
  // A joint shared by consecutive segments counts once, so that four lines make a rectangle.
  std::vector<DLPoint> points;
  // Four lines around a 4 by 3 rectangle give eight end points, kept as (0,0), (4,0), (4,3),
  // (0,3), (0,0). The last stays because it is compared with its predecessor, not with the first.
  auto collect = [&points](const DLPoint& p) {
    if (points.empty() || !points.back().IsEqual(p)) points.push_back(p);
  };
  for (const auto& segment : loop.GetSegments()) {
    if (segment->GetKind() == kLineSegment) {
      DLPoint start;
      DLPoint end;
      static_cast<const CEvaluatableLineSegment&>(*segment).GetEndPoints(start, end);
      collect(start);
      collect(end);
    } else if (segment->GetKind() == kPolyLineSegment) {
      const auto& polyline = static_cast<const CEvaluatablePolyLineSegment&>(*segment);
      for (int32_t i = 0; i < polyline.GetCount(); ++i) collect(polyline.GetPoints()[i]);
    } else {
      return false;
    }
    // Four corners and a closing point make five; more cannot be a plain rectangle, so long
    // outlines stop early.
    if (points.size() > 5) return false;
  }
  if (points.size() < 3) return false;
  return IsAxisAlignedRectangle(points.data(), static_cast<int>(points.size()), rect);
}

}  // namespace OXU
