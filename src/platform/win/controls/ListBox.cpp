// LISTBOX: items with texts and values, kept sorted on request, single or multiple selection,
// owner-drawn items, keyboard and pointer selection and the list of a combo box.
#include <algorithm>
#include <cwctype>
#include <optional>

#include "platform/crt16/wide_string.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::controls {
namespace {

// `text` is filled in lists that keep strings; elsewhere `data` is the item itself. `selected`
// counts in multiple-selection lists, and a `height` of 0 stands for the list's common height.
struct Item {
  std::u16string text;
  ULONG_PTR data = 0;
  bool selected = false;
  int height = 0;
};

// `current`, `caret` and `top` are indexes into `items`, so Insert and Delete shift them when
// items move beneath them.
struct ListState {
  HFONT font = nullptr;
  std::vector<Item> items;
  int current = -1;  // the selection of a single-selection list
  int caret = 0;     // the item with the focus rectangle
  int anchor = -1;   // where extended selection started
  int top = 0;
  int itemHeight = 0;
  int extent = 0;  // the width the items may be scrolled across
  int left = 0;    // how far they are scrolled
  bool focused = false;
  bool tracking = false;
  std::u16string typed;  // the prefix typed so far
  // Tick count of the last typed character, from which Character tells whether the prefix goes on.
  DWORD typedAt = 0;
};

// Dereferences without a test, so it may be used just between WM_NCCREATE, which makes the state,
// and WM_NCDESTROY, which frees it.
ListState& State(HWND hwnd) { return *StateOf<ListState>(hwnd); }

bool Multiple(HWND hwnd) { return StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
bool OwnerDrawn(HWND hwnd) { return StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
// Decides whether the value passed in with a new item is a pointer to text or a plain number to
// keep, and what LB_GETTEXT writes back.
bool HasStrings(HWND hwnd) { return !OwnerDrawn(hwnd) || (StyleOf(hwnd) & LBS_HASSTRINGS); }
int Count(HWND hwnd) { return static_cast<int>(State(hwnd).items.size()); }
// The index is judged as an int, so a -1 passed through the unsigned WPARAM fails the first test
// instead of looking like a huge index.
bool Valid(HWND hwnd, WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(hwnd); }

void Notify(HWND hwnd, WORD code) {
  // The list of a combo box reports to its parent even without LBS_NOTIFY.
  if ((StyleOf(hwnd) & LBS_NOTIFY) || (StyleOf(hwnd) & LBS_COMBOBOX)) NotifyParent(hwnd, code);
}

int ItemHeight(HWND hwnd, int index) {
  const ListState& s = State(hwnd);
  // A height of 0, or an index outside the list, falls through to the common height, so callers
  // may ask about any index.
  if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) && index >= 0 && index < Count(hwnd) && s.items[static_cast<size_t>(index)].height) {
    return s.items[static_cast<size_t>(index)].height;
  }
  return s.itemHeight;
}

int VisibleCount(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  // Counts whole rows of the common height: a client area 100 high with rows of 16 holds 6. The
  // floor of 1 keeps page steps and the scroll limits usable in a very small window.
  return std::max(1, static_cast<int>(client.bottom) / std::max(1, State(hwnd).itemHeight));
}

RECT ItemRect(HWND hwnd, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  const ListState& s = State(hwnd);
  int y = 0;
  // Heights are added up from the top item, as they may differ. With top 3 and rows of 16, item 5
  // starts at 32 and item 1, scrolled out above, at -32.
  for (int i = s.top; i < index; ++i) y += ItemHeight(hwnd, i);
  if (index < s.top) {
    for (int i = index; i < s.top; ++i) y -= ItemHeight(hwnd, i);
  }
  // The row is as wide as the client area or the extent, whichever is larger, and moves left by
  // the scrolled distance.
  return RECT{-s.left, y, std::max(static_cast<int>(client.right), s.extent) - s.left, y + ItemHeight(hwnd, index)};
}

int ClientWidth(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return static_cast<int>(client.right);
}

void SyncScrollBar(HWND hwnd) {
  const ListState& s = State(hwnd);
  const UINT mask = SIF_RANGE | SIF_PAGE | SIF_POS | ((StyleOf(hwnd) & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0u);
  if (StyleOf(hwnd) & WS_VSCROLL) {
    // The range's end is inclusive, hence the count less 1. Ten items with 4 visible give a range
    // of 0 to 9 and a page of 4, so the thumb stops at 6, the same limit that SetTop keeps.
    SCROLLINFO info{sizeof info, mask, 0, std::max(0, Count(hwnd) - 1), static_cast<UINT>(VisibleCount(hwnd)), s.top, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  }
  if (StyleOf(hwnd) & WS_HSCROLL) {
    SCROLLINFO info{sizeof info, mask, 0, std::max(0, s.extent - 1), static_cast<UINT>(std::max(0, ClientWidth(hwnd))), s.left, 0};
    SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
  }
}

void Redraw(HWND hwnd) {
  if (!(StyleOf(hwnd) & LBS_NOREDRAW)) InvalidateRect(hwnd, nullptr, TRUE);
}

void SetTop(HWND hwnd, int top) {
  ListState& s = State(hwnd);
  // Any value may be passed: the clamp keeps the last page full, and a list that fits its window
  // stays at 0. Passing the present top again corrects it after the window or the list has
  // changed.
  s.top = std::clamp(top, 0, std::max(0, Count(hwnd) - VisibleCount(hwnd)));
  SyncScrollBar(hwnd);
  Redraw(hwnd);
}

void SetLeft(HWND hwnd, int left) {
  ListState& s = State(hwnd);
  // The same in pixels: an extent of 300 in a client area of 200 allows 0 to 100, and an extent of
  // 0 allows no scrolling.
  s.left = std::clamp(left, 0, std::max(0, s.extent - ClientWidth(hwnd)));
  SyncScrollBar(hwnd);
  Redraw(hwnd);
}

// The position a scroll bar's request asks for, from the current one; none for a request that
// moves nothing. Line and page steps are the same codes for both bars.
std::optional<int> RequestedPosition(HWND hwnd, int bar, WORD request, int current, int line, int page, int last) {
  // The answers are not limited here: a line up from 0 gives -1, which SetTop or SetLeft brings
  // back into range.
  switch (request) {
    case SB_LINEUP: return current - line;
    case SB_LINEDOWN: return current + line;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The thumb's place is asked of the scroll bar because the message itself has room for 16
      // bits of it.
      SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, bar, &info);
      return info.nTrackPos;
    }
    case SB_TOP: return 0;
    case SB_BOTTOM: return last;
    default: return std::nullopt;
  }
}

void ShowItem(HWND hwnd, int index) {
  ListState& s = State(hwnd);
  if (index < 0) return;
  // Scrolls no further than needed: an item above becomes the first row and one below the last.
  // With 5 rows visible from 0, item 7 makes the top 7 - 5 + 1 = 3.
  if (index < s.top) SetTop(hwnd, index);
  else if (index >= s.top + VisibleCount(hwnd)) SetTop(hwnd, index - VisibleCount(hwnd) + 1);
}

int Compare(HWND hwnd, const Item& a, const Item& b) {
  if (HasStrings(hwnd)) return _wcsicmp(a.text.c_str(), b.text.c_str());
  // Items without text have an order known to the parent alone, which answers with a negative,
  // zero or positive number. With no parent they all count as equal.
  COMPAREITEMSTRUCT compare{ODT_LISTBOX, static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID)), hwnd, 0, a.data, 0, b.data, 0};
  HWND parent = GetParent(hwnd);
  return parent ? static_cast<int>(SendMessageW(parent, WM_COMPAREITEM, compare.CtlID, reinterpret_cast<LPARAM>(&compare))) : 0;
}

