/*
 * Implements the shared base of four primitives built on one point vector, and what differs
 * between them. The base loads, stores, dumps, measures and compares the points; whether a flag
 * goes with them is settled once, by the caption given to the constructor. HitTest checks the
 * extents and then hands a snap search to the subclass through OfferSnapCandidates. Each Render
 * first asks ShouldDraw with the extents, so these have to cover the points.
 */
#include "displaylist/elements/ZODDrawPointArrays.h"

#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODLineDrawing.h"
#include "displaylist/elements/ZODSnapSearch.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

// A null flagCaption means the element has no flag. HasFlag then steers the record layout, the
// stream, the dump and the record size alike.
ZODDrawPointArray::ZODDrawPointArray(uint32_t typeCode, const char16_t* title, const char16_t* flagCaption)
    : ZODElementDrawable(typeCode), title_(title), flagCaption_(flagCaption) {}

void ZODDrawPointArray::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) {
  // The two loader records place count and points differently, so the cast has to match the kind
  // of element.
  if (HasFlag()) {
    const auto& insert = *static_cast<const DLInsertFlaggedPoints*>(record);
    flag_ = insert.flag != 0;
    points_ = TransformedPoints(insert.points, insert.count, matrix);
  } else {
    const auto& insert = *static_cast<const DLInsertPoints*>(record);
    points_ = TransformedPoints(insert.points, insert.count, matrix);
  }
  extents_ = BoundsOf(points_);
  // This comes after the flag is set, because the polygon's IsWidenedForPen answers with flag_.
  if (IsWidenedForPen()) Widen(extents_, WorldSpacePenWidth(page));
}

void ZODDrawPointArray::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  // The flag precedes the count, as in Write; reading it for an element without one would shift
  // everything after it.
  if (HasFlag()) in.ReadBool(flag_);
  int32_t count = 0;
  in.ReadValue(count);
  ReadPointArray(in, count, points_, &extents_);
}

void ZODDrawPointArray::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  if (HasFlag()) out.WriteBool(flag_);
  out.WriteValue(static_cast<int32_t>(points_.size()));
  WritePointArray(out, points_);
}

void ZODDrawPointArray::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  if (HasFlag()) dump.AddField(flagCaption_, flag_);
  dump.AddField(u"Count", GetPointCount());
  for (const DLPoint& p : points_) dump.AddField(u"Point", p);
}

int ZODDrawPointArray::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 8 * GetPointCount();
}

bool ZODDrawPointArray::IsEqual(const ZODElement* other) const {
  // The cast is reached only after the base comparison has succeeded. The flag is not compared
  // here; the polyline adds that itself.
  return ZODElement::IsEqual(other) &&
         SamePoints(points_, static_cast<const ZODDrawPointArray*>(other)->points_);
}

int ZODDrawPointArray::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + (HasFlag() ? sizes.SizeOfBool() : 0) +
                         sizes.SizeOfValue(4) + GetPointCount() * sizes.SizeOfPoint());
}

bool ZODDrawPointArray::HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search,
                                int& snapKind) {
  if (!extents_.Overlaps(search)) return false;
  ZODSnapSearch snap(query, tolerance, snapKind);
  OfferSnapCandidates(snap);
  return snap.Found();
}

void ZODDrawPointArray::OfferVerticesAndMidPoints(ZODSnapSearch& snap, bool closing) const {
  const size_t count = points_.size();
  // Three points with closing give v0, mid 0-1, v1, mid 1-2, v2, mid 2-0; without closing the last
  // mid point is left out. With no points the loop never runs, so points_[0] is not touched.
  for (size_t i = 0; i < count; ++i) {
    snap.Offer(points_[i]);
    if (i + 1 < count) snap.OfferMidPoint(points_[i], points_[i + 1]);
    else if (closing) snap.OfferMidPoint(points_[i], points_[0]);
  }
}

ZODDrawPolyLine::ZODDrawPolyLine() : ZODDrawPointArray(TypeCode::kPolyLine, u"Draw Polyline", u"Closed") {}

bool ZODDrawPolyLine::IsEqual(const ZODElement* other) const {
  return ZODDrawPointArray::IsEqual(other) && static_cast<const ZODDrawPolyLine*>(other)->flag_ == flag_;
}

