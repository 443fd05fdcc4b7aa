// Tracking a pop-up menu: its windows ("#32768"), one per open level, in a nested modal loop
// that holds the pointer until a command is chosen or the menu is dismissed.
#include <algorithm>
#include <cwctype>

#include "platform/win/Modal.h"
#include "platform/win/ThreadQueue.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/menus/MenuModel.h"

namespace oxu::win {
namespace {

// Pixel sizes shared by Measure, DrawItem and Open. They have to agree, because DrawItem paints
// into the rectangles Measure laid out and Open offsets a sub-menu by the border.
constexpr int kBorder = 3;
constexpr int kCheckColumn = 20;
constexpr int kArrowColumn = 16;
constexpr int kSeparatorHeight = 9;

// One open pop-up window. Levels sit in the tracking list from the root to the deepest, and a
// level's index there is what Hilite and Choose take.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  // Position of the lit item in the menu, or -1 while none is lit.
  int hilite = -1;
  // One rectangle per menu item at the same index, separators included, filled by Measure.
  std::vector<RECT> items;  // client coordinates
};

// State of one tracking run. It lives on the stack of TrackPopupMenuEx, and the thread's pointer
// to it is set only while that call runs.
struct Tracking {
  HWND owner = nullptr;
  UINT flags = 0;
  std::vector<Level> levels;
  // Setting this closes nothing by itself: the modal loop sees it on its next turn, and
  // TrackPopupMenuEx then takes the windows down.
  bool done = false;
  // The command to report. Zero stands for nothing chosen, so an item whose id is 0 ends the menu
  // but reads as no choice.
  UINT chosen = 0;
};

// The menu this thread tracks (menus do not nest).
thread_local Tracking* tracking = nullptr;

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Reads the tracking state without a null test, so it may be called only while a menu is tracked.
bool Notifies() { return !(tracking->flags & TPM_NONOTIFY); }

// Maps a window back to its level for painting. Gives null when nothing is tracked, or when the
// window is not in the list, as for a level already popped.
Level* LevelOf(HWND window) {
  if (!tracking) return nullptr;
  for (Level& level : tracking->levels) {
    if (level.window == window) return &level;
  }
  return nullptr;
}

// Splits an item's text at the first tab: "Copy\tCtrl+C" gives the label "Copy" and the shortcut
// "Ctrl+C". Without a tab, find gives npos, so substr returns the whole text and the shortcut is
// empty.
std::u16string Label(const MenuItem& item, std::u16string* shortcut) {
  size_t tab = item.text.find(u'\t');
  if (shortcut) *shortcut = tab == std::u16string::npos ? u"" : item.text.substr(tab + 1);
  return item.text.substr(0, tab);
}

SIZE TextSize(HDC hdc, const std::u16string& text) {
  RECT r{0, 0, 0, 0};
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Sizes every item of a level; owner-drawn items and bitmap call-backs ask the owner.
SIZE Measure(Level& level) {
  auto menu = FindMenu(level.menu);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, MenuFont());
  std::vector<SIZE> sizes;
  int width = 0;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    SIZE size{0, 0};
    if (item.IsSeparator()) {
      size = SIZE{0, kSeparatorHeight};
    } else if ((item.type & MFT_OWNERDRAW) || item.bitmap == HBMMENU_CALLBACK) {
      MEASUREITEMSTRUCT measure{ODT_MENU, 0, item.id, 0, 0, item.data};
      SendMessageW(tracking->owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
      size = SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
      // For a bitmap call-back the owner measures just the picture, so the label and both side
      // columns are added here. A picture 16 wide with a label of 50 gives 16 + 50 + 20 + 16 =
      // 102.
      if (!(item.type & MFT_OWNERDRAW)) {
        std::u16string shortcut;
        SIZE text = TextSize(hdc, Label(item, &shortcut));
        size.cx += text.cx + kCheckColumn + kArrowColumn;
        size.cy = std::max<LONG>(size.cy, GetSystemMetrics(SM_CYMENU));
      }
    } else {
      std::u16string shortcut;
      SIZE text = TextSize(hdc, Label(item, &shortcut));
      SIZE keys = TextSize(hdc, shortcut);
      // The 24 pixels keep the label and shortcut apart and count only when there is a shortcut. A
      // label of 50 with a shortcut of 30 gives 20 + 50 + 24 + 30 + 16 = 140.
      size = SIZE{kCheckColumn + text.cx + (shortcut.empty() ? 0 : 24 + keys.cx) + kArrowColumn,
                  std::max<LONG>(GetSystemMetrics(SM_CYMENU), text.cy + 6)};
    }
    sizes.push_back(size);
    width = std::max<int>(width, size.cx);
  }
  SelectObject(hdc, old);
  DeleteDC(hdc);
  // Rows are laid out in a second pass, since each one spans the widest item and that width is
  // known only now. Heights of 20, 9 and 20 give tops of 3, 23 and 32 and a total height of 55
  // with both borders.
  level.items.clear();
  int y = kBorder;
  for (const SIZE& size : sizes) {
    level.items.push_back(RECT{kBorder, y, kBorder + width, y + size.cy});
    y += size.cy;
  }
  return SIZE{width + 2 * kBorder, y + kBorder};
}

void DrawItem(HDC hdc, const Level& level, size_t index) {
  auto menu = FindMenu(level.menu);
  const MenuItem& item = menu->items[index];
  RECT r = level.items[index];
  // The cast matters: the lit index is signed and -1 when nothing is lit, so it must not be
  // compared as an unsigned value.
  const bool hilite = static_cast<int>(index) == level.hilite;
  if (item.IsSeparator()) {
    FillRect(hdc, &r, GetSysColorBrush(COLOR_MENU));
    RECT line{r.left + 2, (r.top + r.bottom) / 2 - 1, r.right - 2, (r.top + r.bottom) / 2 + 1};
    DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  const UINT odState = (hilite ? ODS_SELECTED : 0u) | (item.IsGreyed() ? ODS_GRAYED | ODS_DISABLED : 0u) |
                       ((item.state & MFS_CHECKED) ? ODS_CHECKED : 0u) | ((item.state & MFS_DEFAULT) ? ODS_DEFAULT : 0u);
  // An owner-drawn item is left wholly to the owner, background and check mark included. By Win32
  // convention the window field of the structure carries the menu handle for menu items.
  if (item.type & MFT_OWNERDRAW) {
    DRAWITEMSTRUCT draw{ODT_MENU, 0, item.id, ODA_DRAWENTIRE, odState, reinterpret_cast<HWND>(level.menu), hdc, r, item.data};
    SendMessageW(tracking->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    return;
  }
  FillRect(hdc, &r, GetSysColorBrush(hilite ? COLOR_MENUHILIGHT : COLOR_MENU));
  const COLORREF ink = item.IsGreyed() ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  if (item.state & MFS_CHECKED) {
    // An 8 by 8 box in the check column, centred in the row: a row 20 high with its top at 3 puts
    // the mark's top at 3 + (20 - 8) / 2 = 9.
    RECT mark{r.left + 4, r.top + (r.bottom - r.top - 8) / 2, r.left + 12, r.top + (r.bottom - r.top - 8) / 2 + 8};
    HBRUSH brush = CreateSolidBrush(ink);
    if (item.type & MFT_RADIOCHECK) {
      HGDIOBJ oldBrush = SelectObject(hdc, brush);
      HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
      Ellipse(hdc, mark.left + 1, mark.top + 1, mark.right, mark.bottom);
      SelectObject(hdc, oldBrush);
      SelectObject(hdc, oldPen);
    } else {
      // The tick is made of one-pixel columns, each 3 pixels high. Three columns step down from
      // row 3 to row 5 of the box, then five step up from row 5 to row 1, filling its 8 columns.
      for (int i = 0; i < 3; ++i) {
        RECT a{mark.left + i, mark.top + 3 + i, mark.left + i + 1, mark.top + 6 + i};
        FillRect(hdc, &a, brush);
      }
      for (int i = 0; i < 5; ++i) {
        RECT b{mark.left + 3 + i, mark.top + 5 - i, mark.left + 4 + i, mark.top + 8 - i};
        FillRect(hdc, &b, brush);
      }
    }
    DeleteObject(brush);
  }
  if (item.bitmap == HBMMENU_CALLBACK) {
    // The owner paints only the check column here, over the background already filled above; the
    // label still gets drawn below.
    DRAWITEMSTRUCT draw{ODT_MENU, 0, item.id, ODA_DRAWENTIRE, odState, reinterpret_cast<HWND>(level.menu), hdc,
                        RECT{r.left, r.top, r.left + kCheckColumn, r.bottom}, item.data};
    SendMessageW(tracking->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
  }
  std::u16string shortcut;
  std::u16string label = Label(item, &shortcut);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, ink);
  RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
  DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (!shortcut.empty()) DrawTextW(hdc, shortcut.c_str(), static_cast<int>(shortcut.size()), &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  if (item.submenu) {
    RECT arrow{r.right - kArrowColumn, r.top, r.right - 4, r.bottom};
    POINT p[3] = {{arrow.left + 4, (r.top + r.bottom) / 2 - 4}, {arrow.left + 4, (r.top + r.bottom) / 2 + 4},
                  {arrow.left + 8, (r.top + r.bottom) / 2}};
    HBRUSH brush = CreateSolidBrush(ink);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ oldBrush = SelectObject(hdc, brush), oldPen = SelectObject(hdc, pen);
    Polygon(hdc, p, 3);
    // The old objects go back into the device context first, because GDI objects must not be
    // deleted while they are selected.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
  }
}

}  // namespace

LRESULT MenuPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(hwnd, &paint);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
      RECT edge = client;
      DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
      HGDIOBJ old = SelectObject(hdc, MenuFont());
      // Rows are drawn only while the window belongs to a tracked level; otherwise just the
      // background and edge appear.
      if (Level* level = LevelOf(hwnd)) {
        for (size_t i = 0; i < level->items.size(); ++i) DrawItem(hdc, *level, i);
      }
      SelectObject(hdc, old);
      EndPaint(hwnd, &paint);
      return 0;
    }
    // WM_PAINT fills the whole client area itself, so claiming the erase as done avoids a second
    // fill and its flicker.
    case WM_ERASEBKGND: return 1;
    // Keeps a click on the menu from activating its window and taking activation from the window
    // that had it.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

namespace {

// Opens a level at a screen point, aligned as the flags say, kept on the screen.
void Open(HMENU menu, POINT at, UINT flags, const RECT* beside) {
  // Sent before the level is measured, so that items the owner changes in reply are sized as
  // changed. The root level skips this, since TrackPopupMenuEx has sent its message already. The
  // low word is the position of the parent's lit item, which Hilite sets before it comes here.
  if (Notifies() && !tracking->levels.empty()) {
    SendMessageW(tracking->owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                 MAKELPARAM(tracking->levels.back().hilite, FALSE));
  }
  Level level;
  level.menu = menu;
  tracking->levels.push_back(level);
  Level& added = tracking->levels.back();
  SIZE size = Measure(added);
  POINT p = at;
  if (beside) {
    // Raising the window by the border puts its first row level with the parent's item, because
    // rows start that far down inside the window.
    p = POINT{beside->right, beside->top - kBorder};
  } else {
    if (flags & TPM_RIGHTALIGN) p.x -= size.cx;
    else if (flags & TPM_CENTERALIGN) p.x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN) p.y -= size.cy;
    else if (flags & TPM_VCENTERALIGN) p.y -= size.cy / 2;
  }
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // A sub-menu that would cross the right edge flips to the left side of its parent item; a root
  // menu just slides back. On a screen 1920 wide, an item from 1700 to 1900 with a sub-menu 150
  // wide gives 2050, so the sub-menu opens at 1700 - 150 = 1550.
  if (p.x + size.cx > screenWidth) p.x = beside ? beside->left - size.cx : screenWidth - size.cx;
  if (p.y + size.cy > screenHeight) p.y = screenHeight - size.cy;
  // This clamp comes last, so a menu larger than the screen still shows its top left corner.
  p.x = std::max<LONG>(0, p.x);
  p.y = std::max<LONG>(0, p.y);
  HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"#32768", u"", WS_POPUP, p.x, p.y, size.cx,
                                size.cy, tracking->owner, nullptr, nullptr, nullptr);
  // The handle must be stored before the window is shown, because painting finds the level by its
  // window.
  tracking->levels.back().window = window;
  ShowWindow(window, SW_SHOWNA);
}

void CloseLevelsAfter(size_t keep) {
  while (tracking->levels.size() > keep) {
    // The level is copied and popped before the owner is told and the window destroyed, so
    // whatever runs during those calls no longer finds it in the list.
    Level level = tracking->levels.back();
    tracking->levels.pop_back();
    if (Notifies()) SendMessageW(tracking->owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu), 0);
    DestroyWindow(level.window);
  }
}

