/*
 * Stores a comment's text, carries it through records and dumps, and checks it for version
 * information when the element joins a page. The check sits in AddToPage, not in Initialize or
 * Read, so it does not depend on where the text came from.
 */
#include "displaylist/elements/ZODLoaderComment.h"

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

constexpr const char16_t* kLoaderVersionPrefix = u"Loader Version Info:";

}  // namespace

ZODLoaderComment::ZODLoaderComment() : ZODElement(TypeCode::kLoaderComment) {}

void ZODLoaderComment::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  text_ = DLString(*static_cast<const char16_t* const*>(record));
}

void ZODLoaderComment::Read(CDLIOIn& in, int32_t, ZODPageContext*) { in.ReadString(text_); }

void ZODLoaderComment::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteString(text_);
}

int ZODLoaderComment::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfString(text_));
}

void ZODLoaderComment::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Loader Comment");
  dump.AddField(u"Comment", text_);
}

int ZODLoaderComment::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 2 * text_.GetLength();
}

bool ZODLoaderComment::AddToPage(ZODPageContext* page) {
  ZODElement::AddToPage(page);
  // The prefix has to open the text: "Loader Version Info: 3" is passed on whole, prefix included,
  // while the same words later in a comment are not noticed.
  if (page && text_.StartsWith(kLoaderVersionPrefix)) page->NoteLoaderVersion(text_);
  return false;
}

}  // namespace OXU