void Measure(HWND hwnd, int index) {
  if (!OwnerDrawn(hwnd)) return;
  ListState& s = State(hwnd);
  // The present common height goes in as the proposal, so it stands when the parent leaves the
  // field alone or there is no parent. The item has to be in the list already, since its data is
  // sent along.
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID)), static_cast<UINT>(index), 0,
                            static_cast<UINT>(s.itemHeight), s.items[static_cast<size_t>(index)].data};
  if (HWND parent = GetParent(hwnd)) SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  if (StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) s.items[static_cast<size_t>(index)].height = static_cast<int>(measure.itemHeight);
  else if (index == 0) s.itemHeight = static_cast<int>(measure.itemHeight);
}

LRESULT Insert(HWND hwnd, int index, LPARAM value, bool sorted) {
  ListState& s = State(hwnd);
  Item item;
  // A null text is kept as an empty one.
  if (HasStrings(hwnd)) item.text = value ? reinterpret_cast<LPCWSTR>(value) : u"";
  else item.data = static_cast<ULONG_PTR>(value);
  if (sorted) {
    // Finds the place after any equal items, so equals stay in the order they were added: "b" put
    // into "a", "B", "c" lands at 2. This relies on the list being in order already.
    index = static_cast<int>(std::upper_bound(s.items.begin(), s.items.end(), item, [&](const Item& a, const Item& b) {
                               return Compare(hwnd, a, b) < 0;
                             }) - s.items.begin());
  } else if (index < 0 || index > Count(hwnd)) {
    // -1 appends, as does an index equal to the count; anything else out of range is refused
    // before the list has changed.
    if (index != -1) return LB_ERR;
    index = Count(hwnd);
  }
  s.items.insert(s.items.begin() + index, std::move(item));
  // The selection and the caret stay on their items: with item 2 selected, an insertion at 1 makes
  // it 3. A selection of -1 is below any index and stays. The test of the count leaves the caret
  // at 0 when the first item arrives.
  if (s.current >= index) ++s.current;
  if (s.caret >= index && Count(hwnd) > 1) ++s.caret;
  Measure(hwnd, index);
  SyncScrollBar(hwnd);
  Redraw(hwnd);
  return index;
}