// Hilites an item of a level, opening its pop-up or closing deeper levels.
void Hilite(size_t levelIndex, int item) {
  Level& level = tracking->levels[levelIndex];
  // The item already lit keeps what it opened: the pointer moving along it, or Right pressed on
  // it, goes on into its sub-menu.
  if (level.hilite == item) return;
  // Deeper levels belong to the item lit until now, so they go before the new one is lit. The
  // reference to this level stays valid, as only entries behind it are removed.
  CloseLevelsAfter(levelIndex + 1);
  level.hilite = item;
  InvalidateRect(level.window, nullptr, FALSE);
  auto menu = FindMenu(level.menu);
  if (item < 0 || !menu) return;
  const MenuItem& chosen = menu->items[static_cast<size_t>(item)];
  if (Notifies()) {
    SendMessageW(tracking->owner, WM_MENUSELECT,
                 MAKEWPARAM(chosen.submenu ? item : static_cast<int>(chosen.id),
                            (chosen.submenu ? MF_POPUP : 0) | (chosen.IsGreyed() ? MF_GRAYED : 0)),
                 reinterpret_cast<LPARAM>(level.menu));
  }
  if (chosen.submenu && !chosen.IsGreyed()) {
    // A copy, because it is converted to screen coordinates in place while the level's own
    // rectangles must stay in client coordinates. Opening also grows the level list, so the level
    // reference must not be used after that call.
    RECT r = level.items[static_cast<size_t>(item)];
    MapWindowPoints(level.window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    Open(chosen.submenu, POINT{}, 0, &r);
  }
}

// The level and item under a screen point, deepest level first.
bool ItemAt(POINT screen, size_t* levelIndex, int* item) {
  // Windows may overlap when a sub-menu was flipped or pushed back onto the screen, so the deepest
  // one wins. A point on a border or between items still counts as inside, with item -1.
  for (size_t l = tracking->levels.size(); l-- > 0;) {
    Level& level = tracking->levels[l];
    RECT window;
    GetWindowRect(level.window, &window);
    if (!PtInRect(&window, screen)) continue;
    *levelIndex = l;
    *item = -1;
    POINT client = screen;
    ScreenToClient(level.window, &client);
    for (size_t i = 0; i < level.items.size(); ++i) {
      if (PtInRect(&level.items[i], client)) *item = static_cast<int>(i);
    }
    return true;
  }
  return false;
}

// Chooses an item: a command ends the menu, a pop-up opens, a greyed item does nothing.
void Choose(size_t levelIndex, int item) {
  auto menu = FindMenu(tracking->levels[levelIndex].menu);
  if (!menu || item < 0) return;
  const MenuItem& chosen = menu->items[static_cast<size_t>(item)];
  if (chosen.IsSeparator() || chosen.IsGreyed()) return;
  if (chosen.submenu) {
    Hilite(levelIndex, item);
    if (tracking->levels.size() > levelIndex + 1) {
      Level& inner = tracking->levels[levelIndex + 1];
      // Entering a sub-menu lights its first item that is not a separator.
      for (size_t i = 0; i < inner.items.size(); ++i) {
        auto innerMenu = FindMenu(inner.menu);
        if (!innerMenu->items[i].IsSeparator()) {
          Hilite(levelIndex + 1, static_cast<int>(i));
          break;
        }
      }
    }
    return;
  }
  tracking->chosen = chosen.id;
  tracking->done = true;
}

// Moves the lit item of the deepest level by one, wrapping round and passing over separators;
// greyed items can be lit. Bounding the tries by the item count ends the search even in a menu of
// separators alone.
void Step(int direction) {
  const size_t l = tracking->levels.size() - 1;
  Level& level = tracking->levels[l];
  auto menu = FindMenu(level.menu);
  const int n = static_cast<int>(menu->items.size());
  if (n == 0) return;
  int at = level.hilite;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the remainder from going negative. With 5 items, down from 4 gives 0 and up
    // from 0 gives 4. With none lit, down gives 0, and up counts from 0 so that it gives 4 rather
    // than 3.
    at = ((at < 0 && direction < 0 ? 0 : at) + direction + n) % n;
    if (!menu->items[static_cast<size_t>(at)].IsSeparator()) break;
  }
  Hilite(l, at);
}

