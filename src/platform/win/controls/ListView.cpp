// SysListView32: items in rows with columns of sub-item texts (the report view; the other
// views show the same rows without the columns), small icons, check boxes or state images,
// single or multiple selection, and owner data, where the parent keeps the items and gives
// their texts on request (LVN_GETDISPINFOW). Each state change asks the parent first
// (LVN_ITEMCHANGING, which may refuse it) and tells it after (LVN_ITEMCHANGED).
//
// Deleted items leave the control before the parent hears of them, so a handler that destroys
// the control ends the operation cleanly.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

constexpr size_t kMaxItems = 10'000'000;  // owner data keeps only states, a few bytes each
constexpr size_t kMaxColumns = 256;
// Bounded stops here, so a string without a terminator is read for at most this many units.
constexpr size_t kMaxText = 4096;
// Size in UTF-16 units of the buffer offered with LVN_GETDISPINFOW. A parent that points pszText
// at its own string can return more, up to kMaxText.
constexpr int kCallbackText = 260;
constexpr int kCheckBox = 13;
constexpr int kLabelPadding = 4;
constexpr UINT kCheckStates = LVIS_STATEIMAGEMASK;

struct Column {
  std::u16string text;
  int width = 60;
  int format = LVCFMT_LEFT;
};

// An item's `texts` holds at least one entry, even with no columns. InsertItem creates it that way
// and LVM_DELETECOLUMN keeps the last one, because the sorted insertion reads texts[0] without a
// check. The list may be shorter than the column count; the missing texts read as empty.
struct Item {
  std::vector<std::u16string> texts;  // by column
  bool textCallback = false;
  int image = 0;
  LPARAM param = 0;
};

// Per-window data, created at WM_NCCREATE and destroyed at WM_NCDESTROY. Without owner data,
// `items` and `states` run in parallel, so whatever inserts or removes an item must change both at
// the same index. With owner data `items` stays empty, and the length of `states` alone is the
// item count.
struct ListState {
  std::vector<Column> columns;
  std::vector<Item> items;       // empty for owner data
  std::vector<UINT> states;      // by item, owner data included
  DWORD extended = 0;
  HIMAGELIST normal = nullptr;
  HIMAGELIST small = nullptr;
  HIMAGELIST stateImages = nullptr;
  COLORREF background = CLR_DEFAULT;
  HFONT font = nullptr;
  // Index of the first visible row. Code may set it out of range as long as Changed or
  // UpdateScrollBar follows, since the clamp is there.
  int top = 0;
  int anchor = -1;
  bool focused = false;
};

// The reference dies with the window. Notifying the parent may destroy the control, so after such
// a call test IsWindow before touching state again.
ListState& State(HWND hwnd) { return *StateOf<ListState>(hwnd); }
bool OwnerData(HWND hwnd) { return StyleOf(hwnd) & LVS_OWNERDATA; }
bool Report(HWND hwnd) { return (StyleOf(hwnd) & LVS_TYPEMASK) == LVS_REPORT; }
// Counts `states`, not `items`, so that the answer also holds for owner data.
int Count(HWND hwnd) { return static_cast<int>(State(hwnd).states.size()); }
bool ValidIndex(HWND hwnd, int index) { return index >= 0 && index < Count(hwnd); }

// Gives the width only, and 0 without a list, which makes the icon column vanish from the layout.
// RowHeight asks for the image height itself.
int IconSize(HIMAGELIST list) {
  int w = 0, h = 0;
  return list && ImageList_GetIconSize(list, &w, &h) ? w : 0;
}

// A state image list takes precedence over the built-in check box. Without one, the box takes 13 +
// 2 = 15 pixels, or 0 when check boxes are off.
int CheckWidth(HWND hwnd) {
  const ListState& s = State(hwnd);
  if (s.stateImages) return IconSize(s.stateImages);
  return (s.extended & LVS_EX_CHECKBOXES) ? kCheckBox + 2 : 0;
}

// Rows share one height: the font's height plus 3, but at least 16, raised to fit the small icons
// plus 1. With a 13-pixel font and 32-pixel icons that is max(16, 33) = 33. The minimum also keeps
// the divisions in PageRows and IndexAtY away from zero.
int RowHeight(HWND hwnd) {
  const ListState& s = State(hwnd);
  int height = std::max(FontHeight(s.font) + 3, 16);
  int w = 0, h = 0;
  if (s.small && ImageList_GetIconSize(s.small, &w, &h)) height = std::max(height, h + 1);
  return height;
}

// Returns 0 outside the report view or with LVS_NOCOLUMNHEADER, so the row geometry can add this
// offset in every view without a special case.
int HeaderHeight(HWND hwnd) {
  return Report(hwnd) && !(StyleOf(hwnd) & LVS_NOCOLUMNHEADER) ? FontHeight(State(hwnd).font) + 8 : 0;
}

// Counts whole rows only. A client height of 200 with a 21-pixel header and 16-pixel rows gives
// 179 / 16 = 11. The result is at least 1 even when the window is too small for a row, so paging
// and scrolling still move.
int PageRows(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, (static_cast<int>(client.bottom) - HeaderHeight(hwnd)) / RowHeight(hwnd));
}

