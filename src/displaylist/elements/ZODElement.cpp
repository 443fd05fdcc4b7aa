/*
 * Supplies the fallback behaviour of display-list records, so that a class overrides just the
 * operations that concern it. Most fallbacks do nothing or answer false or zero, leaving reference
 * arguments as they were. The ones with an effect append the element to the page's current group
 * and compute and store the size of a record without payload.
 */
#include "displaylist/elements/ZODElement.h"

#include <atomic>

#include "displaylist/elements/ZODElementGroup.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

// The atomic increment gives threads distinct numbers. The first is 1, and 0 comes up only if the
// 32-bit counter wraps.
uint32_t ZODElement::NextIdentity() {
  static std::atomic<uint32_t> counter{0};
  return ++counter;
}

void ZODElement::Dump(ZODDumpList&) const {}

void ZODElement::ReportTableHandle(void*, int32_t) const {}

// Compares type codes only. Overrides call this first, because it also rejects null before they
// cast the other element to their own class.
bool ZODElement::IsEqual(const ZODElement* other) const {
  return other != nullptr && other->typeCode_ == typeCode_;
}

bool ZODElement::IsLessThan(const ZODElement*) const { return false; }

bool ZODElement::IsGreaterThan(const ZODElement*) const { return true; }

bool ZODElement::AddToPage(ZODPageContext* page) {
  // The group deletes its elements, so ownership passes to it here. With a null page nothing is
  // appended and the caller still holds the element.
  if (page) page->GetCurrentGroup().Append(this);
  return false;
}

bool ZODElement::IsPropertySet() const { return TypeCode::IsPropertySet(typeCode_); }

int ZODElement::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes));
}

// ComputeContentSize of a group reuses any positive stored size, so a changed element needs this
// call to have its size worked out again.
int ZODElement::RecomputeRecordSize(const CDLIOSizes& sizes) {
  recordSize_ = 0;
  return ComputeRecordSize(sizes);
}

void ZODElement::Render(ZODRenderer&, const ZODElement*) {}

int ZODElement::HighlightTextRange(ZODRenderer&, const DLMatrix*, int& runningIndex, int, int) {
  // The count of characters passed so far is returned unadvanced, which keeps the numbering of
  // later text elements intact.
  return runningIndex;
}

bool ZODElement::FindCharacterAt(const DLPoint&, DLPoint&, int&) { return false; }

bool ZODElement::IsWithinVerticalSpan(const DLPoint&, const DLPoint&, int&) { return false; }

void ZODElement::AppendText(DLString&) {}

bool ZODElement::HasTransparency() { return false; }

int ZODElement::CollectTextRangeOutline(CPointList&, const DLMatrix*, int&, int, int) { return 0; }

void ZODElement::EraseTextRange(int&, int, int) {}

void ZODElement::FindTextInRectangle(const DLRect&, int&, std::vector<int>&, std::vector<int>&) {}

void ZODElement::FindTextInPolygon(const DLPoint*, int, const DLRect&, int&, std::vector<int>&,
                                   std::vector<int>&) {}

void ZODElement::CollectTextLines(ZODPageTextLines&, const DLMatrix*) {}

void ZODElement::NumberTextElements(std::map<const ZODElement*, int>&) {}

bool ZODElement::HitTest(const DLPoint&, DLVector&, const DLRect&, int&) { return false; }

void ZODElement::AppendToTextIndex(ZODTextIndexBuilder&) {}

void ZODElement::TestVisibility(const DLRect&, bool& inside, bool& disjoint) {
  // An element without extents of its own reports itself fully inside, never disjoint.
  inside = true;
  disjoint = false;
}

bool ZODElement::GetExtents(DLRect&, const DLMatrix*) { return false; }

bool ZODElement::GetCachedExtents(DLRect& extents, const DLMatrix* matrix) {
  // The call is virtual, so a class that overrides only GetExtents answers here too.
  return GetExtents(extents, matrix);
}

void ZODElement::AccumulateExtents(std::vector<DLRect>&, const DLMatrix*, const ZODElement*) {}

bool ZODElement::GetClipRectangle(DLRect&) { return false; }

bool ZODElement::IsClipInsideRect(const DLRect&) { return false; }

bool ZODElement::GetClipPolygon(CPointList&) { return false; }

void ZODElement::SetClipOperation(int) {}

bool ZODElement::ResolveReferences(ZODPageContext*) { return true; }

void ZODElement::AdjustTextExtents() {}

void ZODElement::CollectHyperLinks(std::vector<DLHyperLinkEntry>&, const DLMatrix*) {}

int ZODElement::ClipOutRectangles(const DLPoint*, int, int, const DLRect&, ZODPageContext*, bool&,
                                  int, int) {
  // This value is 0, so bit 0 is clear and the caller keeps the element.
  return kClipOutUnchanged;
}

bool ZODElement::GetRasterInfo(int&, int&, int&, bool&, CRasterImage*&, DLMatrix&) {
  return false;
}

void ZODElement::BlankRaster() {}

bool ZODElement::FlipRaster(bool) { return false; }

bool ZODElement::GetRasterOutline(float*) { return false; }

bool ZODElement::CollectColors(ZODColorSet&) { return false; }

void ZODElement::SetOverWhite(bool) {}

bool ZODElement::GetOpaqueRectangle(DLRect&) { return false; }

}  // namespace OXU