// Looks in the deepest level for the character after an item's first ampersand, ignoring case.
// When several items share a letter, the first is taken. With no match the owner is asked, and its
// answer holds the action in the high word and an item position in the low word.
void Mnemonic(char16_t c) {
  const size_t l = tracking->levels.size() - 1;
  auto menu = FindMenu(tracking->levels[l].menu);
  const char16_t wanted = static_cast<char16_t>(towupper(c));
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const std::u16string& text = menu->items[i].text;
    size_t amp = text.find(u'&');
    if (amp != std::u16string::npos && amp + 1 < text.size() && towupper(text[amp + 1]) == wanted) {
      Choose(l, static_cast<int>(i));
      return;
    }
  }
  if (!Notifies()) return;
  LRESULT answer = SendMessageW(tracking->owner, WM_MENUCHAR, MAKEWPARAM(c, MF_POPUP),
                                reinterpret_cast<LPARAM>(tracking->levels[l].menu));
  switch (HIWORD(answer)) {
    case MNC_CLOSE: tracking->done = true; break;
    case MNC_EXECUTE: Choose(l, LOWORD(answer)); break;
    case MNC_SELECT: Hilite(l, LOWORD(answer)); break;
    default: break;
  }
}

// The left button always chooses on release; the right one does so only when the caller asked for
// it.
bool IsChoosingButton(UINT message) {
  return message == WM_LBUTTONUP || ((tracking->flags & TPM_RIGHTBUTTON) && message == WM_RBUTTONUP);
}