// The index must be valid; callers check it. The scroll bar and the redraw are left to them too,
// so emptying a list does both once rather than per item.
void Delete(HWND hwnd, int index) {
  ListState& s = State(hwnd);
  if (OwnerDrawn(hwnd)) {
    // The parent is told while the item still exists, so it can release whatever the item's data
    // refers to.
    DELETEITEMSTRUCT gone{ODT_LISTBOX, static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID)), static_cast<UINT>(index), hwnd,
                          s.items[static_cast<size_t>(index)].data};
    if (HWND parent = GetParent(hwnd)) SendMessageW(parent, WM_DELETEITEM, gone.CtlID, reinterpret_cast<LPARAM>(&gone));
  }
  s.items.erase(s.items.begin() + index);
  if (s.current == index) s.current = -1;
  else if (s.current > index) --s.current;
  // A caret after the deleted item moves back with its own item. Deleting the last of 5 items with
  // the caret on it leaves the caret at 4, which the clamp turns into 3; an empty list gives 0.
  s.caret = std::clamp(s.caret > index ? s.caret - 1 : s.caret, 0, std::max(0, Count(hwnd) - 1));
  s.top = std::clamp(s.top, 0, std::max(0, Count(hwnd) - 1));
}

// A prefix search (or a whole-text one) without regard to case, from after `start`, wrapping.
LRESULT Find(HWND hwnd, WPARAM start, LPCWSTR wanted, bool exact) {
  const int n = Count(hwnd);
  if (!wanted || n == 0) return LB_ERR;
  const std::u16string key(wanted);
  // The item at `start` is tried last: with 5 items and start 3 the order is 4, 0, 1, 2, 3. A
  // start of -1, or one outside the list, begins at 0.
  const int first = static_cast<int>(start) < -1 || static_cast<int>(start) >= n ? 0 : static_cast<int>(start) + 1;
  for (int step = 0; step < n; ++step) {
    const int i = (first + step) % n;
    const Item& item = State(hwnd).items[static_cast<size_t>(i)];
    if (!HasStrings(hwnd)) {
      if (item.data == reinterpret_cast<ULONG_PTR>(wanted)) return i;
      continue;
    }
    if (exact ? _wcsicmp(item.text.c_str(), key.c_str()) == 0
              : item.text.size() >= key.size() && _wcsnicmp(item.text.c_str(), key.c_str(), key.size()) == 0) {
      return i;
    }
  }
  return LB_ERR;
}

