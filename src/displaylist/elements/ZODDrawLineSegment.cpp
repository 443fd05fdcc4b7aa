/*
 * Stores a line as two points and derives its extents from them. Initialize transforms the
 * loader's points and Read takes them from the stream; both then call TakeExtents, which needs the
 * final points and the page's pen state. The record holds the points alone, so the extents are
 * rebuilt on each load. Drawing, snapping and the visibility test work from the two points rather
 * than from the extents.
 */
#include "displaylist/elements/ZODDrawLineSegment.h"

#include <cmath>

#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODLineDrawing.h"
#include "displaylist/elements/ZODSnapSearch.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kSquareCap = 1;

}  // namespace

// True proves that the segment misses the rectangle; false proves nothing. For a rectangle from 0
// to 10, the line from (-6, 5) to (5, -6) passes outside the corner, yet no single side has both
// ends beyond it. The comparisons are strict, so a point on the edge is not beyond it.
bool BothBeyondOneSide(const DLRect& rect, const DLPoint& a, const DLPoint& b) {
  return (a.x < rect.minX && b.x < rect.minX) || (a.x > rect.maxX && b.x > rect.maxX) ||
         (a.y < rect.minY && b.y < rect.minY) || (a.y > rect.maxY && b.y > rect.maxY);
}

ZODDrawLineSegment::ZODDrawLineSegment() : ZODElementDrawable(TypeCode::kLineSegment) {}

void ZODDrawLineSegment::SetPoints(const DLPoint& start, const DLPoint& end) {
  start_ = start;
  end_ = end;
  extents_ = BoundsOf({start_, end_});
}

// The stroke reaches half the pen width beside the line, and a square cap as far again beyond
// its ends, so the box grows on every side (by the half-diagonal for square caps) whatever the
// line's direction.
void ZODDrawLineSegment::TakeExtents(ZODPageContext* page) {
  // The plain box is set first, so that the early return for a zero width still leaves valid
  // extents.
  extents_ = BoundsOf({start_, end_});
  const float width = WorldSpacePenWidth(page);
  if (width <= 0.0f) return;
  const float half = width / 2.0f;
  // A width of 2 gives a half of 1: the box grows by 1, or by about 1.41 with square caps.
  Widen(extents_, LoadingStartCapStyle(page) == kSquareCap ? half * std::sqrt(2.0f) : half);
}

void ZODDrawLineSegment::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) {
  const auto& insert = *static_cast<const DLInsertLineSegment*>(record);
  start_ = matrix.TransformPoint(insert.start);
  end_ = matrix.TransformPoint(insert.end);
  TakeExtents(page);
}

void ZODDrawLineSegment::Read(CDLIOIn& in, int32_t, ZODPageContext* page) {
  in.ReadPoint(start_);
  in.ReadPoint(end_);
  TakeExtents(page);
}

void ZODDrawLineSegment::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WritePoint(start_);
  out.WritePoint(end_);
}

void ZODDrawLineSegment::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw Line");
  dump.AddField(u"Start Point", start_);
  dump.AddField(u"End Point", end_);
}

bool ZODDrawLineSegment::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto* line = static_cast<const ZODDrawLineSegment*>(other);
  return SamePoints({start_, end_}, {line->start_, line->end_});
}

int ZODDrawLineSegment::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + 2 * sizes.SizeOfPoint());
}

void ZODDrawLineSegment::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!ShouldDraw(renderer, nullptr, &start_, &end_)) return;
  DLPoint start = start_;
  DLPoint end = end_;
  // Each end gets the stored opposite point as its neighbour, not the local copy, so adjusting the
  // first end cannot change the direction used for the second.
  DrawLineEnds(renderer, start, end_, end, start_);
  renderer.DrawLineSegment(&start, &end, nullptr);
}

bool ZODDrawLineSegment::HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search,
                                 int& snapKind) {
  // One end must lie in the search rectangle before the mid point counts as a candidate.
  if (!search.ContainsPoint(start_) && !search.ContainsPoint(end_)) return false;
  ZODSnapSearch snap(query, tolerance, snapKind);
  snap.Offer(start_);
  snap.Offer(end_);
  snap.OfferMidPoint(start_, end_);
  return snap.Found();
}

void ZODDrawLineSegment::TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) {
  // A rectangle is convex, so two contained ends mean the whole line is contained. A line from (5,
  // 5) to (20, 5) against a rectangle from 0 to 10 is neither inside nor disjoint.
  inside = rect.ContainsPoint(start_) && rect.ContainsPoint(end_);
  disjoint = BothBeyondOneSide(rect, start_, end_);
}

}  // namespace OXU
