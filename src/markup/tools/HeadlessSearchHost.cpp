#include "markup/tools/HeadlessSearchHost.h"

#include "displaylist/document/ZODDocument.h"

namespace OXU {

HeadlessSearchHost::HeadlessSearchHost(ZODDocument* document) : document_(document) {
  currentPage_ = GetPageCount() > 0 ? 0 : -1;
}

int HeadlessSearchHost::GetPageCount() {
  return document_ != nullptr ? document_->GetTextSearchDocument()->GetTextIndex().GetPageCount() : 0;
}

void HeadlessSearchHost::GetTextSelectionExtent(int& firstPage, int& firstStart, int& lastPage, int& lastEnd) {
  firstPage = firstStart = lastPage = lastEnd = -1;
  for (const HitRecord& hit : selection_) {
    if (firstPage < 0 || hit.page < firstPage || (hit.page == firstPage && hit.start < firstStart)) {
      firstPage = hit.page;
      firstStart = hit.start;
    }
    if (lastPage < 0 || hit.page > lastPage || (hit.page == lastPage && hit.end > lastEnd)) {
      lastPage = hit.page;
      lastEnd = hit.end;
    }
  }
}

void HeadlessSearchHost::SetTextSelection(const std::vector<HitRecord>& hits, bool hitFlag) {
  selection_ = hits;
  hitSelected_ = hitFlag;
}

bool HeadlessSearchHost::GetSelectedText(DLString& text) {
  text.Empty();
  if (document_ == nullptr || selection_.empty()) return false;
  ZODTextIndex& index = document_->GetTextSearchDocument()->GetTextIndex();
  for (const HitRecord& hit : selection_) index.GetText(hit.page, hit.start, hit.end + 1, text);
  return true;
}

void HeadlessSearchHost::GotoPage(int page) {
  if (page >= 0 && page < GetPageCount()) currentPage_ = page;
}

}  // namespace OXU
