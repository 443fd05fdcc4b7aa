// Taking back a burn made for one output: what burning changes beside the pages' content is
// recorded first, and given back afterwards, while the burnt pages are read again from where
// they came from.
#include <algorithm>
#include <functional>

#include "displaylist/document/ZODBookMark.h"
#include "displaylist/document/ZODDocument.h"

namespace OXU {

namespace {

// Every text of the bookmarks a burn may change, depth first.
void VisitBookmarkTexts(const std::vector<std::unique_ptr<ZODBookMark>>& marks,
                        const std::function<void(DLString&)>& visit) {
  for (const auto& mark : marks) {
    for (DLString* text : {&mark->name, &mark->metadata, &mark->link, &mark->author}) visit(*text);
    VisitBookmarkTexts(mark->GetChildren(), visit);
  }
}

}  // namespace

void ZODDocument::MarkBurnCheckpoint() {
  auto checkpoint = std::make_unique<BurnCheckpoint>();
  for (const PageSlot& slot : slots_)
    checkpoint->slots.push_back({slot.file, slot.sourcePage, slot.linkShifts, slot.page != nullptr});
  // The bookmarks as they are now, rid of the words burnt before.
  VisitBookmarkTexts(GetBookMarkTree().GetTopLevel(),
                     [&](DLString& text) { checkpoint->bookmarkTexts.push_back(text); });
  checkpoint->burntWords = burntWords_;
  burnCheckpoint_ = std::move(checkpoint);
}

void ZODDocument::ReturnToBurnCheckpoint() {
  if (burnCheckpoint_ == nullptr) return;
  const std::unique_ptr<BurnCheckpoint> checkpoint = std::move(burnCheckpoint_);
  const size_t count = std::min(slots_.size(), checkpoint->slots.size());
  for (size_t i = 0; i < count; ++i) {
    PageSlot& slot = slots_[i];
    const BurnCheckpoint::Slot& recorded = checkpoint->slots[i];
    slot.file = recorded.file;
    slot.sourcePage = recorded.sourcePage;
    slot.linkShifts = recorded.linkShifts;
    // Read again from its file or its loader when next asked for: unburnt, its links whole.
    if (slot.page != nullptr && (slot.file.GetLength() > 0 || slot.sourcePage >= 0)) slot.page.reset();
  }
  // A bookmark tree that changed its shape since is left as it is.
  size_t next = 0;
  size_t marks = 0;
  VisitBookmarkTexts(bookmarks_.GetTopLevel(), [&](DLString&) { ++marks; });
  if (marks == checkpoint->bookmarkTexts.size())
    VisitBookmarkTexts(bookmarks_.GetTopLevel(), [&](DLString& text) { text = checkpoint->bookmarkTexts[next++]; });
  burntWords_ = checkpoint->burntWords;
  bookmarksBurntTo_ = burntWords_.Count();
  for (int page = 0; page < GetPageCount(); ++page) TextIndex().ForgetPageText(page);
  // The pages that were loaded are loaded again at once: a view fits and draws a page it finds
  // loaded as it did before, where one it must still read is fitted to its whole extents.
  for (size_t i = 0; i < count; ++i)
    if (checkpoint->slots[i].loaded && slots_[i].page == nullptr) LoadPage(static_cast<int>(i));
  fonts_->ReleaseUnusedFonts();
  RefreshViews(true);
}

}  // namespace OXU
