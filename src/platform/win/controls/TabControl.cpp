// SysTabControl32: a row of tabs over a framed display area. Choosing a tab by pointer or arrow
// key asks the parent first (TCN_SELCHANGING, which may refuse) and tells it after
// (TCN_SELCHANGE); TCM_SETCURSEL chooses silently.
#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

constexpr int kPadding = 6;
constexpr int kRaise = 2;  // the chosen tab stands this much taller
// TCM_INSERTITEMW returns -1 once this many tabs exist.
constexpr size_t kMaxTabs = 1000;
// In UTF-16 units; FromItem cuts longer text without reporting it.
constexpr size_t kMaxText = 4096;

// An image of -1 means none. param belongs to the parent and is stored and returned untouched.
struct Tab {
  std::u16string text;
  int image = -1;
  LPARAM param = 0;
};

// current is -1 while there are no tabs, and the first tab inserted becomes current. The font and
// image list are borrowed handles that this control never destroys.
struct TabState {
  std::vector<Tab> tabs;
  int current = -1;
  HFONT font = nullptr;
  HIMAGELIST images = nullptr;
  bool focused = false;
};

TabState& State(HWND hwnd) { return *StateOf<TabState>(hwnd); }

// A font 13 high gives 13 + 12 - 2 + 2 = 25. This is both the bottom of the tabs and the top of
// the frame, so TabRect, Adjust and Paint must all use it.
int RowHeight(HWND hwnd) { return FontHeight(State(hwnd).font) + 2 * kPadding - 2 + kRaise; }

// The tab's rectangle in client coordinates (the chosen one included, without its raise).
RECT TabRect(HWND hwnd, int index) {
  // Tabs lie end to end, so finding one means measuring those before it. Without images, texts 40
  // and 50 wide give tabs from 2 to 54 and 54 to 116. With no tabs the result is empty.
  const TabState& s = State(hwnd);
  HDC hdc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(s.font));
  int x = kRaise;
  RECT r{};
  int imageWidth = 0, imageHeight = 0;
  if (s.images) ImageList_GetIconSize(s.images, &imageWidth, &imageHeight);
  for (int i = 0; i <= index && i < static_cast<int>(s.tabs.size()); ++i) {
    SIZE extent{};
    const std::u16string& text = s.tabs[i].text;
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
    int width = extent.cx + 2 * kPadding;
    // The 3 pixel gap after the image must match the one in PaintTab, or the text won't fit its
    // tab.
    if (s.images && s.tabs[i].image >= 0) width += imageWidth + 3;
    r = RECT{x, kRaise, x + width, RowHeight(hwnd)};
    x += width;
  }
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
  return r;
}

int TabAt(HWND hwnd, POINT at) {
  for (int i = 0; i < static_cast<int>(State(hwnd).tabs.size()); ++i) {
    RECT r = TabRect(hwnd, i);
    // The chosen tab is drawn larger than its TabRect, so its raised edge has to take clicks too.
    if (i == State(hwnd).current) InflateRect(&r, kRaise, kRaise);
    if (PtInRect(&r, at)) return i;
  }
  return -1;
}

// Chooses a tab as the user does, unless the parent refuses.
void Choose(HWND hwnd, int index) {
  // An arrow key at either end arrives here with an index outside the row and is ignored, so the
  // choice doesn't wrap around. Picking the current tab again sends nothing.
  if (index < 0 || index >= static_cast<int>(State(hwnd).tabs.size()) || index == State(hwnd).current) return;
  NMHDR header{};
  // A non-zero answer is a refusal. The handler may also have destroyed the window, and its state
  // with it, so that is checked before State is used again.
  if (NotifyParent(hwnd, header, TCN_SELCHANGING) || !IsWindow(hwnd)) return;
  State(hwnd).current = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  // Comes last, when the new choice is already in place for a handler that asks for TCM_GETCURSEL,
  // and nothing after it touches the state.
  NotifyParent(hwnd, header, TCN_SELCHANGE);
}

// Takes over just the fields named in the mask, so TCM_SETITEMW can change a tab's text and keep
// its image and param.
void FromItem(Tab& tab, const TCITEMW& item) {
  if ((item.mask & TCIF_TEXT) && item.pszText) {
    std::u16string_view text(item.pszText);
    tab.text = text.substr(0, std::min(text.size(), kMaxText));
  }
  if (item.mask & TCIF_IMAGE) tab.image = item.iImage;
  if (item.mask & TCIF_PARAM) tab.param = item.lParam;
}

