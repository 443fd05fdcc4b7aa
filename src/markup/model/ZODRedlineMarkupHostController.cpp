// What the markup controller asks of the markup host: the pages that hold markups, markups
// made from a block of markup XML, and the view that the active document's undo events show.
#include <algorithm>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/MarkupClipboard.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

enum MarkupPageDirection : int { kFirstPage = 1, kNextPage = 2, kPreviousPage = 3, kLastPage = 4 };
constexpr int kWarningUnreadableMarkup = 14;

}  // namespace

// Without a base document the longest markup document decides: documents of 3 and 5 pages give 5,
// and no documents give 0.
int ZODRedlineMarkupHost::GetPageCount() const {
  if (baseDocument_ != nullptr) return baseDocument_->GetPageCount();
  int count = 0;
  for (const ZODRedlineDocument* document : documents_) count = std::max(count, document->GetPageCount());
  return count;
}

bool ZODRedlineMarkupHost::PageHasMarkups(int page) const {
  if (page < 0 || page >= GetPageCount()) return false;
  return std::any_of(documents_.begin(), documents_.end(), [page](ZODRedlineDocument* document) {
    // A markup document can have fewer pages than the host counts, so its own count is checked
    // before GetPage is called.
    return page < document->GetPageCount() && document->GetPage(page)->CountElements(false) > 0;
  });
}

// Returns the given page itself when no page in that direction holds markups or the direction is
// unknown. Next from page 9 of 10 starts at 10, past the last index 9, so the loop never runs and
// 9 comes back.
int ZODRedlineMarkupHost::FindMarkupPage(int direction, int page) {
  const int count = GetPageCount();
  int first = 0, last = count - 1, step = 1;
  switch (direction) {
    case kFirstPage: break;
    case kNextPage: first = page + 1; break;
    // The clamp keeps a page number beyond the end from starting outside the document: page 50 of
    // 10 starts at 9 and runs down to 0.
    case kPreviousPage: first = std::min(page - 1, last), last = 0, step = -1; break;
    case kLastPage: first = last, last = 0, step = -1; break;
    default: return page;
  }
  for (int candidate = first; step > 0 ? candidate <= last : candidate >= last; candidate += step) {
    if (PageHasMarkups(candidate)) return candidate;
  }
  return page;
}

int ZODRedlineMarkupHost::CreateMarkups(int page, const DLString& block, bool keepGuids, std::vector<GUID>& created) {
  // ReadOntoPage uses active_ without a check, so this test must come first.
  if (active_ == nullptr || page < 0 || page >= GetPageCount()) return 0;
  CXMLTree markups;
  if (!ReadMarkupClip(block, markups)) {
    GetWarningList().AddWarning(kWarningUnreadableMarkup, DLString(u"markup block"));
    return 0;
  }
  // Filled by ReadOntoPage but not used here.
  DLPoint middle;
  const std::vector<GUID> made = ReadOntoPage(markups, page, keepGuids, middle);
  // Appends to what the caller already has in the list, whereas PasteMarkups clears its list
  // first.
  created.insert(created.end(), made.begin(), made.end());
  if (!made.empty()) active_->SetModified();
  return static_cast<int>(made.size());
}

void ZODRedlineMarkupHost::SetActiveUndoView(IRedlineEventView* view) {
  if (active_ != nullptr) active_->SetUndoEventsView(view);
}

}  // namespace OXU