// Moves the selection of a single-selection list; true when it changed.
bool SelectSingle(HWND hwnd, int index) {
  // Leaves the parent uninformed, so that a change by message stays quiet; Choose sends the
  // notification for the user's own changes. An index of -1 clears the selection but leaves the
  // caret where it was.
  ListState& s = State(hwnd);
  if (index == s.current) return false;
  s.current = index;
  if (index >= 0) s.caret = index;
  ShowItem(hwnd, index);
  Redraw(hwnd);
  // Accessibility children are numbered from 1, hence the index plus 1.
  NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, index + 1);
  return true;
}

void SelectRange(HWND hwnd, int from, int to, bool selected) {
  ListState& s = State(hwnd);
  if (from > to) std::swap(from, to);
  // Both ends are included, may come in either order and are cut to the list. For an empty list a
  // range of 0 to -1 is swapped to -1 to 0, and the loop then runs from 0 to -1, which is not at
  // all.
  for (int i = std::max(0, from); i <= std::min(to, Count(hwnd) - 1); ++i) s.items[static_cast<size_t>(i)].selected = selected;
  Redraw(hwnd);
}

// A choice of the user (pointer or keyboard) of item `index`.
void Choose(HWND hwnd, int index, bool shift, bool control) {
  ListState& s = State(hwnd);
  if (index < 0 || index >= Count(hwnd) || (StyleOf(hwnd) & LBS_NOSEL)) return;
  if (!Multiple(hwnd)) {
    // Choosing the item already selected sends nothing, so a drag within one row does not repeat
    // the notification.
    if (SelectSingle(hwnd, index)) Notify(hwnd, LBN_SELCHANGE);
    return;
  }
  if (StyleOf(hwnd) & LBS_MULTIPLESEL) {
    // Here each choice flips one item and leaves the others alone, whatever keys are held.
    s.items[static_cast<size_t>(index)].selected = !s.items[static_cast<size_t>(index)].selected;
  } else if (shift && s.anchor >= 0) {
    // The anchor stays put, so a later choice with shift stretches from the same item: from anchor
    // 2, item 5 selects 2 to 5 and then item 3 leaves 2 to 3. With control held the earlier
    // selection is kept as well.
    if (!control) SelectRange(hwnd, 0, Count(hwnd) - 1, false);
    SelectRange(hwnd, s.anchor, index, true);
  } else {
    if (!control) SelectRange(hwnd, 0, Count(hwnd) - 1, false);
    // Control flips this item among the others; without it the others have just been cleared and
    // this one is set. Either way it becomes the anchor for the next range.
    s.items[static_cast<size_t>(index)].selected = control ? !s.items[static_cast<size_t>(index)].selected : true;
    s.anchor = index;
  }
  s.caret = index;
  ShowItem(hwnd, index);
  Redraw(hwnd);
  Notify(hwnd, LBN_SELCHANGE);
}