// The menu's share of the input while it tracks; true when it took the message.
bool HandleInput(MSG& msg) {
  if (!tracking) return false;
  switch (msg.message) {
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: {
      size_t level = 0;
      int item = -1;
      // Uses the screen position kept in the message, since with the pointer captured the
      // coordinates in lParam relate to the capturing window, whichever level lies under the
      // pointer.
      const bool inside = ItemAt(msg.pt, &level, &item);
      if (!inside) {
        // Only a press outside dismisses the menu. A release outside is swallowed, so a menu
        // opened on a button press survives letting that button go.
        if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP && msg.message != WM_RBUTTONUP &&
            msg.message != WM_MBUTTONUP) {
          tracking->done = true;
        }
        return true;
      }
      if (item >= 0 && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN)) {
        Hilite(level, item);
      }
      if (IsChoosingButton(msg.message)) Choose(level, item);
      return true;
    }
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
      switch (msg.wParam) {
        case VK_UP: Step(-1); break;
        case VK_DOWN: Step(1); break;
        case VK_RIGHT: {
          // Into the sub-menu that the lit item opened, onto its first item.
          const size_t l = tracking->levels.size() - 1;
          if (tracking->levels[l].hilite >= 0) Choose(l, tracking->levels[l].hilite);
          else if (l > 0) Step(1);
          break;
        }
        case VK_LEFT:
          if (tracking->levels.size() > 1) CloseLevelsAfter(tracking->levels.size() - 1);
          break;
        case VK_RETURN: {
          const size_t l = tracking->levels.size() - 1;
          Choose(l, tracking->levels[l].hilite);
          break;
        }
        case VK_ESCAPE:
          // Escape backs out one level at a time and ends tracking only at the root.
          if (tracking->levels.size() > 1) CloseLevelsAfter(tracking->levels.size() - 1);
          else tracking->done = true;
          break;
        case VK_MENU: case VK_F10: tracking->done = true; break;
        // The modal loop skips its own translation for messages taken here, so without this call
        // no WM_CHAR would follow and mnemonics would never be reached.
        default: TranslateMessage(&msg); break;
      }
      return true;
    case WM_KEYUP: case WM_SYSKEYUP: return true;
    case WM_CHAR: case WM_SYSCHAR: Mnemonic(static_cast<char16_t>(msg.wParam)); return true;
    case WM_CANCELMODE: tracking->done = true; return true;
    default: return false;
  }
}

}  // namespace

