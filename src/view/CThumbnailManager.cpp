/*
 * Keeps one entry per provider page and works out the grid's columns, rows, scrolling, hit
 * testing, selection and hover. Changes to pages or size only set layoutStale_; Layout does the
 * work once the view has a width and height. RenderNextVisible draws at most one visible entry per
 * call and then frees pictures outside the visible rows if they exceed the memory budget.
 * usedBytes_ must stay the sum of the entries' picture sizes, so code that drops or replaces a
 * picture adjusts it as well.
 */
#include "view/CThumbnailManager.h"

#include <algorithm>

#include "displaylist/document/DocumentWarnings.h"
#include "foundation/WarningList.h"
#include "platform/win/WinConstants.h"

namespace OXU {

void CThumbnailManager::SetProvider(IThumbnailProvider* provider) {
  if (provider == provider_) return;
  provider_ = provider;
  // Entries hold the provider's pointer themselves, so those made for the old one cannot stay.
  Clear();
}

void CThumbnailManager::Clear() {
  entries_.clear();
  usedBytes_ = 0;
  hasSelection_ = false;
  scrollToSelection_ = false;
  hover_ = -1;
  ClearRepaintMarks();
  layoutStale_ = true;
}

void CThumbnailManager::SyncWithPageCount() {
  const int count = provider_ != nullptr ? std::max(0, provider_->GetThumbnailCount()) : 0;
  if (count == GetCount()) return;
  // Has to run before the erase, while the pictures can still be measured; when the count grows,
  // the loop does nothing.
  for (int i = count; i < GetCount(); ++i) usedBytes_ -= entries_[i].GetImageBytes();
  if (count < GetCount()) {
    entries_.erase(entries_.begin() + count, entries_.end());
  } else {
    entries_.reserve(count);
    for (int i = GetCount(); i < count; ++i) entries_.emplace_back(provider_, i, size_);
  }
  if (selected_ >= count) hasSelection_ = false;
  if (hover_ >= count) hover_ = -1;
  // Marks 2 to 9 cut to 5 pages become 2 to 4. Marks 7 to 9 become 7 to 4, and a first above the
  // last means an empty range.
  repaintLast_ = std::min(repaintLast_, count - 1);
  layoutStale_ = true;
}

void CThumbnailManager::Layout(int viewWidth, int viewHeight) {
  // An empty view leaves the layout stale, so a later call with a real size does the work.
  if (!layoutStale_ || viewWidth == 0 || viewHeight == 0) return;
  viewWidth_ = viewWidth;
  viewHeight_ = viewHeight;
  const int columnWidth = size_ + kColumnExtra;
  rowHeight_ = size_ + kRowExtra;
  // Comes before the row count, which needs the new entries, and before the flag is cleared, since
  // it may set the flag itself.
  SyncWithPageCount();
  // A view 500 wide with columns of 150 gets 3 columns, and the pitch below spreads them to 166
  // each. At least one column is kept, as other methods divide by columns_.
  columns_ = std::max(1, viewWidth / columnWidth);
  contentHeight_ = RowCount() * rowHeight_;
  columnPitch_ = viewWidth / columns_;
  layoutStale_ = false;
  SetScrollPosition(scroll_);
}

void CThumbnailManager::LayoutIfResized(int width, int height) {
  const int count = provider_ != nullptr ? std::max(0, provider_->GetThumbnailCount()) : 0;
  if (width != viewWidth_ || height != viewHeight_ || count != GetCount()) layoutStale_ = true;
  Layout(width, height);
  // Carries out the scroll that SelectThumbnail put off until row positions were known.
  if (scrollToSelection_ && !layoutStale_) {
    scrollToSelection_ = false;
    if (hasSelection_) ScrollIntoView(selected_);
  }
}

// Rounds up: 7 entries in 3 columns need 3 rows.
int CThumbnailManager::RowCount() const { return (GetCount() + columns_ - 1) / columns_; }

// `end` is one past the last row, and partly visible rows count. With 10 rows of 100, a scroll of
// 250 and a view of 300, it gives 2 and 6, so rows 2 to 5. Needs a finished layout, because it
// divides by rowHeight_.
void CThumbnailManager::VisibleRows(int& first, int& end) const {
  const int rows = RowCount();
  first = std::min(scroll_ / rowHeight_, std::max(0, rows - 1));
  end = std::min((viewHeight_ + scroll_) / rowHeight_ + 1, rows);
}

bool CThumbnailManager::HitTest(int& index, int x, int y) const {
  if (columnPitch_ <= 0 || rowHeight_ <= 0) return false;
  // Unsigned, so that a point left of or above the grid lands beyond the entries.
  const unsigned column = static_cast<unsigned>(x) / static_cast<unsigned>(columnPitch_);
  const unsigned row = static_cast<unsigned>(y + scroll_) / static_cast<unsigned>(rowHeight_);
  const unsigned long long hit = column + static_cast<unsigned long long>(row) * static_cast<unsigned>(columns_);
  // The pitch is rounded down, which can leave a strip at the right: with 3 columns of 166 in 500,
  // x = 499 gives column 3. Without the column test that would hit the first entry of the next
  // row.
  if (column >= static_cast<unsigned>(columns_) || hit >= static_cast<unsigned long long>(GetCount())) return false;
  index = static_cast<int>(hit);
  return true;
}

bool CThumbnailManager::NavigateKey(int virtualKey, int& index) const {
  if (!hasSelection_) return false;
  const int count = GetCount();
  const int visibleRows = rowHeight_ > 0 ? viewHeight_ / rowHeight_ : 0;
  // A page step keeps one row in sight: 4 visible rows of 3 columns move by 9 entries.
  const int step = columns_ * std::max(1, visibleRows - 1);
  switch (virtualKey) {
    case VK_RETURN: index = selected_; return true;
    case VK_PRIOR: index = selected_ > step ? selected_ - step : 0; return true;
    case VK_NEXT: index = std::min(count - 1, selected_ + step); return true;
    case VK_HOME: index = 0; return true;
    case VK_END: index = count - 1; return true;
    case VK_LEFT:
      if (selected_ == 0) return false;
      index = selected_ - 1;
      return true;
    case VK_UP:
      if (selected_ < columns_) return false;
      index = selected_ - columns_;
      return true;
    case VK_RIGHT:
      if (selected_ + 1 >= count) return false;
      index = selected_ + 1;
      return true;
    case VK_DOWN:
      // No move when nothing lies straight below: with 8 entries in 3 columns, Down from entry 5
      // is refused.
      if (selected_ + columns_ >= count) return false;
      index = selected_ + columns_;
      return true;
    default: return false;
  }
}

void CThumbnailManager::MarkForRepaint(int index) {
  if (index < 0 || index >= GetCount()) return;
  entries_[index].repaint = true;
  if (repaintFirst_ > repaintLast_) {
    repaintFirst_ = repaintLast_ = index;
  } else {
    repaintFirst_ = std::min(repaintFirst_, index);
    repaintLast_ = std::max(repaintLast_, index);
  }
}

void CThumbnailManager::ClearRepaintMarks() {
  // The bound on the count matters when Clear has already emptied the entries but the old range
  // still stands.
  for (int i = std::max(0, repaintFirst_); i <= repaintLast_ && i < GetCount(); ++i) entries_[i].repaint = false;
  repaintFirst_ = 0;
  repaintLast_ = -1;
}

void CThumbnailManager::SelectThumbnail(int index) {
  // The index may belong to a page added since the last sync. Syncing makes the layout stale, so
  // the scroll is then left to LayoutIfResized.
  if (index >= GetCount()) SyncWithPageCount();
  if (index < 0 || index >= GetCount()) return;
  if (hasSelection_ && selected_ < GetCount()) {
    entries_[selected_].selected = false;
    MarkForRepaint(selected_);
  }
  selected_ = index;
  hasSelection_ = true;
  entries_[index].selected = true;
  MarkForRepaint(index);
  if (layoutStale_ || viewHeight_ == 0) {
    scrollToSelection_ = true;
  } else {
    ScrollIntoView(index);
  }
}

// Scrolls no further than needed. With rows of 100, a view of 250 and no scroll, row 3 ends at
// 400, so the position becomes 150.
void CThumbnailManager::ScrollIntoView(int index) {
  const int top = index / columns_ * rowHeight_;
  if (top < scroll_) {
    SetScrollPosition(top);
  } else if (top + rowHeight_ > scroll_ + viewHeight_) {
    SetScrollPosition(top + rowHeight_ - viewHeight_);
  }
}

void CThumbnailManager::SetHover(int index) {
  if (index == hover_) return;
  ClearHover();
  if (index < 0 || index >= GetCount()) return;
  hover_ = index;
  entries_[index].hover = true;
  MarkForRepaint(index);
}

void CThumbnailManager::ClearHover() {
  if (hover_ < 0) return;
  if (hover_ < GetCount()) {
    entries_[hover_].hover = false;
    MarkForRepaint(hover_);
  }
  hover_ = -1;
}

void CThumbnailManager::SetScrollPosition(int position) {
  // Short content stays at the top; the test also keeps std::clamp from getting an upper bound
  // below its lower one.
  scroll_ = contentHeight_ < viewHeight_ ? 0 : std::clamp(position, 0, contentHeight_ - viewHeight_);
}

void CThumbnailManager::SetThumbnailSize(int size) {
  size_ = size;
  for (CThumbnail& entry : entries_) {
    entry.SetSize(size);
    // Only marks the entry: the old picture stays, and stays counted, until it is rendered again.
    entry.MarkDirty();
  }
  layoutStale_ = true;
}

void CThumbnailManager::CopySettingsFrom(const CThumbnailManager& other) {
  if (&other == this) return;
  if (other.size_ != size_) SetThumbnailSize(other.size_);
  labelColor_ = other.labelColor_;
  fullWidthCells_ = other.fullWidthCells_;
  if (other.viewWidth_ == 0 || other.viewHeight_ == 0) return;
  // Forces Layout to run even if nothing else changed, since it returns at once when the layout is
  // not stale.
  layoutStale_ = true;
  Layout(other.viewWidth_, other.viewHeight_);
}

void CThumbnailManager::MarkAllDirty() {
  for (CThumbnail& entry : entries_) entry.MarkDirty();
}

void CThumbnailManager::MarkDirty(int index) {
  if (index >= 0 && index < GetCount()) entries_[index].MarkDirty();
}

void CThumbnailManager::ClearLabels() {
  for (CThumbnail& entry : entries_) entry.ClearName();
}

CThumbnail& CThumbnailManager::GetThumbnail(int index) {
  if (index >= GetCount()) SyncWithPageCount();
  if (index < 0 || index >= GetCount()) {
    // Reset on each miss, so what a caller wrote into the blank entry does not show up later.
    // References to real entries last only until the list of entries changes.
    blank_ = CThumbnail();
    return blank_;
  }
  return entries_[index];
}

void CThumbnailManager::RenderNextVisible(int viewWidth, int viewHeight) {
  LayoutIfResized(viewWidth, viewHeight);
  if (layoutStale_ || GetCount() == 0) return;
  int firstRow = 0;
  int endRow = 0;
  VisibleRows(firstRow, endRow);
  const int first = firstRow * columns_;
  const int end = std::min(GetCount(), endRow * columns_);
  for (int i = first; i < end; ++i) {
    CThumbnail& entry = entries_[i];
    if (!entry.NeedsRendering()) continue;
    const size_t before = entry.GetImageBytes();
    bool thrown = false;
    const bool rendered = entry.Render(thrown);
    // Rendering replaces the picture, so its old size, read beforehand, is taken off and the new
    // one added; after a failure that is 0.
    usedBytes_ = usedBytes_ - before + entry.GetImageBytes();
    // Only a provider that threw is reported; a page that merely left no pixels fails without a
    // warning.
    if (!rendered && thrown) {
      DLString message(u"Can't draw the thumbnail of page ");
      message += entry.GetPageName();
      GetWarningList().AddWarning(kWarningCantReadPage, message);
    }
    MarkForRepaint(i);
    break;
  }
  KeepWithinBudget(first, end);
}

void CThumbnailManager::KeepWithinBudget(int firstVisible, int endVisible) {
  int low = 0;
  int high = GetCount() - 1;
  // Visible pictures are never dropped, even if they alone exceed the budget. A discarded entry
  // has no picture, so the next pass steps over it.
  while (usedBytes_ > kMemoryBudget) {
    while (low < firstVisible && entries_[low].GetImage() == nullptr) ++low;
    while (high >= endVisible && entries_[high].GetImage() == nullptr) --high;
    const bool haveLow = low < firstVisible;
    const bool haveHigh = high >= endVisible;
    if (!haveLow && !haveHigh) return;
    // Takes the picture farther from the visible entries, the lower one on a tie. With 10 to 19
    // visible, entry 2 is 8 away and entry 25 is 6 away, so entry 2 goes.
    const bool takeLow = haveLow && (!haveHigh || firstVisible - low >= high - (endVisible - 1));
    CThumbnail& farthest = entries_[takeLow ? low : high];
    usedBytes_ -= farthest.GetImageBytes();
    farthest.Discard();
  }
}

}  // namespace OXU