void UpdateScrollBar(HWND hwnd) {
  ListState& s = State(hwnd);
  // The last page stays full: with 100 items and 20 rows per page, top can be at most 80. With
  // fewer items than rows the upper bound is 0. Deletions, resizing and font changes rely on this
  // clamp to pull top back into range.
  s.top = std::clamp(s.top, 0, std::max(0, Count(hwnd) - PageRows(hwnd)));
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count(hwnd) - 1), static_cast<UINT>(PageRows(hwnd)), s.top, 0};
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// For changes that can affect the item count, the row height or the top row. Changes that only
// alter the look call InvalidateRect alone.
void Changed(HWND hwnd) {
  UpdateScrollBar(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

std::u16string Bounded(LPCWSTR text) {
  // LPSTR_TEXTCALLBACKW is a marker value and not an address, so it has to be caught before the
  // loop reads through the pointer.
  if (!text || text == LPSTR_TEXTCALLBACKW) return {};
  size_t length = 0;
  while (length < kMaxText && text[length]) ++length;
  return std::u16string(text, length);
}

// ---- texts, also those the parent keeps ----

std::u16string TextOf(HWND hwnd, int index, int column) {
  ListState& s = State(hwnd);
  if (!OwnerData(hwnd)) {
    const Item& item = s.items[index];
    // The callback flag covers the item's own text only; sub-items of an ordinary list come from
    // storage. A column past the end of `texts` gives an empty string.
    if (!item.textCallback || column > 0) return column < static_cast<int>(item.texts.size()) ? item.texts[column] : u"";
  }
  NMLVDISPINFOW info{};
  // The buffer must outlive the notification, because pszText may still point into it when Bounded
  // reads it. If the parent fills all 260 units without a terminator, the read still ends at the
  // string's own closing null.
  std::u16string buffer(kCallbackText, u'\0');
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  info.item.iSubItem = column;
  info.item.pszText = buffer.data();
  info.item.cchTextMax = kCallbackText;
  if (!OwnerData(hwnd)) info.item.lParam = s.items[index].param;
  NotifyParent(hwnd, info.hdr, LVN_GETDISPINFOW);
  // Reads info.item.pszText rather than `buffer`, as the parent may have replaced the pointer with
  // one to its own text. The parent may also have destroyed the control by now, so nothing here
  // touches the state, and callers test IsWindow before they go on.
  return Bounded(info.item.pszText);
}

int ImageOf(HWND hwnd, int index) {
  // Only owner data asks the parent; other items answer from storage. If the parent leaves iImage
  // alone, the zeroed structure gives image 0.
  if (!OwnerData(hwnd)) return State(hwnd).items[index].image;
  NMLVDISPINFOW info{};
  info.item.mask = LVIF_IMAGE;
  info.item.iItem = index;
  NotifyParent(hwnd, info.hdr, LVN_GETDISPINFOW);
  return info.item.iImage;
}

// ---- state changes ----

LPARAM ParamOf(HWND hwnd, int index) { return OwnerData(hwnd) || !ValidIndex(hwnd, index) ? 0 : State(hwnd).items[index].param; }

// Changes an item's state as the parent allows; false when refused or when the control went.
bool SetState(HWND hwnd, int index, UINT state, UINT mask) {
  if (!ValidIndex(hwnd, index)) return false;
  const UINT old = State(hwnd).states[index];
  // Only the bits in `mask` change. With old = LVIS_FOCUSED (1), state = 2 and mask = 2 the result
  // is 3; with state = 0 and mask = 3 it is 0.
  const UINT wanted = (old & ~mask) | (state & mask);
  // An unchanged state counts as success and sends no notification, so repeating a selection does
  // not trouble the parent.
  if (wanted == old) return true;
  NMLISTVIEW change{};
  change.iItem = index;
  change.uOldState = old;
  change.uNewState = wanted;
  change.uChanged = LVIF_STATE;
  change.lParam = ParamOf(hwnd, index);
  // The handler can refuse by a nonzero answer, but it can also destroy the control or delete
  // items. Both window and index are therefore tested again before the write.
  if (NotifyParent(hwnd, change.hdr, LVN_ITEMCHANGING) || !IsWindow(hwnd) || !ValidIndex(hwnd, index)) return false;
  State(hwnd).states[index] = wanted;
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, change.hdr, LVN_ITEMCHANGED);
  // The state has been stored by now; false here means only that the control was destroyed during
  // LVN_ITEMCHANGED.
  return IsWindow(hwnd);
}

// Makes one item the focused and (alone, unless `add`) selected one.
bool Choose(HWND hwnd, int index, bool add) {
  const bool single = StyleOf(hwnd) & LVS_SINGLESEL;
  // The other items are cleared before the new one is set, so two items are not focused at once.
  // The count is read afresh on each pass because SetState calls the parent, which may delete
  // items. A refusal stops the loop and leaves the items already cleared as they are.
  for (int i = 0; i < Count(hwnd); ++i) {
    if (i == index) continue;
    // Focus belongs to one item, so it is taken from the others even when adding. Their selection
    // survives only if `add` is set and the list allows multiple selection.
    const UINT clear = (add && !single) ? LVIS_FOCUSED : LVIS_FOCUSED | LVIS_SELECTED;
    if ((State(hwnd).states[i] & clear) && !SetState(hwnd, i, 0, clear)) return false;
  }
  if (!SetState(hwnd, index, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED)) return false;
  State(hwnd).anchor = index;
  return true;
}

// Scrolls by the least amount that shows the row whole. With top 0 and 10 rows per page, index 15
// gives top = 15 - 10 + 1 = 6, so rows 6 to 15 show. A row already in view leaves top unchanged.
void EnsureVisible(HWND hwnd, int index) {
  ListState& s = State(hwnd);
  if (index < s.top) s.top = index;
  else if (index >= s.top + PageRows(hwnd)) s.top = index - PageRows(hwnd) + 1;
  Changed(hwnd);
}

void ToggleCheck(HWND hwnd, int index) {
  const UINT image = State(hwnd).states[index] & kCheckStates;
  // State image 2 is the checked box and 1 the empty one. Anything other than 2, also no state
  // image at all, becomes checked.
  const UINT next = image == INDEXTOSTATEIMAGEMASK(2) ? INDEXTOSTATEIMAGEMASK(1) : INDEXTOSTATEIMAGEMASK(2);
  // Goes through SetState, so the parent can refuse a toggle as it can a selection. The mask
  // leaves focus and selection alone.
  SetState(hwnd, index, next, kCheckStates);
}

// ---- items and columns ----

int InsertItem(HWND hwnd, const LVITEMW* from) {
  ListState& s = State(hwnd);
  // Sub-items are not inserted on their own, since their texts belong to an existing item and are
  // set through SetItem. Owner data takes its count from LVM_SETITEMCOUNT instead.
  if (!from || OwnerData(hwnd) || s.items.size() >= kMaxItems || from->iSubItem != 0) return -1;
  Item item;
  item.texts.resize(std::max<size_t>(1, s.columns.size()));
  if (from->mask & LVIF_TEXT) {
    item.textCallback = from->pszText == LPSTR_TEXTCALLBACKW;
    item.texts[0] = Bounded(from->pszText);
  }
  if (from->mask & LVIF_IMAGE) item.image = from->iImage;
  if (from->mask & LVIF_PARAM) item.param = from->lParam;
  // With check boxes on, a new item starts with an empty box unless the caller's stateMask covers
  // the state image bits. Image 1 is 0x1000, so a caller that sets and masks only LVIS_SELECTED
  // (2) gets 0x1002. This initial state is stored without LVN_ITEMCHANGING or LVN_ITEMCHANGED.
  UINT state = (s.extended & LVS_EX_CHECKBOXES) ? INDEXTOSTATEIMAGEMASK(1) : 0;
  if (from->mask & LVIF_STATE) state = (state & ~from->stateMask) | (from->state & from->stateMask);
  int at = std::clamp(from->iItem, 0, Count(hwnd));
  const DWORD style = StyleOf(hwnd);
  // A sorting style overrides the requested index. The scan passes equal texts, so a new item
  // lands after its equals: inserting "b" into "a", "b", "c" ascending gives index 2. It compares
  // stored first texts by code unit, and callback items count as empty.
  if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    const bool ascending = style & LVS_SORTASCENDING;
    at = 0;
    while (at < Count(hwnd) && (ascending ? s.items[at].texts[0] <= item.texts[0] : s.items[at].texts[0] >= item.texts[0])) ++at;
  }
  s.items.insert(s.items.begin() + at, std::move(item));
  s.states.insert(s.states.begin() + at, state);
  // Keeps the anchor on the same item when that item moves down by one.
  if (s.anchor >= at) ++s.anchor;
  Changed(hwnd);
  NMLISTVIEW note{};
  note.iItem = at;
  note.lParam = s.items[at].param;
  NotifyParent(hwnd, note.hdr, LVN_INSERTITEM);
  return at;
}