// The root menu, which is the first level. The list can be empty during tracking, before the root
// opens and after it closes, and the answer is null then.
HMENU TrackedMenu() { return tracking && !tracking->levels.empty() ? tracking->levels.front().menu : nullptr; }

bool FindOpenMenuItem(UINT command, RECT* screen, bool* greyed) {
  if (!tracking) return false;
  for (size_t l = 0; l < tracking->levels.size(); ++l) {
    auto menu = FindMenu(tracking->levels[l].menu);
    for (size_t i = 0; menu && i < menu->items.size(); ++i) {
      const MenuItem& item = menu->items[i];
      FoundItem inside;
      const bool here = !item.submenu && !item.IsSeparator() && item.id == command;
      const bool within = item.submenu && FindItem(item.submenu, command, false, inside);
      if (!here && !within) continue;
      // Lighting the item appends its sub-menu as the next level, which the outer loop reaches
      // because it reads the list's size afresh each time. A greyed pop-up item cannot open, so
      // its own rectangle is reported instead, marked greyed.
      if (within && !item.IsGreyed()) {
        Hilite(l, static_cast<int>(i));
        break;  // look in the level that just opened
      }
      RECT r = tracking->levels[l].items[i];
      MapWindowPoints(tracking->levels[l].window, nullptr, reinterpret_cast<POINT*>(&r), 2);
      *screen = r;
      *greyed = item.IsGreyed();
      return true;
    }
  }
  return false;
}

}  // namespace oxu::win

