#include "displaylist/elements/ZODTableDefineString.h"

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODPropTable.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

ZODTableDefineString::ZODTableDefineString() : ZODElement(TypeCode::kDefineString) {}

void ZODTableDefineString::Set(const DLString& text, int32_t index) {
  text_ = text;
  index_ = index;
}

void ZODTableDefineString::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  text_ = DLString(*static_cast<const char16_t* const*>(record));
}

void ZODTableDefineString::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadString(text_);
  in.ReadValue(index_);
}

void ZODTableDefineString::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteString(text_);
  out.WriteValue(index_);
}

void ZODTableDefineString::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Define String");
  dump.AddField(u"String", text_);
  dump.AddField(u"Table Index", static_cast<int>(index_));
}

int ZODTableDefineString::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 2 * text_.GetLength();
}

bool ZODTableDefineString::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) &&
         SameTextNoCase(static_cast<const ZODTableDefineString*>(other)->text_, text_);
}

bool ZODTableDefineString::IsLessThan(const ZODElement* other) const {
  return index_ < static_cast<const ZODTableDefineString*>(other)->index_;
}

bool ZODTableDefineString::IsGreaterThan(const ZODElement* other) const {
  return index_ > static_cast<const ZODTableDefineString*>(other)->index_;
}

bool ZODTableDefineString::AddToPage(ZODPageContext* page) {
  if (!page) return false;
  if (index_ >= 0) page->SetStringTableEntry(index_, text_);
  page->GetPropTable().AddEntry(this);
  return false;
}

int ZODTableDefineString::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfString(text_) +
                         sizes.SizeOfValue(4));
}

}  // namespace OXU