// Decorated ends are drawn on a copy, so the stored points never move.
void ZODDrawPolyLine::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!ShouldDraw(renderer, &extents_)) return;
  const int count = GetPointCount();
  // Fewer than two points have no neighbour to direct an end, and front() or index count - 2 would
  // be invalid, so the points go to the renderer as they are.
  if (count < 2) {
    renderer.DrawPolyLine(points_.data(), count, flag_, nullptr);
    return;
  }
  std::vector<DLPoint> drawn = points_;
  // Neighbours are taken from points_, not from the copy. With two points each end is the other's
  // neighbour, and a moved first end must not affect the last.
  DrawLineEnds(renderer, drawn.front(), points_[1], drawn.back(), points_[count - 2]);
  renderer.DrawPolyLine(drawn.data(), count, flag_, nullptr);
}

void ZODDrawPolyLine::OfferSnapCandidates(ZODSnapSearch& snap) const { OfferVerticesAndMidPoints(snap, false); }

ZODDrawPolygon::ZODDrawPolygon() : ZODDrawPointArray(TypeCode::kPolygon, u"Draw Polygon", u"Stroke Edge") {}

void ZODDrawPolygon::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!ShouldDraw(renderer, &extents_)) return;
  renderer.DrawPolygon(points_.data(), GetPointCount(), flag_, nullptr);
}

bool ZODDrawPolygon::GetOpaqueRectangle(DLRect& rect) {
  return IsAxisAlignedRectangle(points_.data(), GetPointCount(), rect);
}

// The outline returns to its first vertex, so the closing edge offers a mid point too.
void ZODDrawPolygon::OfferSnapCandidates(ZODSnapSearch& snap) const { OfferVerticesAndMidPoints(snap, true); }

ZODDrawLineGroup::ZODDrawLineGroup() : ZODDrawPointArray(TypeCode::kLineGroup, u"Draw Line Group") {}

void ZODDrawLineGroup::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!ShouldDraw(renderer, &extents_)) return;
  renderer.DrawLineGroup(points_.data(), GetPointCount(), nullptr);
}

void ZODDrawLineGroup::SetSegment(int index, const DLPoint& start, const DLPoint& end) {
  // Both points of the pair must exist: with 6 points index 2 passes (5 < 6) and index 3 is
  // ignored (7 >= 6). Negative values are refused before the cast, which would turn them into huge
  // ones.
  if (index < 0 || 2 * static_cast<size_t>(index) + 1 >= points_.size()) return;
  points_[2 * index] = start;
  points_[2 * index + 1] = end;
  // The box only grows, so it still covers the segment that was replaced.
  extents_.AddPoint(start);
  extents_.AddPoint(end);
}

// Earlier points are discarded: 3 pairs give 6 points, and zero or a negative number empties the
// group.
void ZODDrawLineGroup::Resize(int pairs) { points_.assign(pairs > 0 ? 2 * static_cast<size_t>(pairs) : 0, DLPoint()); }

void ZODDrawLineGroup::OfferSnapCandidates(ZODSnapSearch& snap) const {
  for (size_t i = 0; i < points_.size(); ++i) {
    snap.Offer(points_[i]);
    // Only an even index starts a segment, so no mid point falls between two separate segments.
    // With 5 points the pairs 0-1 and 2-3 offer one, and point 4 offers just itself.
    if (i % 2 == 0 && i + 1 < points_.size()) snap.OfferMidPoint(points_[i], points_[i + 1]);
  }
}

ZODDrawTriStrip::ZODDrawTriStrip() : ZODDrawPointArray(TypeCode::kTriStrip, u"Draw Triangle Strip") {}

void ZODDrawTriStrip::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!ShouldDraw(renderer, &extents_)) return;
  renderer.DrawTriStrip(points_.data(), GetPointCount(), nullptr);
}

// Mid points lie between consecutive points only: a strip of four offers those of 0-1, 1-2 and
// 2-3, but not of 0-2 or 1-3.
void ZODDrawTriStrip::OfferSnapCandidates(ZODSnapSearch& snap) const { OfferVerticesAndMidPoints(snap, false); }

}  // namespace OXU
