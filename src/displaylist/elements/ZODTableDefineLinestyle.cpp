#include "displaylist/elements/ZODTableDefineLinestyle.h"

#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODPropTable.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

ZODTableDefineLinestyle::ZODTableDefineLinestyle() : ZODElementTableEntry(TypeCode::kDefineLinestyle) {}

void ZODTableDefineLinestyle::Set(int32_t handle, const DLLinestyle& pattern) {
  handle_ = handle;
  pattern_ = pattern;
}

void ZODTableDefineLinestyle::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertLinestyle*>(record);
  handle_ = insert.handle;
  std::vector<float> dashes;
  if (insert.dashes && insert.count > 0) dashes.assign(insert.dashes, insert.dashes + insert.count);
  pattern_.SetDashes(std::move(dashes));
}

void ZODTableDefineLinestyle::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadValue(handle_);
  int32_t count = 0;
  in.ReadValue(count);
  std::vector<float> dashes;
  if (ReadCountedArray(in, count, 4, dashes, [&](float& dash) { in.ReadValue(dash); }))
    pattern_.SetDashes(std::move(dashes));
}

void ZODTableDefineLinestyle::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(handle_);
  out.WriteValue(static_cast<int32_t>(pattern_.GetCount()));
  for (float dash : pattern_.GetDashes()) out.WriteValue(dash);
}

void ZODTableDefineLinestyle::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Define Linestyle");
  dump.AddField(u"Table Handle", static_cast<int>(handle_));
  dump.AddField(u"Count", pattern_.GetCount());
  for (float dash : pattern_.GetDashes()) dump.AddField(u"Dash", dash);
}

int ZODTableDefineLinestyle::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 4 * pattern_.GetCount();
}

void ZODTableDefineLinestyle::ReportTableHandle(void* record, int32_t handle) const {
  static_cast<DLInsertLinestyle*>(record)->handle = handle;
}

bool ZODTableDefineLinestyle::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) &&
         static_cast<const ZODTableDefineLinestyle*>(other)->pattern_ == pattern_;
}

bool ZODTableDefineLinestyle::IsLessThan(const ZODElement* other) const {
  if (!other || other == this) return false;
  if (GetTypeCode() != other->GetTypeCode()) return GetTypeCode() < other->GetTypeCode();
  return pattern_ < static_cast<const ZODTableDefineLinestyle*>(other)->pattern_;
}

bool ZODTableDefineLinestyle::IsGreaterThan(const ZODElement* other) const {
  return other && other != this && other->IsLessThan(this);
}

bool ZODTableDefineLinestyle::AddToPage(ZODPageContext* page) {
  if (page) page->GetPropTable().AddEntry(this);
  return false;
}

int ZODTableDefineLinestyle::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + 2 * sizes.SizeOfValue(4) +
                         pattern_.GetCount() * sizes.SizeOfValue(4));
}

void ZODTableDefineLinestyle::Render(ZODRenderer& renderer, const ZODElement*) {
  renderer.SetLinestylePattern(&pattern_);
}

}  // namespace OXU
