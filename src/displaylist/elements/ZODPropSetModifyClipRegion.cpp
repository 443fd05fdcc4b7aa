/*
 * Keeps a clip operation with its outline, and the outline's bounds beside it so that extents
 * queries need not walk the points. Initialize transforms the loader's points before they are
 * stored, while Read takes points as the page file has them; both fill the same three fields.
 * Drawing renderers receive the operation and the outline together. The clip queries work on the
 * stored points, so a caller with a further transform must apply it itself.
 */
#include "displaylist/elements/ZODPropSetModifyClipRegion.h"

#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CPointList.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

const char16_t* OperationName(int32_t operation) {
  // Indexed by the operation number, so the order must follow the Operation enum and the bound
  // below must equal the number of names. The range test matters because a page file can supply
  // any byte from 0 to 255.
  static const char16_t* const kNames[] = {u"SET", u"CLEAR", u"AND", u"OR", u"XOR", u"DIFF"};
  return operation >= 0 && operation < 6 ? kNames[operation] : u"UNKNOWN";
}

// Wraps each point in a list of one to reuse the tolerance of SamePoints.
bool SameWithinTolerance(const DLPoint& a, const DLPoint& b) { return SamePoints({a}, {b}); }

}  // namespace

ZODPropSetModifyClipRegion::ZODPropSetModifyClipRegion() : ZODPropSetByValue(TypeCode::kModifyClipRegion) {}

void ZODPropSetModifyClipRegion::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertModifyClipRegion*>(record);
  operation_ = insert.operation;
  points_ = TransformedPoints(insert.points, insert.count, matrix);
  // Taken from the transformed points, so the bounds and the outline share one coordinate space.
  extents_ = BoundsOf(points_);
}

void ZODPropSetModifyClipRegion::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  // The file holds the operation in one byte, which is widened after reading. The order of
  // operation, count and points must match Write.
  uint8_t operation = 0;
  in.ReadValue(operation);
  operation_ = operation;
  int32_t count = 0;
  in.ReadValue(count);
  ReadPointArray(in, count, points_, &extents_);
}

void ZODPropSetModifyClipRegion::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(static_cast<uint8_t>(operation_));
  out.WriteValue(static_cast<int32_t>(points_.size()));
  WritePointArray(out, points_);
}

void ZODPropSetModifyClipRegion::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Modify Clip Region");
  dump.AddField(u"Operation", DLString(OperationName(operation_)));
  dump.AddField(u"Count", static_cast<int>(points_.size()));
  for (const DLPoint& p : points_) dump.AddField(u"Point", p);
}

int ZODPropSetModifyClipRegion::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 8 * static_cast<int>(points_.size());
}

bool ZODPropSetModifyClipRegion::IsEqual(const ZODElement* other) const {
  // The cast below relies on this test having turned away records of another type.
  if (!ZODElement::IsEqual(other)) return false;
  const auto& clip = *static_cast<const ZODPropSetModifyClipRegion*>(other);
  return clip.operation_ == operation_ && SamePoints(clip.points_, points_);
}

// Adds up the parts Write puts out: header, one-byte operation, four-byte count and points. The
// two must change together.
int ZODPropSetModifyClipRegion::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfValue(1) + sizes.SizeOfValue(4) +
                         static_cast<int>(points_.size()) * sizes.SizeOfPoint());
}

void ZODPropSetModifyClipRegion::Render(ZODRenderer& renderer, const ZODElement*) {
  if (renderer.IsDrawingEnabled())
    renderer.ModifyClipRegion(operation_, static_cast<int>(points_.size()), points_.data());
}

bool ZODPropSetModifyClipRegion::GetExtents(DLRect& extents, const DLMatrix* matrix) {
  extents = extents_;
  if (matrix) extents.Transform(*matrix);
  return true;
}

void ZODPropSetModifyClipRegion::AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix,
                                                   const ZODElement*) {
  AddCornersToTop(stack, extents_, matrix);
}

void ZODPropSetModifyClipRegion::SetClipOperation(int operation) {
  operation_ = operation;
  if (operation != kClear) return;
  points_.clear();
  // The stored size still counted the points just removed.
  StoreRecordSize(0);
}

bool ZODPropSetModifyClipRegion::GetClipPolygon(CPointList& points) {
  // One point or none encloses nothing. Otherwise the points are appended, and whatever the
  // caller's list already holds stays.
  if (points_.size() <= 1) return false;
  for (const DLPoint& p : points_) points.AddPoint(p);
  return true;
}

bool ZODPropSetModifyClipRegion::GetClipRectangle(DLRect& rect) {
  const size_t count = points_.size();
  // A fifth point is accepted only when it repeats the first within tolerance.
  if (count != 4 && !(count == 5 && SameWithinTolerance(points_[4], points_[0]))) return false;
  for (size_t i = 0; i < 4; ++i) {
    const DLPoint& a = points_[i];
    const DLPoint& b = points_[(i + 1) % 4];
    // Each edge must keep x or y exactly; the modulo adds the edge from point 3 back to 0. The
    // outline (0,0), (4,0), (4,2), (0,2) passes, but moving the second point to (4,1) fails at the
    // first edge.
    if (a.x != b.x && a.y != b.y) return false;
  }
  rect = BoundsOf({points_[0], points_[1], points_[2], points_[3]});
  return true;
}

bool ZODPropSetModifyClipRegion::IsClipInsideRect(const DLRect& rect) {
  // Without this test an empty outline would pass the loop and count as inside.
  if (points_.empty()) return false;
  for (const DLPoint& p : points_)
    if (!rect.ContainsPoint(p)) return false;
  return true;
}

}  // namespace OXU