int ItemAt(HWND hwnd, POINT p) {
  const ListState& s = State(hwnd);
  int y = 0;
  // Goes by the height alone, adding up rows from the top item as ItemRect does. A point above the
  // client area or below the last item matches no row and gives -1.
  for (int i = s.top; i < Count(hwnd); ++i) {
    const int h = ItemHeight(hwnd, i);
    if (p.y >= y && p.y < y + h) return i;
    y += h;
  }
  return -1;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  ListState& s = State(hwnd);
  HBRUSH background = ParentBrush(hwnd, hdc, WM_CTLCOLORLISTBOX);
  // Read after ParentBrush, because a parent answering WM_CTLCOLORLISTBOX may set the text colour
  // on this device context. The loop below changes that colour, so it is kept here for the
  // unselected items.
  const COLORREF ink = IsWindowEnabled(hwnd) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, background);
  HGDIOBJ oldFont = SelectObject(hdc, FontOrDefault(s.font));
  for (int i = s.top; i < Count(hwnd); ++i) {
    RECT r = ItemRect(hwnd, i);
    // Rows follow one another downwards, so the first one below the client area ends the work.
    if (r.top >= client.bottom) break;
    const Item& item = s.items[static_cast<size_t>(i)];
    const bool selected = Multiple(hwnd) ? item.selected : i == s.current;
    const bool focus = s.focused && i == s.caret;
    // The parent draws the whole row, highlight and focus rectangle included, from the states
    // passed here; the list adds nothing to it.
    if (OwnerDrawn(hwnd)) {
      DRAWITEMSTRUCT draw{ODT_LISTBOX, static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                          (selected ? ODS_SELECTED : 0u) | (focus ? ODS_FOCUS : 0u) | (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED),
                          hwnd, hdc, r, item.data};
      if (HWND parent = GetParent(hwnd)) SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
      continue;
    }
    if (selected) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
    RECT text{r.left + 2, r.top, r.right, r.bottom};
    DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (focus) DrawFocusRect(hdc, &r);
  }
  // An empty list has no row to carry the focus rectangle, so it is drawn where the first item
  // would stand.
  if (Count(hwnd) == 0 && s.focused) {
    RECT r{0, 0, client.right, s.itemHeight};
    DrawFocusRect(hdc, &r);
  }
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &paint);
}

void KeyDown(HWND hwnd, WPARAM key) {
  ListState& s = State(hwnd);
  if (StyleOf(hwnd) & LBS_WANTKEYBOARDINPUT) {
    if (HWND parent = GetParent(hwnd)) {
      LRESULT answer = SendMessageW(parent, WM_VKEYTOITEM, MAKEWPARAM(static_cast<int>(key), s.caret), reinterpret_cast<LPARAM>(hwnd));
      // -2 is the parent's word that it has dealt with the key itself.
      if (answer == -2) return;
    }
  }
  // With nothing selected a single-selection list starts from -1, so the down key reaches item 0.
  const int from = Multiple(hwnd) ? s.caret : std::max(s.current, -1);
  int to = from;
  switch (key) {
    case VK_UP: to = from - 1; break;
    case VK_DOWN: to = from + 1; break;
    // A page moves one row less than is visible, to keep a row in common: with 5 visible, page
    // down goes from 10 to 14 and page up from 10 to 6.
    case VK_PRIOR: to = from - VisibleCount(hwnd) + 1; break;
    case VK_NEXT: to = from + VisibleCount(hwnd) - 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = Count(hwnd) - 1; break;
    case VK_SPACE:
      if (StyleOf(hwnd) & LBS_MULTIPLESEL) Choose(hwnd, s.caret, false, false);
      return;
    default: return;
  }
  to = std::clamp(to, 0, Count(hwnd) - 1);
  if (Count(hwnd) == 0) return;
  // In this style the keys move the caret without selecting, and the space bar flips the item
  // under it. In the others the selection goes with the key, stretched from the anchor when shift
  // is held in an extended list.
  if (StyleOf(hwnd) & LBS_MULTIPLESEL) {
    s.caret = to;
    ShowItem(hwnd, to);
    Redraw(hwnd);
  } else {
    Choose(hwnd, to, GetKeyState(VK_SHIFT) < 0, false);
  }
}

