// The markup page: its authors, the passes over them, and merging another page in.
#include "markup/model/ZODRedlinePage.h"

#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

ZODRedlinePage::~ZODRedlinePage() = default;

// The search is linear and the first match wins, so with "Reviewer" in the list a call for
// "REVIEWER" returns that author and keeps its spelling. The list holds owning pointers, so the
// returned address stays good when later calls make the list grow; it ends with the author itself.
ZODRedlineAuthor* ZODRedlinePage::FindOrAddAuthor(const DLString& name) {
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) {
    if (author->GetAuthorName().EqualsNoCase(name)) return author.get();
  }
  authors_.push_back(std::make_unique<ZODRedlineAuthor>(name));
  return authors_.back().get();
}

// Only addresses are compared and the element is not dereferenced. The cost grows with the markups
// of the whole page, as neither list is indexed.
ZODRedlineAuthor* ZODRedlinePage::FindAuthorOfElement(const CRedlineElement* element) const {
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) {
    for (const std::unique_ptr<CRedlineElement>& held : author->GetElements()) {
      if (held.get() == element) return author.get();
    }
  }
  return nullptr;
}

// Asking has a side effect: a name not yet on the page gets an empty author at the end of the
// list, which is why this is not const.
bool ZODRedlinePage::GetSelectionProperties(const DLString& name, RedlineSelectionProperties& out) {
  return FindOrAddAuthor(name)->GetSelectionProperties(out);
}

void ZODRedlinePage::WriteDxf(OXU_FILE* file, const DLString& layerPrefix) const {
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->WriteDxf(file, layerPrefix);
}

void ZODRedlinePage::DrawOpenShapes(ZODRenderer& renderer) {
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->DrawOpenShapes(renderer, 1.0f, false);
}

void ZODRedlinePage::DrawClosedShapes(ZODRenderer& renderer) {
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->DrawClosedShapes(renderer, 1.0f, false);
}

void ZODRedlinePage::DrawMarks(ZODRenderer& renderer) {
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->DrawMarks(renderer);
}

// This stores the rectangle and leaves matrix_ alone. ComputeTransform builds the matrix from
// these four values when the format version is 0, so they must be set before it runs.
void ZODRedlinePage::SetExtents(float left, float bottom, float width, float height) {
  left_ = left;
  bottom_ = bottom;
  width_ = width;
  height_ = height;
}

bool ZODRedlinePage::MergeFrom(ZODRedlinePage& other, bool toOneAuthor, const DLString& authorName) {
  // The matrix is not among the values taken over. It is found later by ComputeTransform, from the
  // rectangle, driver name and version copied here.
  if (!basePageKnown_) {
    normalised_ = other.normalised_;
    fitted_ = other.fitted_;
    transformPending_ = other.transformPending_;
    basePageKnown_ = other.basePageKnown_;
    fitAllowed_ = other.fitAllowed_;
    scaleToInches_ = other.scaleToInches_;
    driverFormatVersion_ = other.driverFormatVersion_;
    left_ = other.left_;
    bottom_ = other.bottom_;
    driverName_ = other.driverName_;
    height_ = other.height_;
    width_ = other.width_;
  }
  bool any = false;
  for (const std::unique_ptr<ZODRedlineAuthor>& source : other.authors_) {
    // The target is looked up before anything moves, so an author may be added even if its source
    // gives nothing. The other page must not be this one, since adding an author could grow the
    // list the loop is running over.
    ZODRedlineAuthor* target = FindOrAddAuthor(toOneAuthor ? authorName : source->GetAuthorName());
    if (!target->TakeElementsFrom(*source, this)) continue;
    any = true;
    if (toOneAuthor) target->TouchTimes();
  }
  // Both flags are set even when no markup came, so the next FitToPage gets past its test for a
  // known base page and calls ComputeTransform again.
  transformPending_ = true;
  basePageKnown_ = true;
  return any;
}

int ZODRedlinePage::CountElements(bool all) const {
  int count = 0;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_)
    count += all ? author->GetElementCount() : author->CountElements(0, false, false);
  return count;
}

void ZODRedlinePage::CollectHyperlinkAreas(std::vector<RedlineHyperlinkArea>& out) const {
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->CollectHyperlinkAreas(out);
}

void ZODRedlinePage::RenewGuids() {
  // The owner is reached through the document; a page without a document, or with one that has no
  // owner, keeps its GUIDs as they are.
  IRedlineableDisplayListApp* changemarks = document_ != nullptr ? document_->GetOwner() : nullptr;
  if (changemarks == nullptr) return;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->RenewGuids(changemarks);
}

bool ZODRedlinePage::CollectColours(RedlineColorSet& colours) const {
  bool any = false;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) {
    // The call comes first and is not cut short once any is true, because each author has to add
    // its own colours to the set.
    if (author->CollectColours(colours)) any = true;
  }
  return any;
}

void ZODRedlinePage::CollectMatchingBlockoutRanges(std::vector<int32_t>& ranges, const DLString& authorName) const {
  const CRedlineElementProperties* model = document_ != nullptr ? document_->GetElementManager() : nullptr;
  if (model == nullptr) return;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) {
    // Comparing here rather than calling FindOrAddAuthor keeps the page unchanged when the name is
    // missing. The loop does not stop at a match, so authors sharing the name, possible through
    // SetAuthors, all contribute.
    if (author->GetAuthorName().EqualsNoCase(authorName)) author->CollectMatchingBlockoutRanges(ranges, *model);
  }
}

}  // namespace OXU