void ToItem(const Tab& tab, TCITEMW& item) {
  if ((item.mask & TCIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    // cchTextMax counts the terminator: a buffer of 5 gets at most 4 characters and the zero.
    const size_t n = std::min(tab.text.size(), static_cast<size_t>(item.cchTextMax - 1));
    std::copy_n(tab.text.data(), n, item.pszText);
    item.pszText[n] = 0;
  }
  if (item.mask & TCIF_IMAGE) item.iImage = tab.image;
  if (item.mask & TCIF_PARAM) item.lParam = tab.param;
}

// Converts between the whole control and its display area, the two branches undoing each other.
// With a row of 25, a control of 0, 0, 200, 100 has the display area 2, 27, 198, 98, and larger
// turns that back.
void Adjust(HWND hwnd, BOOL larger, RECT& r) {
  const int row = RowHeight(hwnd);
  if (larger) {
    InflateRect(&r, 2, 2);
    r.top -= row;
  } else {
    r.top += row;
    InflateRect(&r, -2, -2);
  }
}

// Expects the control's font to be selected in hdc already, as Paint does; otherwise the text
// wouldn't match the widths TabRect measured.
void PaintTab(HWND hwnd, HDC hdc, int index) {
  const TabState& s = State(hwnd);
  RECT r = TabRect(hwnd, index);
  const bool chosen = index == s.current;
  if (chosen) {
    r.left -= kRaise;
    r.right += kRaise;
    r.top -= kRaise;
    r.bottom += 1;  // over the frame's top line
  }
  FillRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
  RECT edge = r;
  // No bottom edge, so a tab stays open towards the display area.
  DrawEdge(hdc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
  RECT text = r;
  text.left += kPadding;
  const Tab& tab = s.tabs[index];
  if (s.images && tab.image >= 0) {
    int w = 0, h = 0;
    ImageList_GetIconSize(s.images, &w, &h);
    ImageList_Draw(s.images, tab.image, hdc, text.left, (r.top + r.bottom - h) / 2, ILD_TRANSPARENT);
    text.left += w + 3;
  }
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawTextW(hdc, tab.text.c_str(), static_cast<int>(tab.text.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (chosen && s.focused) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(hdc, &focus);
  }
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  if (HBRUSH background = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC)) FillRect(hdc, &client, background);
  RECT frame = client;
  // The frame starts where the tabs end, so the chosen tab, one pixel longer, covers its top line
  // and joins the page.
  frame.top = RowHeight(hwnd);
  FillRect(hdc, &frame, GetSysColorBrush(COLOR_3DFACE));
  DrawEdge(hdc, &frame, EDGE_RAISED, BF_RECT);
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(State(hwnd).font));
  const int count = static_cast<int>(State(hwnd).tabs.size());
  for (int i = 0; i < count; ++i) {
    if (i != State(hwnd).current) PaintTab(hwnd, hdc, i);
  }
  // Drawn last because its raised sides overlap the neighbouring tabs.
  if (State(hwnd).current >= 0) PaintTab(hwnd, hdc, State(hwnd).current);
  SelectObject(hdc, old);
  EndPaint(hwnd, &paint);
}

// WPARAM is unsigned, so an index of -1 becomes a huge number and fails this test as well.
bool ValidIndex(HWND hwnd, WPARAM index) { return index < State(hwnd).tabs.size(); }

}  // namespace

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<TabState>(hwnd); break;
    case WM_NCDESTROY: DestroyState<TabState>(hwnd); break;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFONT:
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      State(hwnd).focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    // A quick second press arrives as a double click; treating it as a press keeps fast clicking
    // on different tabs from losing a choice.
    case WM_LBUTTONDBLCLK: {
      const int index = TabAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (index < 0) return 0;
      SetFocus(hwnd);
      // Moving the focus runs handlers that may destroy this window.
      if (IsWindow(hwnd)) Choose(hwnd, index);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_LEFT || wParam == VK_RIGHT) {
        Choose(hwnd, State(hwnd).current + (wParam == VK_LEFT ? -1 : 1));
        return 0;
      }
      break;
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(State(hwnd).tabs.size());
    case TCM_INSERTITEMW: {
      auto* item = reinterpret_cast<const TCITEMW*>(lParam);
      TabState& s = State(hwnd);
      if (!item || s.tabs.size() >= kMaxTabs) return -1;
      // An index past the end appends; the position really used is returned.
      const size_t at = std::min<size_t>(wParam, s.tabs.size());
      Tab tab;
      FromItem(tab, *item);
      s.tabs.insert(s.tabs.begin() + static_cast<std::ptrdiff_t>(at), std::move(tab));
      if (s.current < 0) s.current = 0;
      else if (static_cast<int>(at) <= s.current && s.tabs.size() > 1) ++s.current;
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case TCM_SETITEMW:
    case TCM_GETITEMW: {
      auto* item = reinterpret_cast<TCITEMW*>(lParam);
      if (!item || !ValidIndex(hwnd, wParam)) return FALSE;
      if (message == TCM_GETITEMW) {
        ToItem(State(hwnd).tabs[wParam], *item);
      } else {
        FromItem(State(hwnd).tabs[wParam], *item);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return TRUE;
    }
    case TCM_DELETEITEM: {
      TabState& s = State(hwnd);
      if (!ValidIndex(hwnd, wParam)) return FALSE;
      s.tabs.erase(s.tabs.begin() + static_cast<std::ptrdiff_t>(wParam));
      // Deleting an earlier tab shifts the chosen one down. Deleting the chosen tab keeps the
      // index, which now means the next tab, unless it was the last: then the one before is
      // chosen, or -1 if none is left. The parent isn't notified.
      if (static_cast<int>(wParam) < s.current || s.current >= static_cast<int>(s.tabs.size())) --s.current;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      State(hwnd).tabs.clear();
      State(hwnd).current = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return State(hwnd).current;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      if (!ValidIndex(hwnd, wParam)) return -1;
      // Sends no notification, unlike Choose, so a parent may set the tab from its own handler
      // without starting a loop.
      const int old = std::exchange(State(hwnd).current, static_cast<int>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_GETITEMRECT:
      if (!ValidIndex(hwnd, wParam) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = TabRect(hwnd, static_cast<int>(wParam));
      return TRUE;
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int index = TabAt(hwnd, info->pt);
      info->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
      return index;
    }
    case TCM_ADJUSTRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) Adjust(hwnd, static_cast<BOOL>(wParam), *r);
      return 0;
    case TCM_SETIMAGELIST:
      InvalidateRect(hwnd, nullptr, TRUE);
      // Returns the old list to the caller, who remains responsible for destroying it.
      return reinterpret_cast<LRESULT>(std::exchange(State(hwnd).images, reinterpret_cast<HIMAGELIST>(lParam)));
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(State(hwnd).images);
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