using namespace oxu::win;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS*) {
  // One menu per thread at a time: a call made while another is tracked fails at once and sends no
  // messages.
  if (!IsMenu(menu) || !IsWindow(owner) || tracking) return FALSE;
  Tracking state;
  state.owner = owner;
  state.flags = flags;
  // Must be set before the first message goes out, since Notifies and everything called from here
  // on read it.
  tracking = &state;
  if (Notifies()) {
    SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    SendMessageW(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  }
  Open(menu, POINT{x, y}, flags, nullptr);
  HWND first = state.levels.front().window;
  // Sends pointer input to this thread even when the pointer is outside the menu's windows, which
  // is how a press elsewhere dismisses it.
  SetCapture(first);
  {
    ModalScope scope(ModalContext{ModalKind::Menu, first, 0, [] { if (tracking) tracking->done = true; },
                                  [](MSG& m) { return HandleInput(m); }, std::nullopt, owner});
    MSG msg;
    while (!state.done) {
      if (!GetMessageW(&msg, nullptr, 0, 0)) {
        // The quit message has been taken off the queue, so it is posted again for the outer
        // message loop to see.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (HandleInput(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      // A dispatched message may have let another window take the pointer; the menu would then
      // miss its input, so tracking ends.
      if (GetCapture() != first) state.done = true;
    }
  }
  ReleaseCapture();
  // Has to run while the tracking pointer is still set, because closing levels reads both the list
  // and the flags through it.
  CloseLevelsAfter(0);
  tracking = nullptr;
  // The flags are tested directly, as Notifies would read the pointer just cleared. Clearing it
  // first also lets the owner start a new menu while handling these messages.
  if (!(flags & TPM_NONOTIFY)) {
    SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(state.chosen);
  // Posted rather than sent, so the owner handles the command after this call has returned to its
  // message loop, with the menu gone.
  if (state.chosen && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(state.chosen, 0), 0);
  return state.chosen ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
  if (!tracking) return FALSE;
  tracking->done = true;
  // The loop may be waiting in GetMessageW, so an empty message is posted to this thread to wake
  // it and have it see the flag.
  PostMessageW(nullptr, WM_NULL, 0, 0);
  return TRUE;
}
