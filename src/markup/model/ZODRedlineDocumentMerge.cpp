// Changes to a markup document as a whole: merging another document in, moving markups between
// authors and taking every markup over as the current author's.
#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineRasterRecord.h"

namespace OXU {

// The other document is used up: its image records move here and its measure categories are taken
// over. The result tells whether at least one page received something.
bool ZODRedlineDocument::MergeDocument(ZODRedlineDocument* other, bool toOneAuthor) {
  if (other == nullptr) return false;
  CheckAllPagesCompatibility();
  other->CheckAllPagesCompatibility();
  // Must come before categories and pages are merged, since it renews the GUIDs of what the other
  // document itself still holds.
  other->ResetForNewFile();
  for (int index = 0; index < other->GetImageRecordCount(); ++index) AppendImageRecord(other->DetachImageRecord(index));
  other->DeleteImageRecords();
  ownCategories_->TakeOver(*other->ownCategories_);
  GetPage(0)->FindOrAddAuthor(authorName_);
  if (baseDocument_ != nullptr) SetPageCount(baseDocument_->GetPageCount());
  bool merged = false;
  // Only pages this document has are visited: with 10 pages here and 12 in the other, its pages 10
  // and 11 are not merged. Measurements are gathered under the current author even on pages that
  // received nothing.
  for (int index = 0; index < GetPageCount(); ++index) {
    ZODRedlinePage& page = *pages_[index];
    bool changed = false;
    if (index < other->GetPageCount()) changed = page.MergeFrom(*other->pages_[index], toOneAuthor, authorName_);
    ZODRedlineAuthor* own = page.FindOrAddAuthor(authorName_);
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page.GetAuthors()) own->TakeMeasurementsFrom(*author);
    if (changed) {
      SetModified();
      merged = true;
    }
  }
  return merged;
}

void ZODRedlineDocument::AdoptElement(CRedlineElement* element) {
  for (int index = 0; index < GetPageCount(); ++index) {
    ZODRedlinePage& page = *pages_[index];
    ZODRedlineAuthor* holder = page.FindAuthorOfElement(element);
    // Pages that do not hold the element are passed over. If it already belongs to the current
    // author, the loop runs out and the document is not marked as modified.
    if (holder == nullptr || holder->GetAuthorName().EqualsNoCase(authorName_)) continue;
    ZODRedlineAuthor* own = page.FindOrAddAuthor(authorName_);
    own->Adopt(holder->Detach(element), &page);
    SetModified();
    return;
  }
}

// Authors are renamed in place and no element moves, so a page with three authors keeps three
// lists, now of one name. MergeAuthorsInto is the way to get a single list.
void ZODRedlineDocument::TakeOverAllMarkups() {
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    for (const std::unique_ptr<ZODRedlineAuthor>& author : page->GetAuthors()) {
      author->SetName(authorName_);
      for (const std::unique_ptr<CRedlineElement>& element : author->GetElements()) {
        if (element != nullptr) element->UpdatePeekThrough();
      }
    }
  }
}

void ZODRedlineDocument::ResetForNewFile() {
  ownCategories_->RegenerateGuids();
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) page->RenewGuids();
  ClearUndoHistory();
}

void ZODRedlineDocument::MergeAuthorsInto(const DLString& name, int32_t typeId) {
  for (const std::unique_ptr<ZODRedlinePage>& page : pages_) {
    // Found or added before TakeAuthors, so the target is among the authors taken. Moving the
    // owning pointers does not move the author, and the plain pointer stays valid to compare with.
    ZODRedlineAuthor* target = page->FindOrAddAuthor(name);
    ZODRedlinePage::AuthorList kept;
    ZODRedlinePage::AuthorList authors = page->TakeAuthors();
    for (std::unique_ptr<ZODRedlineAuthor>& author : authors) {
      if (author.get() != target) {
        target->AppendFrom(*author, typeId, page.get());
        // With type 0 each other author is dropped after the append. With another type, an author
        // who still has visible markups stays on the page.
        if (typeId != 0 && author->HasVisibleMarkups(false)) kept.push_back(std::move(author));
        continue;
      }
      kept.push_back(std::move(author));
    }
    page->SetAuthors(std::move(kept));
    ClearUndoHistory();
  }
  if (baseDocument_ != nullptr) baseDocument_->RefreshViews(true);
  SetModified();
}

void ZODRedlineDocument::MergeAllAuthorsInto(const DLString& name) { MergeAuthorsInto(name, 0); }

}  // namespace OXU