BOOL SetItem(HWND hwnd, const LVITEMW* from) {
  if (!from || !ValidIndex(hwnd, from->iItem)) return FALSE;
  ListState& s = State(hwnd);
  if (!OwnerData(hwnd)) {
    Item& item = s.items[from->iItem];
    if (from->mask & LVIF_TEXT) {
      // Checked before anything is changed. Sub-item 0 is accepted even when there are no columns,
      // since each item has a first text.
      if (from->iSubItem < 0 || from->iSubItem >= static_cast<int>(std::max<size_t>(1, s.columns.size()))) return FALSE;
      if (from->iSubItem >= static_cast<int>(item.texts.size())) item.texts.resize(from->iSubItem + 1);
      if (from->iSubItem == 0) item.textCallback = from->pszText == LPSTR_TEXTCALLBACKW;
      item.texts[from->iSubItem] = Bounded(from->pszText);
    }
    if (from->mask & LVIF_IMAGE) item.image = from->iImage;
    if (from->mask & LVIF_PARAM) item.param = from->lParam;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  // The state goes last because it calls the parent, after which the item reference could be
  // stale. A refusal returns FALSE although the text, image and param given in the same call have
  // been stored. With owner data the state is the only part that takes effect.
  if (from->mask & LVIF_STATE) return SetState(hwnd, from->iItem, from->state, from->stateMask);
  return TRUE;
}

BOOL GetItem(HWND hwnd, LVITEMW* out) {
  if (!out || !ValidIndex(hwnd, out->iItem)) return FALSE;
  if ((out->mask & LVIF_TEXT) && out->pszText && out->cchTextMax > 0) {
    const std::u16string text = TextOf(hwnd, out->iItem, out->iSubItem);
    // TextOf may have called the parent, so the window and the index are tested again before more
    // is read; the same holds after ImageOf below.
    if (!IsWindow(hwnd) || !ValidIndex(hwnd, out->iItem)) return FALSE;
    // Leaves room for the terminator: a buffer of 10 takes at most 9 units of a 12-unit text.
    const size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
    std::copy_n(text.data(), n, out->pszText);
    out->pszText[n] = 0;
  }
  if (out->mask & LVIF_IMAGE) out->iImage = ImageOf(hwnd, out->iItem);
  if (!IsWindow(hwnd) || !ValidIndex(hwnd, out->iItem)) return FALSE;
  if (out->mask & LVIF_PARAM) out->lParam = ParamOf(hwnd, out->iItem);
  if (out->mask & LVIF_STATE) out->state = State(hwnd).states[out->iItem] & out->stateMask;
  return TRUE;
}

BOOL DeleteItem(HWND hwnd, int index) {
  if (!ValidIndex(hwnd, index)) return FALSE;
  ListState& s = State(hwnd);
  // Taken before the erase, since the notification is sent after the item is gone and still has to
  // carry its param.
  const LPARAM param = ParamOf(hwnd, index);
  if (!OwnerData(hwnd)) s.items.erase(s.items.begin() + index);
  s.states.erase(s.states.begin() + index);
  // Deleting the anchor clears it; deleting an earlier item shifts it down with its item.
  if (s.anchor == index) s.anchor = -1;
  else if (s.anchor > index) --s.anchor;
  Changed(hwnd);
  NMLISTVIEW note{};
  note.iItem = index;
  note.lParam = param;
  NotifyParent(hwnd, note.hdr, LVN_DELETEITEM);
  return TRUE;
}

BOOL DeleteAll(HWND hwnd) {
  ListState& s = State(hwnd);
  // The items move to a local, so their params can still be reported once the control is empty,
  // even if a handler adds new items meanwhile. The count must be taken before `states` is
  // cleared.
  std::vector<Item> gone = std::move(s.items);
  const int count = Count(hwnd);
  s.items.clear();
  s.states.clear();
  s.anchor = -1;
  s.top = 0;
  Changed(hwnd);
  NMLISTVIEW note{};
  note.iItem = -1;
  // A parent that answers LVN_DELETEALLITEMS with TRUE wants no word of each item.
  if (NotifyParent(hwnd, note.hdr, LVN_DELETEALLITEMS) || !IsWindow(hwnd) || OwnerData(hwnd)) return TRUE;
  for (int i = 0; i < count; ++i) {
    note.iItem = i;
    note.lParam = gone[i].param;
    NotifyParent(hwnd, note.hdr, LVN_DELETEITEM);
    // The loop reads only locals, so the one thing that has to stop it is the window going away.
    if (!IsWindow(hwnd)) break;
  }
  return TRUE;
}

// Sums the widths before `column`. Passing the column count is allowed and gives the full width,
// which RowRect uses as the right edge and others as the end of the last column.
int ColumnLeft(HWND hwnd, int column) {
  int x = 0;
  for (int i = 0; i < column; ++i) x += State(hwnd).columns[i].width;
  return x;
}

int TextWidth(HWND hwnd, const std::u16string& text) {
  HDC hdc = GetDC(hwnd);
  // Measures with the font that Paint uses; a fresh DC would otherwise measure with its own
  // default font. The old font goes back before the DC is released.
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(State(hwnd).font));
  SIZE extent{};
  GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
  return extent.cx;
}

