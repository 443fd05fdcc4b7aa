/*
 * Implements two elements that carry their own colour and size: a single point, and a run between
 * two ends. Both transform positions and size when loaded from a record, read them back unchanged
 * from the stream, and then derive their extents. The point treats itself as a square around its
 * position, worked out anew by Square whenever drawing, visibility or measuring needs it. The run
 * is tested by its two ends, and shares BothBeyondOneSide with the line segment.
 */
#include "displaylist/elements/ZODDrawPointRun.h"

#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODLineDrawing.h"
#include "displaylist/elements/ZODSnapSearch.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

ZODDrawPoint::ZODDrawPoint() : ZODElementDrawable(TypeCode::kPoint) {}

// The size is the full side length: size 4 at (10, 10) spans 8 to 12 on both axes. Since the
// result follows position_ and size_, both must be set before it is called.
DLRect ZODDrawPoint::Square() const {
  const float half = size_ / 2.0f;
  return DLRect::FromBounds(position_.x - half, position_.y - half, position_.x + half, position_.y + half);
}

// The stored extents follow the square, so that measuring a page never adds its origin.
void ZODDrawPoint::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertPoint*>(record);
  position_ = matrix.TransformPoint(insert.position);
  color_ = DLColor(insert.color[0], insert.color[1], insert.color[2]);
  // The size is a length in the record's space, so it goes through the matrix like the position;
  // otherwise a scaled drawing would keep unscaled dots.
  size_ = matrix.TransformLength(insert.size);
  kind_ = insert.kind;
  extents_ = Square();
}

void ZODDrawPoint::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadPoint(position_);
  in.ReadColor(color_);
  in.ReadValue(size_);
  // The kind takes one byte in the stream and is widened into the member, as Write narrows it.
  uint8_t kind = 0;
  in.ReadValue(kind);
  kind_ = kind;
  // The extents are not part of the record, so they are derived once position and size have been
  // read.
  extents_ = Square();
}

void ZODDrawPoint::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WritePoint(position_);
  out.WriteColor(color_);
  out.WriteValue(size_);
  out.WriteValue(static_cast<uint8_t>(kind_));
}

void ZODDrawPoint::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw Point");
  dump.AddField(u"Position", position_);
  dump.AddField(u"Color", color_);
  dump.AddField(u"Size", size_);
  // Only kind 0 has a name in the dump; other kinds appear as their number.
  if (kind_ == 0) dump.AddField(u"Kind", DLString(u"PIXEL"));
  else dump.AddField(u"Kind", static_cast<int>(kind_));
}

bool ZODDrawPoint::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto* point = static_cast<const ZODDrawPoint*>(other);
  // Kind, colour and size must match exactly, while the positions go through SamePoints.
  return point->kind_ == kind_ && SamePoints({position_}, {point->position_}) &&
         point->color_ == color_ && point->size_ == size_;
}

int ZODDrawPoint::ComputeRecordSize(const CDLIOSizes& sizes) {
  // Position, colour, four bytes of size and one byte of kind, the same fields Write puts out; a
  // change to one needs the same change in the other and in Read.
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfPoint() + sizes.SizeOfColor() +
                         sizes.SizeOfValue(4) + sizes.SizeOfValue(1));
}

void ZODDrawPoint::Render(ZODRenderer& renderer, const ZODElement*) {
  const DLRect square = Square();
  if (!ShouldDraw(renderer, &square)) return;
  renderer.DrawPoint(&position_, &color_, size_, kind_, nullptr);
}

bool ZODDrawPoint::HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) {
  // The position itself has to lie in the search rectangle; a square that merely reaches into it
  // is not enough.
  if (!search.ContainsPoint(position_)) return false;
  ZODSnapSearch snap(query, tolerance, snapKind);
  snap.Offer(position_);
  return snap.Found();
}

void ZODDrawPoint::TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) {
  // Inside looks at the position, disjoint at the whole square. Against a rectangle from 0 to 10,
  // a point at (-1, 5) with size 4 spans x from -3 to 1, so it is neither.
  inside = rect.ContainsPoint(position_);
  const DLRect square = Square();
  // The comparisons are strict, so a square that just touches the rectangle still counts as
  // meeting it.
  disjoint = square.maxX < rect.minX || square.minX > rect.maxX || square.maxY < rect.minY ||
             square.minY > rect.maxY;
}

