#include "displaylist/document/ZODPage.h"

#include <memory>

#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

constexpr const char16_t* kLoaderVersionPrefix = u"Loader Version Info:";
// A string-table index beyond this is no table a loader builds; it would only cost memory.
constexpr int32_t kMaxStringTableIndex = 1 << 20;

}  // namespace

ZODPage::ZODPage() : currentGroup_(&displayList_) {}

ZODPage::~ZODPage() {
  displayList_.DeleteAll();
  propTable_.DeleteAll();
}

void ZODPage::SetScale(float scale) {
  scale_ = scale;
  scaleSet_ = true;
  if (header_) header_->SetScale(scale);
}

void ZODPage::SetExtents(const DLRect& extents) {
  extents_ = extents;
  extentsSet_ = true;
  if (header_) header_->SetExtents(extents);
}

DLRect ZODPage::GetExtents() const {
  return extentsSet_ ? extents_ : DLRect::FromBounds(0.0f, 0.0f, 8.5f, 11.0f);
}

void ZODPage::NoteLoaderVersion(const DLString& comment) {
  // "Loader Version Info:" name, a blank, and the dotted version.
  DLString rest = comment.Right(comment.GetLength() - DLString(kLoaderVersionPrefix).GetLength());
  rest.Trim();
  int blank = -1;
  for (int i = rest.GetLength() - 1; i >= 0; --i) {
    if (rest.GetData()[i] == u' ') {
      blank = i;
      break;
    }
  }
  if (blank < 0) return;
  loaderName_ = rest.Left(blank);
  loaderName_.Trim();
  loaderVersion_ = rest.Mid(blank + 1, rest.GetLength() - blank - 1);
}

void ZODPage::SetStringTableEntry(int32_t index, const DLString& text) {
  if (index < 0 || index > kMaxStringTableIndex) return;
  if (strings_.size() <= static_cast<size_t>(index)) strings_.resize(index + 1);
  strings_[index] = text;
}

ZODDisplayList* ZODPage::FindBlockDefinition(int32_t) { return nullptr; }

bool ZODPage::RunPageCommand(uint32_t code, const void* record) {
  switch (code) {
    case PageCommand::kSetMatrix: {
      const auto* m = static_cast<const double*>(record);
      matrix_.SetAffine(m[0], m[1], m[2], m[3], m[4], m[5]);
      return true;
    }
    case PageCommand::kTextRunAnalysis:
      textRunAnalysis_ = *static_cast<const int32_t*>(record) != 0;
      return true;
    case PageCommand::kAttributeText:
    case PageCommand::kAttributeStringIndex:
      // Attribute strings belong to an open start attribute; none is ever open here yet.
      return true;
    default:
      return false;
  }
}

void ZODPage::InsertRecord(uint32_t code, void* record) {
  if (!record || RunPageCommand(code, record)) return;
  std::unique_ptr<ZODElement> element(CreateDLElement(code));
  if (!element) return;
  element->Initialize(record, matrix_, this);
  if (TypeCode::IsTableDefinition(code)) {
    // An equal definition already in the table serves instead: the loader learns its handle.
    const auto* equal = dynamic_cast<const ZODElementTableEntry*>(propTable_.FindEqual(element.get()));
    if (equal && equal->GetTableHandle() >= 0) {
      element->ReportTableHandle(record, equal->GetTableHandle());
      return;
    }
  }
  if (loadingRenderer_ && element->IsPropertySet()) element->Render(*loadingRenderer_, nullptr);
  ZODElement* added = element.release();
  if (TypeCode::IsTableDefinition(code)) lastTableDefinition_ = added;
  added->AddToPage(this);
  if (added->IsEmpty()) {
    if (currentGroup_->MoveTo(added))
      currentGroup_->DeleteAt(currentGroup_->GetCursorNode());
    else
      delete added;
    if (lastTableDefinition_ == added) lastTableDefinition_ = nullptr;
    return;
  }
  NoteContent(added);
}

void ZODPage::NoteContent(const ZODElement* element) {
  if (!element) return;
  if (element->GetTypeCode() == TypeCode::kHeader) {
    header_ = const_cast<ZODHeader*>(static_cast<const ZODHeader*>(element));
    return;
  }
  if (element->IsClipPath()) return;
  if (dynamic_cast<const ZODElementDrawable*>(element)) hasDrawables_ = true;
  if (element->IsGraphicContent()) hasGraphics_ = true;
}

}  // namespace OXU