void Character(HWND hwnd, char16_t c) {
  ListState& s = State(hwnd);
  if (c < u' ' || !HasStrings(hwnd)) return;
  // A pause of more than a second starts a new prefix. The unsigned difference stays right when
  // the tick count wraps round to 0.
  if (GetTickCount() - s.typedAt > 1000) s.typed.clear();
  s.typedAt = GetTickCount();
  s.typed.push_back(c);
  // Find begins after the index it is given. A first character therefore looks beyond the caret,
  // so typing it again after a pause goes on to the next match; a longer prefix passes the caret
  // less 1, so the present item stays chosen while it still matches.
  LRESULT found = Find(hwnd, static_cast<WPARAM>(s.typed.size() == 1 ? s.caret : s.caret - 1), s.typed.c_str(), false);
  // Goes through Choose like a click, so the parent hears of the change.
  if (found != LB_ERR) Choose(hwnd, static_cast<int>(found), false, false);
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The state has to exist before any other message reads it. Breaking out passes the message on
    // to DefWindowProcW, whose answer lets the creation go ahead.
    case WM_NCCREATE: CreateState<ListState>(hwnd)->itemHeight = FontHeight(nullptr); break;
    case WM_NCDESTROY:
      while (Count(hwnd)) Delete(hwnd, Count(hwnd) - 1);
      // Comes after the items are gone, since Delete needs the state and an owner-drawn list's
      // parent is told of each item.
      DestroyState<ListState>(hwnd);
      break;
    case WM_CREATE: SyncScrollBar(hwnd); return 0;
    case WM_SIZE:
      // A larger window may show more than lies beyond the present position, so both positions are
      // limited anew.
      SetTop(hwnd, State(hwnd).top);
      SetLeft(hwnd, State(hwnd).left);
      return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint fills the whole client area itself, so erasing first would just add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      // An owner-drawn list has its heights from the parent, so a new font leaves them alone.
      if (!OwnerDrawn(hwnd)) State(hwnd).itemHeight = FontHeight(State(hwnd).font);
      SyncScrollBar(hwnd);
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    // Keeps a dialog from using the arrows to change controls and the characters as mnemonics.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      State(hwnd).focused = true;
      Redraw(hwnd);
      Notify(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      State(hwnd).focused = false;
      Redraw(hwnd);
      Notify(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_LBUTTONDOWN: {
      // The list of a combo box leaves the focus where it is.
      if (!(StyleOf(hwnd) & LBS_COMBOBOX)) SetFocus(hwnd);
      const int index = ItemAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      Choose(hwnd, index, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0);
      if (!Multiple(hwnd)) {
        // Tracking starts even when the press hit no item, so dragging from the blank part onto a
        // row selects it. Capture keeps the moves coming once the pointer has left the window.
        State(hwnd).tracking = true;
        SetCapture(hwnd);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (State(hwnd).tracking) {
        const int index = ItemAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Past the rows the last choice stands.
        if (index >= 0) Choose(hwnd, index, false, false);
      }
      return 0;
    case WM_LBUTTONUP: StopTracking(State(hwnd).tracking); return 0;
    // Capture can be lost without the button being released here, and the drag has to end then
    // too.
    case WM_CAPTURECHANGED: State(hwnd).tracking = false; return 0;
    case WM_LBUTTONDBLCLK:
      if (ItemAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) >= 0) Notify(hwnd, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN: KeyDown(hwnd, wParam); return 0;
    case WM_CHAR: Character(hwnd, static_cast<char16_t>(wParam)); return 0;
    case WM_MOUSEWHEEL:
      // Three rows for each notch: a delta of 120 lowers the top by 3 and one of -240 raises it by
      // 6.
      SetTop(hwnd, State(hwnd).top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      return 0;
    case WM_VSCROLL: {
      const ListState& s = State(hwnd);
      // The count passed as the last position is beyond the limit on purpose of the request:
      // SetTop reduces it to the start of the last page.
      if (auto top = RequestedPosition(hwnd, SB_VERT, LOWORD(wParam), s.top, 1, VisibleCount(hwnd), Count(hwnd)))
        SetTop(hwnd, *top);
      return 0;
    }
    case WM_HSCROLL: {
      const ListState& s = State(hwnd);
      // A line step sideways is half a row's height, 8 pixels for rows of 16, and at least 1 so
      // that the arrows still move.
      if (auto left = RequestedPosition(hwnd, SB_HORZ, LOWORD(wParam), s.left, std::max(1, s.itemHeight / 2),
                                        ClientWidth(hwnd), s.extent))
        SetLeft(hwnd, *left);
      return 0;
    }
    case LB_GETHORIZONTALEXTENT: return State(hwnd).extent;
    case LB_SETHORIZONTALEXTENT:
      State(hwnd).extent = std::max(0, static_cast<int>(wParam));
      // A smaller extent may leave the list scrolled too far; setting the same position again
      // limits it and updates the scroll bar.
      SetLeft(hwnd, State(hwnd).left);
      return 0;
    case LB_ADDSTRING: return Insert(hwnd, -1, lParam, (StyleOf(hwnd) & LBS_SORT) != 0);
    // Keeps the place asked for even in a list with LBS_SORT.
    case LB_INSERTSTRING: return Insert(hwnd, static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING:
      if (!Valid(hwnd, wParam)) return LB_ERR;
      Delete(hwnd, static_cast<int>(wParam));
      SyncScrollBar(hwnd);
      Redraw(hwnd);
      return Count(hwnd);
    case LB_RESETCONTENT:
      while (Count(hwnd)) Delete(hwnd, Count(hwnd) - 1);
      State(hwnd).current = -1;
      State(hwnd).top = 0;
      SyncScrollBar(hwnd);
      Redraw(hwnd);
      return 0;
    case LB_GETCOUNT: return Count(hwnd);
    case LB_GETTEXT: {
      if (!Valid(hwnd, wParam) || !lParam) return LB_ERR;
      const Item& item = State(hwnd).items[wParam];
      if (!HasStrings(hwnd)) {
        *reinterpret_cast<ULONG_PTR*>(lParam) = item.data;
        return sizeof(ULONG_PTR);
      }
      // The message carries no buffer size, so the caller has to provide room for the length from
      // LB_GETTEXTLEN plus the terminator, which the answer does not count.
      item.text.copy(reinterpret_cast<char16_t*>(lParam), item.text.size());
      reinterpret_cast<char16_t*>(lParam)[item.text.size()] = u'\0';
      return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN:
      if (!Valid(hwnd, wParam)) return LB_ERR;
      return HasStrings(hwnd) ? static_cast<LRESULT>(State(hwnd).items[wParam].text.size()) : sizeof(ULONG_PTR);
    case LB_SETCURSEL:
      if (Multiple(hwnd)) return LB_ERR;
      if (static_cast<int>(wParam) == -1) {
        SelectSingle(hwnd, -1);
        // Clearing the selection answers LB_ERR although it has been done.
        return LB_ERR;
      }
      if (!Valid(hwnd, wParam)) return LB_ERR;
      SelectSingle(hwnd, static_cast<int>(wParam));
      return static_cast<LRESULT>(wParam);
    case LB_GETCURSEL:
      // A multiple-selection list has no single selection to report, so the caret's item stands in
      // for it.
      if (Multiple(hwnd)) return Count(hwnd) ? State(hwnd).caret : LB_ERR;
      return State(hwnd).current;
    case LB_SETSEL:
      if (!Multiple(hwnd)) return LB_ERR;
      // An item index of -1 addresses the whole list.
      if (static_cast<int>(lParam) == -1) SelectRange(hwnd, 0, Count(hwnd) - 1, wParam != 0);
      else if (Valid(hwnd, static_cast<WPARAM>(lParam))) SelectRange(hwnd, static_cast<int>(lParam), static_cast<int>(lParam), wParam != 0);
      else return LB_ERR;
      return 0;
    case LB_GETSEL:
      if (!Valid(hwnd, wParam)) return LB_ERR;
      return Multiple(hwnd) ? State(hwnd).items[wParam].selected : static_cast<int>(wParam) == State(hwnd).current;
    case LB_GETSELCOUNT: {
      if (!Multiple(hwnd)) return LB_ERR;
      return std::count_if(State(hwnd).items.begin(), State(hwnd).items.end(), [](const Item& i) { return i.selected; });
    }
    case LB_GETSELITEMS: {
      if (!Multiple(hwnd) || !lParam) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // Writes the indexes in ascending order and stops at the number of entries the caller has
      // room for.
      for (int i = 0; i < Count(hwnd) && n < static_cast<int>(wParam); ++i) {
        if (State(hwnd).items[static_cast<size_t>(i)].selected) out[n++] = i;
      }
      return n;
    }
    case LB_SELITEMRANGE:
      if (!Multiple(hwnd)) return LB_ERR;
      // Both ends share one LPARAM, 16 bits each, so this message reaches items up to 65535;
      // LB_SELITEMRANGEEX passes each end in full.
      SelectRange(hwnd, LOWORD(lParam), HIWORD(lParam), wParam != 0);
      return 0;
    case LB_SELITEMRANGEEX:
      if (!Multiple(hwnd)) return LB_ERR;
      // The order of the ends tells what to do: 2 then 5 selects items 2 to 5, while 5 then 2
      // deselects them.
      if (static_cast<int>(lParam) >= static_cast<int>(wParam)) SelectRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam), true);
      else SelectRange(hwnd, static_cast<int>(lParam), static_cast<int>(wParam), false);
      return 0;
    case LB_FINDSTRING: return Find(hwnd, wParam, reinterpret_cast<LPCWSTR>(lParam), false);
    case LB_FINDSTRINGEXACT: return Find(hwnd, wParam, reinterpret_cast<LPCWSTR>(lParam), true);
    case LB_SELECTSTRING: {
      LRESULT found = Find(hwnd, wParam, reinterpret_cast<LPCWSTR>(lParam), false);
      if (found != LB_ERR && !Multiple(hwnd)) SelectSingle(hwnd, static_cast<int>(found));
      return found;
    }
    case LB_GETITEMDATA:
      if (!Valid(hwnd, wParam)) return LB_ERR;
      return static_cast<LRESULT>(State(hwnd).items[wParam].data);
    case LB_SETITEMDATA:
      if (!Valid(hwnd, wParam)) return LB_ERR;
      State(hwnd).items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_GETTOPINDEX: return State(hwnd).top;
    case LB_SETTOPINDEX:
      // An empty list has no valid index, so any is let through there and SetTop turns it into 0.
      if (!Valid(hwnd, wParam) && Count(hwnd)) return LB_ERR;
      SetTop(hwnd, static_cast<int>(wParam));
      return 0;
    case LB_GETITEMRECT:
      if (!Valid(hwnd, wParam) || !lParam) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, static_cast<int>(wParam));
      return 1;
    case LB_GETITEMHEIGHT: return ItemHeight(hwnd, static_cast<int>(wParam));
    case LB_SETITEMHEIGHT:
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      // Sets one item's height in a variable-height list; otherwise the index is ignored and the
      // common height changes.
      if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) && Valid(hwnd, wParam)) State(hwnd).items[wParam].height = LOWORD(lParam);
      else State(hwnd).itemHeight = LOWORD(lParam);
      SyncScrollBar(hwnd);
      Redraw(hwnd);
      return 0;
    case LB_GETCARETINDEX: return State(hwnd).caret;
    case LB_SETCARETINDEX:
      if (!Valid(hwnd, wParam)) return LB_ERR;
      // Moves the focus rectangle and scrolls to it; the selection stays as it is.
      State(hwnd).caret = static_cast<int>(wParam);
      ShowItem(hwnd, State(hwnd).caret);
      Redraw(hwnd);
      return 0;
    case LB_ITEMFROMPOINT: {
      const int index = ItemAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // The low word is the item and the high word is 1 when the point hit none: below the last of
      // 10 items the answer is 0x10009.
      return index < 0 ? MAKELONG(static_cast<WORD>(std::max(0, Count(hwnd) - 1)), 1) : MAKELONG(static_cast<WORD>(index), 0);
    }
    // Reserves room without adding items; the answer is the number of items there is now room for.
    case LB_INITSTORAGE: State(hwnd).items.reserve(State(hwnd).items.size() + wParam); return Count(hwnd) + static_cast<LRESULT>(wParam);
    case LB_SETTABSTOPS: return TRUE;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