bool ZODDrawPoint::GetExtents(DLRect& extents, const DLMatrix* matrix) {
  extents = Square();
  if (!matrix) return true;
  // BoundsOf sorts the two transformed corners again, so a mirroring matrix still yields a proper
  // box: x from 8 to 12 scaled by -1 becomes -12 to -8.
  extents = BoundsOf({matrix->TransformPoint(DLPoint(extents.minX, extents.minY)),
                      matrix->TransformPoint(DLPoint(extents.maxX, extents.maxY))});
  return true;
}

bool ZODDrawPoint::CollectColors(ZODColorSet& colors) {
  colors.insert(color_);
  // False tells the caller that the colour was added and collecting can go on; an element with too
  // many colours answers true instead.
  return false;
}

ZODDrawRun::ZODDrawRun() : ZODElementDrawable(TypeCode::kRun) {}

// The stored extents are the box of the two ends, so that measuring a page never adds its
// origin.
void ZODDrawRun::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertRun*>(record);
  start_ = matrix.TransformPoint(insert.start);
  end_ = matrix.TransformPoint(insert.end);
  color_ = DLColor(insert.color[0], insert.color[1], insert.color[2]);
  // Only the size is scaled here as a length; the ends are transformed as points, so they also
  // take up any shift in the matrix.
  size_ = matrix.TransformLength(insert.size);
  extents_ = BoundsOf({start_, end_});
}

void ZODDrawRun::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadPoint(start_);
  in.ReadPoint(end_);
  in.ReadColor(color_);
  in.ReadValue(size_);
  // Rebuilt from the ends just read, because Write stores no extents.
  extents_ = BoundsOf({start_, end_});
}

void ZODDrawRun::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WritePoint(start_);
  out.WritePoint(end_);
  out.WriteColor(color_);
  out.WriteValue(size_);
}

void ZODDrawRun::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw Run");
  dump.AddField(u"Start Point", start_);
  dump.AddField(u"End Point", end_);
  dump.AddField(u"Color", color_);
  dump.AddField(u"Size", size_);
}

bool ZODDrawRun::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto* run = static_cast<const ZODDrawRun*>(other);
  return SamePoints({start_, end_}, {run->start_, run->end_}) && run->color_ == color_ &&
         run->size_ == size_;
}

int ZODDrawRun::ComputeRecordSize(const CDLIOSizes& sizes) {
  // Two points, the colour and four bytes of size, in step with Write.
  return StoreRecordSize(RecordHeaderSize(sizes) + 2 * sizes.SizeOfPoint() + sizes.SizeOfColor() +
                         sizes.SizeOfValue(4));
}

void ZODDrawRun::Render(ZODRenderer& renderer, const ZODElement*) {
  // No rectangle is given; the decision to draw rests on the two ends.
  if (!ShouldDraw(renderer, nullptr, &start_, &end_)) return;
  renderer.DrawRun(&start_, &end_, &color_, size_, nullptr);
}

bool ZODDrawRun::HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) {
  // A run that crosses the search rectangle with both ends outside offers nothing, and unlike the
  // line segment it has no mid point candidate.
  if (!search.ContainsPoint(start_) && !search.ContainsPoint(end_)) return false;
  ZODSnapSearch snap(query, tolerance, snapKind);
  snap.Offer(start_);
  snap.Offer(end_);
  return snap.Found();
}

void ZODDrawRun::TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) {
  // Both answers are false for a run that is partly inside, and also for one that passes a corner
  // without a single side having both ends beyond it.
  inside = rect.ContainsPoint(start_) && rect.ContainsPoint(end_);
  disjoint = BothBeyondOneSide(rect, start_, end_);
}

bool ZODDrawRun::CollectColors(ZODColorSet& colors) {
  colors.insert(color_);
  // As for the point, false means the set remains usable after this colour.
  return false;
}

}  // namespace OXU
