/*
 * Implements what drawables and by-reference property sets share, plus two rectangle helpers. A
 * property set gets its handle from Initialize or Read, and AddToPage looks it up in the page's
 * property table. Comparison and colour collection then work on the definition found, while Write
 * stores the handle alone. A definition must be in the table before a reference to it is added, or
 * set through SetDefinition.
 */
#include "displaylist/elements/ZODElementBases.h"

#include <cstring>

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODPropTable.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

void ZODElementDrawable::TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) {
  inside = rect.ContainsRect(extents_, 0.0f);
  // With extents from x 10 to 20 and a rect ending at x 10, 10 >= 10 makes them disjoint. Both
  // flags stay false on a partial overlap.
  disjoint = extents_.minX >= rect.maxX || rect.minX >= extents_.maxX ||
             extents_.minY >= rect.maxY || rect.minY >= extents_.maxY;
}

bool ZODElementDrawable::GetExtents(DLRect& extents, const DLMatrix* matrix) {
  extents = extents_;
  if (matrix) extents.Transform(*matrix);
  return true;
}

void ZODElementDrawable::AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix,
                                           const ZODElement*) {
  AddCornersToTop(stack, extents_, matrix);
}

void AddCornersToTop(std::vector<DLRect>& stack, const DLRect& extents, const DLMatrix* matrix) {
  if (stack.empty()) return;
  DLRect& top = stack.back();
  const DLPoint corners[4] = {{extents.minX, extents.minY},
                              {extents.maxX, extents.minY},
                              {extents.maxX, extents.maxY},
                              {extents.minX, extents.maxY}};
  // All four corners are needed, since a rotation can make any of them the outermost. For (0, 0)
  // to (2, 1) turned by 45 degrees, the x range comes from (2, 0) and (0, 1), not from the ends of
  // that diagonal.
  for (int i = 0; i < 4; ++i) {
    const DLPoint p = matrix ? matrix->TransformPoint(corners[i]) : corners[i];
    // Zero width marks the top as empty. The test on i matters because the top is a single point
    // after the first corner, and the second corner would otherwise replace it.
    if (i == 0 && top.GetWidth() == 0.0f) {
      top = DLRect(p);
    } else {
      top.AddPoint(p);
    }
  }
}

bool ZODPropSetByRef::IsDefaultValue() const {
  const uint32_t code = GetTypeCode();
  return (code == TypeCode::kSetLayer || code == TypeCode::kLinestyle) && handle_ == -1;
}

void ZODPropSetByRef::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  // The record must begin with the 4-byte handle; memcpy reads it whatever the record's alignment.
  std::memcpy(&handle_, record, sizeof(handle_));
}

void ZODPropSetByRef::Read(CDLIOIn& in, int32_t, ZODPageContext*) { in.ReadValue(handle_); }

void ZODPropSetByRef::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(handle_);
}

void ZODPropSetByRef::Dump(ZODDumpList& dump) const {
  switch (GetTypeCode()) {
    case TypeCode::kSetLayer: dump.AddTitle(u"Set Layer"); break;
    case TypeCode::kLinestyle: dump.AddTitle(u"Set Linestyle"); break;
    case TypeCode::kBrush: dump.AddTitle(u"Set Brush"); break;
    default: dump.AddTitle(u"Set Pen From Brush"); break;
  }
  dump.AddField(u"Handle", static_cast<int>(handle_));
}

bool ZODPropSetByRef::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto* ref = static_cast<const ZODPropSetByRef*>(other);
  // Handles 3 and 8 compare equal here if their definitions do.
  if (definition_ && ref->definition_) return definition_->IsEqual(ref->definition_);
  return ref->handle_ == handle_ && ref->definition_ == definition_;
}

bool ZODPropSetByRef::AddToPage(ZODPageContext* page) {
  // A negative handle names nothing, so the lookup is skipped and definition_ stays as it was.
  if (page && handle_ >= 0) definition_ = page->GetPropTable().FindByHandle(handle_);
  return ZODElement::AddToPage(page);
}

bool ZODPropSetByRef::CollectColors(ZODColorSet& colors) {
  return definition_ ? definition_->CollectColors(colors) : false;
}

int ZODPropSetByRef::ComputeRecordSize(const CDLIOSizes& sizes) {
  // The payload counted here must match the one handle that Write puts out.
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfValue(4));
}

bool IsAxisAlignedRectangle(const DLPoint* points, int count, DLRect& rect) {
  if (!points || count < 3) return false;
  // The rectangle grows from the first point. For (0, 0), (4, 0), (4, 3), (0, 3) the second point
  // sets maxX to 4, the third sets maxY to 3, and the fourth must fall on a corner.
  DLRect found(points[0]);
  for (int i = 1; i < count; ++i) {
    const DLPoint& p = points[i];
    const DLPoint& previous = points[i - 1];
    if (p.x != previous.x && p.y != previous.y) return false;
    const bool noWidth = found.minX == found.maxX;
    const bool noHeight = found.minY == found.maxY;
    const bool onRow = p.y == found.minY || p.y == found.maxY;
    const bool onColumn = p.x == found.minX || p.x == found.maxX;
    // Each axis is widened just once, while it still has no extent. A midpoint such as (2, 0)
    // before (4, 0) fixes maxX at 2, so (4, 0) is then rejected.
    if (noWidth && onRow && p.x != found.minX) {
      if (p.x < found.minX) found.minX = p.x; else found.maxX = p.x;
    } else if (noHeight && onColumn && p.y != found.minY) {
      if (p.y < found.minY) found.minY = p.y; else found.maxY = p.y;
    } else {
      const bool cornerX = NearlyEqual(p.x, found.minX) || NearlyEqual(p.x, found.maxX);
      const bool cornerY = NearlyEqual(p.y, found.minY) || NearlyEqual(p.y, found.maxY);
      if (!cornerX || !cornerY) return false;
    }
  }
  // The closing edge back to the first point must be horizontal or vertical too; a repeated first
  // point at the end passes.
  const DLPoint& last = points[count - 1];
  if (last.x != points[0].x && last.y != points[0].y) return false;
  rect = found;
  return true;
}

}  // namespace OXU