BOOL SetColumnWidth(HWND hwnd, int column, int width) {
  ListState& s = State(hwnd);
  if (column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    int widest = width == LVSCW_AUTOSIZE_USEHEADER ? TextWidth(hwnd, s.columns[column].text) + 2 * kLabelPadding : 0;
    // Measures at most the first 10000 rows, because with owner data each row costs a call to the
    // parent. A longer text further down is not taken into account.
    const int measured = std::min(Count(hwnd), 10000);
    for (int i = 0; i < measured && IsWindow(hwnd); ++i) widest = std::max(widest, TextWidth(hwnd, TextOf(hwnd, i, column)) + 2 * kLabelPadding);
    if (!IsWindow(hwnd)) return FALSE;
    // The first column also holds the check box and the small icon, so the text width alone would
    // cut its label short.
    if (column == 0) widest += CheckWidth(hwnd) + IconSize(s.small);
    // The last column, sized by its header, takes what is left of the client area.
    if (width == LVSCW_AUTOSIZE_USEHEADER && column + 1 == static_cast<int>(s.columns.size())) {
      RECT client;
      GetClientRect(hwnd, &client);
      // With a client width of 400, a column starting at 300 and a widest text of 80, the column
      // becomes 100. If the text is wider than the space left, the text wins.
      widest = std::max(widest, static_cast<int>(client.right) - ColumnLeft(hwnd, column));
    }
    width = widest;
  }
  s.columns[column].width = std::max(0, width);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

int InsertColumn(HWND hwnd, int index, const LVCOLUMNW* from) {
  ListState& s = State(hwnd);
  if (!from || s.columns.size() >= kMaxColumns) return -1;
  Column column;
  if (from->mask & LVCF_TEXT) column.text = Bounded(from->pszText);
  if (from->mask & LVCF_WIDTH) column.width = std::max(0, from->cx);
  if (from->mask & LVCF_FMT) column.format = from->fmt;
  const int at = std::clamp(index, 0, static_cast<int>(s.columns.size()));
  s.columns.insert(s.columns.begin() + at, std::move(column));
  for (Item& item : s.items) {
    // Moves the sub-item texts along with their columns. The first column ever inserted adopts the
    // text that items already have at index 0, hence the test for more than one column. Items
    // whose list ends before `at` need no entry, as missing texts read as empty.
    if (at < static_cast<int>(item.texts.size()) && s.columns.size() > 1) item.texts.insert(item.texts.begin() + at, u"");
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  return at;
}

// ---- geometry ----

int IndexAtY(HWND hwnd, int y) {
  const int row = y - HeaderHeight(hwnd);
  return row < 0 ? -1 : State(hwnd).top + row / RowHeight(hwnd);
}

// Also works for rows scrolled out of view, whose rectangle then lies above or below the client
// area. In the report view a row ends with its last column, not at the window edge.
RECT RowRect(HWND hwnd, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int y = HeaderHeight(hwnd) + (index - State(hwnd).top) * RowHeight(hwnd);
  const int right = Report(hwnd) && !State(hwnd).columns.empty() ? ColumnLeft(hwnd, static_cast<int>(State(hwnd).columns.size())) : client.right;
  return RECT{0, y, right, y + RowHeight(hwnd)};
}

int FirstColumnWidth(HWND hwnd) {
  if (Report(hwnd) && !State(hwnd).columns.empty()) return State(hwnd).columns[0].width;
  RECT client;
  GetClientRect(hwnd, &client);
  return client.right;
}

RECT CheckRect(HWND hwnd, int index) {
  RECT row = RowRect(hwnd, index);
  return RECT{1, row.top, 1 + CheckWidth(hwnd), row.bottom};
}

RECT IconRect(HWND hwnd, int index) {
  RECT row = RowRect(hwnd, index);
  const int left = 1 + CheckWidth(hwnd);
  return RECT{left, row.top, left + IconSize(State(hwnd).small), row.bottom};
}

// Check box, icon and label share the first column from left to right, each starting where the one
// before ends. With a 15-pixel check box and 16-pixel icons the icon spans 16 to 32, and a
// 60-pixel column leaves the label 32 to 60. If the column is narrower than that start, the label
// is empty instead of inverted.
RECT LabelRect(HWND hwnd, int index) {
  RECT row = RowRect(hwnd, index);
  const RECT icon = IconRect(hwnd, index);
  return RECT{icon.right, row.top, std::max(icon.right, FirstColumnWidth(hwnd)), row.bottom};
}

int HitTest(HWND hwnd, LVHITTESTINFO& hit) {
  hit.iItem = -1;
  hit.iSubItem = 0;
  const int index = IndexAtY(hwnd, hit.pt.y);
  if (!ValidIndex(hwnd, index) || hit.pt.x < 0) {
    hit.flags = LVHT_NOWHERE;
    return -1;
  }
  // The narrow areas are tested before the whole row. The row counts as a hit beyond the first
  // column only with LVS_EX_FULLROWSELECT, where it is reported as the label; otherwise a click on
  // a sub-item hits nothing.
  RECT check = CheckRect(hwnd, index), icon = IconRect(hwnd, index), label = LabelRect(hwnd, index), row = RowRect(hwnd, index);
  if (CheckWidth(hwnd) && PtInRect(&check, hit.pt)) hit.flags = LVHT_ONITEMSTATEICON;
  else if (PtInRect(&icon, hit.pt)) hit.flags = LVHT_ONITEMICON;
  else if (PtInRect(&label, hit.pt)) hit.flags = LVHT_ONITEMLABEL;
  else if (PtInRect(&row, hit.pt) && (State(hwnd).extended & LVS_EX_FULLROWSELECT)) hit.flags = LVHT_ONITEMLABEL;
  else hit.flags = LVHT_NOWHERE;
  if (hit.flags == LVHT_NOWHERE) return -1;
  // Keeps the last column that starts at or before x. With widths 60, 80 and 100, x = 150 passes
  // 60 and 140, so the sub-item is 2.
  for (int c = 1; c < static_cast<int>(State(hwnd).columns.size()); ++c) {
    if (hit.pt.x >= ColumnLeft(hwnd, c)) hit.iSubItem = c;
  }
  hit.iItem = index;
  return index;
}

// ---- painting ----

void PaintHeader(HWND hwnd, HDC hdc) {
  const ListState& s = State(hwnd);
  const int height = HeaderHeight(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  RECT all{0, 0, client.right, height};
  FillRect(hdc, &all, GetSysColorBrush(COLOR_3DFACE));
  int x = 0;
  for (const Column& column : s.columns) {
    RECT cell{x, 0, x + column.width, height};
    RECT edge = cell;
    DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
    RECT text = cell;
    InflateRect(&text, -kLabelPadding, 0);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(hdc, column.text.c_str(), static_cast<int>(column.text.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    x += column.width;
  }
}

// Asks the parent about one stage of custom drawing (item and sub-item from 0); its answer. The
// colours in `draw` are offered and come back as the parent changed them.
LRESULT AskCustomDraw(HWND hwnd, HDC hdc, DWORD stage, const RECT& place, int index, int subItem,
                      NMLVCUSTOMDRAW& draw) {
  // The structure is wiped for each stage, so the offered colours are saved first and put back
  // before the parent is asked.
  const COLORREF text = draw.clrText, background = draw.clrTextBk;
  draw = NMLVCUSTOMDRAW{};
  draw.nmcd.dwDrawStage = stage;
  draw.nmcd.hdc = hdc;
  draw.nmcd.rc = place;
  // The whole-control stage CDDS_PREPAINT lacks this bit. It is also sent for an empty list, so
  // `index` must not be used to look up a state there.
  if (stage & CDDS_ITEM) {
    const ListState& s = State(hwnd);
    const UINT state = s.states[index];
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index);
    draw.nmcd.uItemState = ((state & LVIS_SELECTED) ? CDIS_SELECTED : 0) | ((state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
    draw.nmcd.lItemlParam = ParamOf(hwnd, index);
  }
  draw.clrText = text;
  draw.clrTextBk = background;
  draw.iSubItem = subItem;
  return NotifyParent(hwnd, draw.nmcd.hdr, NM_CUSTOMDRAW);
}

bool ShowsSelection(HWND hwnd, int index) {
  const ListState& s = State(hwnd);
  return (s.states[index] & LVIS_SELECTED) && (s.focused || (StyleOf(hwnd) & LVS_SHOWSELALWAYS));
}

// System brushes are shared and must not be deleted, unlike the brush PaintCell creates for a
// custom background.
HBRUSH SelectionBrush(HWND hwnd) { return GetSysColorBrush(State(hwnd).focused ? COLOR_HIGHLIGHT : COLOR_3DFACE); }

// One cell of a row in its default drawing: the selection (when the row's was not drawn whole)
// or the asked background, then the text in the asked colour or the system's.
void PaintCell(HWND hwnd, HDC hdc, int index, int column, const RECT& cell, const NMLVCUSTOMDRAW& colours,
               bool fillSelection) {
  const ListState& s = State(hwnd);
  const bool fullRow = s.extended & LVS_EX_FULLROWSELECT;
  // Without full-row selection only the first column shows it, and the other cells keep the
  // colours the parent asked for.
  const bool highlighted = ShowsSelection(hwnd, index) && (column == 0 || fullRow);
  if (highlighted) {
    if (fillSelection) FillRect(hdc, &cell, SelectionBrush(hwnd));
  } else if (colours.clrTextBk != CLR_DEFAULT) {
    HBRUSH background = CreateSolidBrush(colours.clrTextBk);
    FillRect(hdc, &cell, background);
    DeleteObject(background);
  }
  // The highlight text colour goes with the highlight brush, which is used only while focused. A
  // selected row in an unfocused list has the pale face colour behind it, so it keeps the ordinary
  // or asked text colour.
  const bool inSelection = highlighted && s.focused;
  const COLORREF text = inSelection ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                        : colours.clrText != CLR_DEFAULT ? colours.clrText
                                                         : GetSysColor(COLOR_WINDOWTEXT);
  SetTextColor(hdc, text);
  RECT room = cell;
  InflateRect(&room, -kLabelPadding / 2, 0);
  const std::u16string label = TextOf(hwnd, index, column);
  if (!IsWindow(hwnd)) return;
  UINT align = DT_LEFT;
  // The low two bits of the format hold the alignment; other flags such as an image bit must not
  // disturb the comparison. A list without columns stays left-aligned.
  if (column < static_cast<int>(s.columns.size()) && (s.columns[column].format & 3) == LVCFMT_RIGHT) align = DT_RIGHT;
  if (column < static_cast<int>(s.columns.size()) && (s.columns[column].format & 3) == LVCFMT_CENTER) align = DT_CENTER;
  DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &room, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// A row, asking the parent first when it wants to draw items (and then sub-items) itself.
void PaintRow(HWND hwnd, HDC hdc, int index, bool askItems) {
  const RECT row = RowRect(hwnd, index);
  NMLVCUSTOMDRAW item{};
  item.clrText = item.clrTextBk = CLR_DEFAULT;
  LRESULT itemAnswer = CDRF_DODEFAULT;
  if (askItems) {
    itemAnswer = AskCustomDraw(hwnd, hdc, CDDS_ITEMPREPAINT, row, index, 0, item);
    if (!IsWindow(hwnd) || (itemAnswer & CDRF_SKIPDEFAULT)) return;
  }
  const bool askCells = askItems && (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) && Report(hwnd);
  const ListState& s = State(hwnd);
  const UINT state = s.states[index];
  const bool fullRow = s.extended & LVS_EX_FULLROWSELECT;
  const RECT label = LabelRect(hwnd, index);
  // The full-row highlight starts at the label, so the check box and icon stay outside it.
  const RECT highlight = fullRow ? RECT{label.left, row.top, row.right, row.bottom} : label;
  // Cells the parent may draw itself take their share of the selection one by one.
  if (!askCells && ShowsSelection(hwnd, index)) FillRect(hdc, &highlight, SelectionBrush(hwnd));
  // The state image index sits in bits 12 to 15: 0x2000 gives 2, a checked box. Zero means that
  // the item has none, so nothing is drawn.
  const UINT stateImage = (state & LVIS_STATEIMAGEMASK) >> 12;
  if (stateImage) {
    RECT check = CheckRect(hwnd, index);
    if (s.stateImages) {
      ImageList_Draw(s.stateImages, static_cast<int>(stateImage), hdc, check.left, check.top, ILD_TRANSPARENT);
    } else if (s.extended & LVS_EX_CHECKBOXES) {
      // Centres the 13-pixel box in the row: for a row from 20 to 36 the top is (20 + 36 - 13) / 2
      // = 21 and the bottom 34.
      RECT box{check.left, (check.top + check.bottom - kCheckBox) / 2, check.left + kCheckBox, (check.top + check.bottom - kCheckBox) / 2 + kCheckBox};
      DrawFrameControl(hdc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (stateImage == 2 ? DFCS_CHECKED : 0));
    }
  }
  if (s.small) {
    RECT icon = IconRect(hwnd, index);
    ImageList_Draw(s.small, ImageOf(hwnd, index), hdc, icon.left, icon.top, ILD_TRANSPARENT);
    if (!IsWindow(hwnd)) return;
  }
  const int columns = Report(hwnd) ? std::max<int>(1, static_cast<int>(s.columns.size())) : 1;
  for (int c = 0; c < columns; ++c) {
    const RECT cell = c == 0 ? label : RECT{ColumnLeft(hwnd, c), row.top, ColumnLeft(hwnd, c + 1), row.bottom};
    // Each cell starts from a copy of the row's colours, so a colour the parent sets for one cell
    // does not carry over to the next.
    NMLVCUSTOMDRAW colours = item;
    if (askCells) {
      const LRESULT answer = AskCustomDraw(hwnd, hdc, CDDS_ITEMPREPAINT | CDDS_SUBITEM, cell, index, c, colours);
      if (!IsWindow(hwnd)) return;
      if (answer & CDRF_SKIPDEFAULT) continue;
    }
    // The last argument pairs with the fill above: either the row's selection was drawn whole
    // there, or each cell fills its own part here.
    PaintCell(hwnd, hdc, index, c, cell, colours, askCells);
    if (!IsWindow(hwnd)) return;
  }
  if ((s.extended & LVS_EX_GRIDLINES) && Report(hwnd)) {
    RECT line{0, row.bottom - 1, row.right, row.bottom};
    FillRect(hdc, &line, GetSysColorBrush(COLOR_3DFACE));
  }
  // A parent that draws the cells itself shows the focus its own way.
  if ((state & LVIS_FOCUSED) && s.focused && !askCells) DrawFocusRect(hdc, &highlight);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  const ListState& s = State(hwnd);
  HBRUSH background = s.background == CLR_DEFAULT ? nullptr : CreateSolidBrush(s.background);
  // Fills the whole client area, because WM_ERASEBKGND erases nothing.
  FillRect(hdc, &client, background ? background : GetSysColorBrush(COLOR_WINDOW));
  if (background) DeleteObject(background);
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(s.font));
  SetBkMode(hdc, TRANSPARENT);
  if (HeaderHeight(hwnd)) PaintHeader(hwnd, hdc);
  NMLVCUSTOMDRAW draw{};
  draw.clrText = draw.clrTextBk = CLR_DEFAULT;
  const LRESULT answer = AskCustomDraw(hwnd, hdc, CDDS_PREPAINT, client, 0, 0, draw);
  const bool askItems = answer & CDRF_NOTIFYITEMDRAW;
  // One row more than fits whole, so the row cut off at the bottom edge is painted too.
  const int last = std::min(Count(hwnd), s.top + PageRows(hwnd) + 1);
  if (!(answer & CDRF_SKIPDEFAULT))
    for (int i = s.top; i < last && IsWindow(hwnd); ++i) PaintRow(hwnd, hdc, i, askItems);
  SelectObject(hdc, old);
  EndPaint(hwnd, &paint);
}

// ---- input ----

void Press(HWND hwnd, LPARAM lParam, UINT code) {
  SetFocus(hwnd);
  // SetFocus reaches WM_SETFOCUS, which notifies the parent, and its handler may destroy the
  // control before the click is handled.
  if (!IsWindow(hwnd)) return;
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (at.y < HeaderHeight(hwnd)) {
    if (code != NM_CLICK) return;
    for (int c = 0; c < static_cast<int>(State(hwnd).columns.size()); ++c) {
      // Only a single left click on the header is reported. A column of width 0 can't match, as
      // its left and right edges are equal.
      if (at.x >= ColumnLeft(hwnd, c) && at.x < ColumnLeft(hwnd, c + 1)) {
        NMLISTVIEW click{};
        click.iItem = -1;
        click.iSubItem = c;
        NotifyParent(hwnd, click.hdr, LVN_COLUMNCLICK);
        return;
      }
    }
    return;
  }
  LVHITTESTINFO hit{at, 0, -1, 0};
  const int index = HitTest(hwnd, hit);
  // Clicking the check box toggles it and leaves the selection alone. The style test matters
  // because a state image list without LVS_EX_CHECKBOXES gives the same hit flag; such a click
  // selects the item instead.
  if (index >= 0 && hit.flags == LVHT_ONITEMSTATEICON && (State(hwnd).extended & LVS_EX_CHECKBOXES) && code == NM_CLICK) {
    ToggleCheck(hwnd, index);
  } else if (index >= 0 && code != NM_RCLICK) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (control && !(StyleOf(hwnd) & LVS_SINGLESEL)) {
      // A control click flips the selection of this one item and moves neither the focus nor the
      // anchor. If the parent refuses, or the control goes away, no click is reported.
      if (!SetState(hwnd, index, State(hwnd).states[index] ^ LVIS_SELECTED, LVIS_SELECTED)) return;
    } else if (!Choose(hwnd, index, false)) {
      return;
    }
  }
  if (!IsWindow(hwnd)) return;
  NMITEMACTIVATE activate{};
  // The index is -1 for a click on empty space, which is still reported to the parent and leaves
  // the selection as it was.
  activate.iItem = index;
  activate.iSubItem = hit.iSubItem;
  activate.ptAction = at;
  NotifyParent(hwnd, activate.hdr, code);
}

void Key(HWND hwnd, WPARAM vk) {
  NMLVKEYDOWN key{};
  key.wVKey = static_cast<WORD>(vk);
  NotifyParent(hwnd, key.hdr, LVN_KEYDOWN);
  // The parent hears of the key first and may destroy or empty the list. Past this point `last` is
  // at least 0, which the clamps below need.
  if (!IsWindow(hwnd) || Count(hwnd) == 0) return;
  // Gives -1 when no item has the focus. Down then goes to 0, up is clamped to 0, and the
  // page-down case treats the focus as row 0.
  const int focus = static_cast<int>(SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  const int last = Count(hwnd) - 1;
  int target = -1;
  switch (vk) {
    case VK_UP: target = std::max(0, focus - 1); break;
    case VK_DOWN: target = std::min(last, focus + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    // Paging moves one row less than a page so that a row of context stays: with 10 rows per page,
    // focus 20 goes to 11. The inner minimum of 1 keeps a one-row window moving.
    case VK_PRIOR: target = std::max(0, focus - std::max(1, PageRows(hwnd) - 1)); break;
    case VK_NEXT: target = std::min(last, std::max(focus, 0) + std::max(1, PageRows(hwnd) - 1)); break;
    case VK_SPACE:
      if (focus >= 0 && (State(hwnd).extended & LVS_EX_CHECKBOXES)) ToggleCheck(hwnd, focus);
      return;
    case VK_RETURN: {
      NMHDR header{};
      NotifyParent(hwnd, header, NM_RETURN);
      return;
    }
    default: return;
  }
  // Scrolls only after the parent has accepted the selection; on false the control may not exist
  // any more.
  if (Choose(hwnd, target, false)) EnsureVisible(hwnd, target);
}

// Takes any value for top; the clamp in UpdateScrollBar brings it into range.
void Scroll(HWND hwnd, int top) {
  State(hwnd).top = top;
  Changed(hwnd);
}

// The search begins after `start`, so -1 finds the first match and passing each result back in
// walks through them all. With both flags set an item must be focused and selected; with neither,
// the next item matches.
int NextItem(HWND hwnd, int start, UINT flags) {
  for (int i = std::max(0, start + 1); i < Count(hwnd); ++i) {
    const UINT state = State(hwnd).states[i];
    if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
    if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
    return i;
  }
  return -1;
}

}  // namespace

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Must come before any case that uses State. Both this and WM_NCDESTROY go on to
    // DefWindowProcW, which does the system's part.
    case WM_NCCREATE: CreateState<ListState>(hwnd); break;
    case WM_NCDESTROY: DestroyState<ListState>(hwnd); break;
    case WM_PAINT: Paint(hwnd); return 0;
    // Claims the erase as done, which avoids painting the background twice, once here and once in
    // Paint.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateScrollBar(hwnd); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      // The font decides the row and header heights, so the scroll range is recomputed along with
      // the repaint.
      if (lParam) Changed(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      State(hwnd).focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR header{};
      NotifyParent(hwnd, header, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    case WM_LBUTTONDOWN: Press(hwnd, lParam, NM_CLICK); return 0;
    case WM_LBUTTONDBLCLK: Press(hwnd, lParam, NM_DBLCLK); return 0;
    case WM_RBUTTONDOWN: Press(hwnd, lParam, NM_RCLICK); return 0;
    case WM_KEYDOWN: Key(hwnd, wParam); return 0;
    case WM_MOUSEWHEEL:
    case WM_VSCROLL: Scroll(hwnd, ScrolledRow(hwnd, message, wParam, State(hwnd).top, PageRows(hwnd))); return 0;
    case LVM_SETBKCOLOR:
      State(hwnd).background = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == LVSIL_STATE ? State(hwnd).stateImages : wParam == LVSIL_SMALL ? State(hwnd).small : State(hwnd).normal);
    case LVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == LVSIL_STATE ? State(hwnd).stateImages : wParam == LVSIL_SMALL ? State(hwnd).small : State(hwnd).normal;
      // The previous list is handed back to the sender and not destroyed here.
      HIMAGELIST old = std::exchange(slot, reinterpret_cast<HIMAGELIST>(lParam));
      Changed(hwnd);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT: return Count(hwnd);
    case LVM_SETITEMCOUNT:
      if (!OwnerData(hwnd)) return TRUE;  // only reserves room
      // Rows that remain keep their state; new ones start with an empty box when check boxes are
      // on. The count is capped at kMaxItems.
      State(hwnd).states.resize(std::min<size_t>(wParam, kMaxItems), (State(hwnd).extended & LVS_EX_CHECKBOXES) ? INDEXTOSTATEIMAGEMASK(1) : 0);
      Changed(hwnd);
      return TRUE;
    case LVM_INSERTITEMW: return InsertItem(hwnd, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMW: return SetItem(hwnd, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMW: return GetItem(hwnd, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTW: {
      auto* from = reinterpret_cast<LVITEMW*>(lParam);
      if (!from) return FALSE;
      // Works on a copy so that the sender's structure, whose mask and index are replaced, stays
      // as it was.
      LVITEMW item = *from;
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(wParam);
      return SetItem(hwnd, &item);
    }
    case LVM_GETITEMTEXTW: {
      auto* out = reinterpret_cast<LVITEMW*>(lParam);
      if (!out) return 0;
      out->mask = LVIF_TEXT;
      out->iItem = static_cast<int>(wParam);
      if (!GetItem(hwnd, out) || !out->pszText || out->cchTextMax <= 0) return 0;
      // The length is that of the copied text, after any cut to the sender's buffer, without the
      // terminator.
      return static_cast<LRESULT>(std::char_traits<char16_t>::length(out->pszText));
    }
    case LVM_SETITEMSTATE: {
      auto* from = reinterpret_cast<const LVITEMW*>(lParam);
      if (!from) return FALSE;
      const int index = static_cast<int>(wParam);
      // Index -1 stands for every item. A refusal for one item then does not stop the rest, and
      // the answer is still TRUE; only the loss of the window ends the loop early.
      if (index != -1) return SetState(hwnd, index, from->state, from->stateMask);
      for (int i = 0; i < Count(hwnd); ++i) {
        if (!SetState(hwnd, i, from->state, from->stateMask) && !IsWindow(hwnd)) return FALSE;
      }
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return ValidIndex(hwnd, static_cast<int>(wParam)) ? State(hwnd).states[wParam] & static_cast<UINT>(lParam) : 0;
    case LVM_DELETEITEM: return DeleteItem(hwnd, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS: return DeleteAll(hwnd);
    case LVM_GETNEXTITEM: return NextItem(hwnd, static_cast<int>(wParam), static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(State(hwnd).states.begin(), State(hwnd).states.end(), [](UINT s) { return (s & LVIS_SELECTED) != 0; });
    case LVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!rect || !ValidIndex(hwnd, index)) return FALSE;
      // The structure works both ways: the sender puts the code of the wanted part in `left`, and
      // the rectangle overwrites it.
      switch (rect->left) {
        case 1: *rect = IconRect(hwnd, index); break;   // LVIR_ICON
        case 2: *rect = LabelRect(hwnd, index); break;  // LVIR_LABEL
        default: *rect = RowRect(hwnd, index); break;   // LVIR_BOUNDS, LVIR_SELECTBOUNDS
      }
      return TRUE;
    }
    case LVM_HITTEST: {
      auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
      return hit ? HitTest(hwnd, *hit) : -1;
    }
    case LVM_ENSUREVISIBLE:
      if (!ValidIndex(hwnd, static_cast<int>(wParam))) return FALSE;
      EnsureVisible(hwnd, static_cast<int>(wParam));
      return TRUE;
    case LVM_REDRAWITEMS: InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
    case LVM_GETTOPINDEX: return State(hwnd).top;
    case LVM_GETCOUNTPERPAGE: return PageRows(hwnd);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      ListState& s = State(hwnd);
      // A mask of 0 means that all bits are replaced. Otherwise bits outside the mask keep their
      // old value.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
      const DWORD old = s.extended;
      s.extended = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // Turning check boxes on gives every item an empty box.
      if ((s.extended & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
        for (UINT& state : s.states) {
          // Items that already have a state image keep it, so a box that was checked is not
          // cleared.
          if (!(state & kCheckStates)) state |= INDEXTOSTATEIMAGEMASK(1);
        }
      }
      Changed(hwnd);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return State(hwnd).extended;
    case LVM_INSERTCOLUMNW: return InsertColumn(hwnd, static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN: {
      ListState& s = State(hwnd);
      const int column = static_cast<int>(wParam);
      if (column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
      s.columns.erase(s.columns.begin() + column);
      for (Item& item : s.items) {
        // An item's only text is kept even when its column goes, so texts[0] exists for the sorted
        // insertion and for a column added later.
        if (column < static_cast<int>(item.texts.size()) && item.texts.size() > 1) item.texts.erase(item.texts.begin() + column);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      const int column = static_cast<int>(wParam);
      if (column < 0 || column >= static_cast<int>(State(hwnd).columns.size())) return 0;
      return State(hwnd).columns[column].width;
    }
    // The width is the signed low word. The sign must survive the cast, since LVSCW_AUTOSIZE (-1)
    // and LVSCW_AUTOSIZE_USEHEADER (-2) are negative.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(hwnd, static_cast<int>(wParam), static_cast<SHORT>(LOWORD(lParam)));
    case LVM_GETCOLUMNW:
    case LVM_SETCOLUMNW: {
      auto* io = reinterpret_cast<LVCOLUMNW*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!io || index < 0 || index >= static_cast<int>(State(hwnd).columns.size())) return FALSE;
      Column& column = State(hwnd).columns[index];
      if (message == LVM_SETCOLUMNW) {
        if (io->mask & LVCF_TEXT) column.text = Bounded(io->pszText);
        // Negative widths become 0 here; the automatic sizes are understood only by
        // LVM_SETCOLUMNWIDTH.
        if (io->mask & LVCF_WIDTH) column.width = std::max(0, io->cx);
        if (io->mask & LVCF_FMT) column.format = io->fmt;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
      }
      if ((io->mask & LVCF_TEXT) && io->pszText && io->cchTextMax > 0) {
        // One unit is held back for the terminator, so a longer heading is cut to fit the sender's
        // buffer.
        const size_t n = std::min(column.text.size(), static_cast<size_t>(io->cchTextMax - 1));
        std::copy_n(column.text.data(), n, io->pszText);
        io->pszText[n] = 0;
      }
      if (io->mask & LVCF_WIDTH) io->cx = column.width;
      if (io->mask & LVCF_FMT) io->fmt = column.format;
      if (io->mask & LVCF_SUBITEM) io->iSubItem = index;
      return TRUE;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
