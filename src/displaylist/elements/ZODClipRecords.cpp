/*
 * Stores, compares, dumps and applies records that hold a single flag. The base class does
 * everything except the effect itself: Render calls the virtual Apply, which each derived class
 * maps to a pair of opposite renderer calls. Read, Write and ComputeRecordSize must agree on one
 * bool after the record header.
 */
#include "displaylist/elements/ZODClipRecords.h"

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

// Only the pointer to the title is kept, so the text must outlive the element; both derived
// classes pass string literals.
ZODPropSetClipFlag::ZODPropSetClipFlag(uint32_t typeCode, const char16_t* title)
    : ZODPropSetByValue(typeCode), title_(title) {}

// The loader passes the flag as a 32-bit value.
void ZODPropSetClipFlag::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  flag_ = *static_cast<const int32_t*>(record) != 0;
}

void ZODPropSetClipFlag::Read(CDLIOIn& in, int32_t, ZODPageContext*) { in.ReadBool(flag_); }

void ZODPropSetClipFlag::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteBool(flag_);
}

void ZODPropSetClipFlag::Dump(ZODDumpList& dump) const {
  dump.AddTitle(title_);
  dump.AddField(u"Value", flag_);
}

bool ZODPropSetClipFlag::IsEqual(const ZODElement* other) const {
  // The cast relies on the base comparison turning away elements of other types.
  return ZODElement::IsEqual(other) &&
         static_cast<const ZODPropSetClipFlag*>(other)->flag_ == flag_;
}

int ZODPropSetClipFlag::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfBool());
}

void ZODPropSetClipFlag::Render(ZODRenderer& renderer, const ZODElement*) {
  // A record met while drawing is disabled leaves the renderer's clip state alone.
  if (renderer.IsDrawingEnabled()) Apply(renderer);
}

ZODPropSetPushPopClipRegion::ZODPropSetPushPopClipRegion()
    : ZODPropSetClipFlag(TypeCode::kPushPopClipRegion, u"Set Push Pop Clip Region") {}

void ZODPropSetPushPopClipRegion::Apply(ZODRenderer& renderer) const {
  if (IsPush()) renderer.PushClipRegion();
  else renderer.PopClipRegion();
}

ZODPropSetGlobalClipRegion::ZODPropSetGlobalClipRegion()
    : ZODPropSetClipFlag(TypeCode::kGlobalClipRegion, u"Set Global Clip Region") {}

void ZODPropSetGlobalClipRegion::Apply(ZODRenderer& renderer) const {
  if (GetFlag()) renderer.SaveGlobalClip();
  else renderer.ReleaseGlobalClip();
}

}  // namespace OXU
