// What a window does with the messages its procedure leaves to the system.
#include <algorithm>
#include <cstring>

#include "platform/win/Atoms.h"
#include "platform/win/InputState.h"
#include "platform/win/NonClient.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"
#include "platform/win/controls/ScrollBar.h"
#include "platform/win/presenter/Presenter.h"

namespace oxu::win {
namespace {

// Stores the text under the tree lock, then tells the presenter and any event listeners once the
// lock is released, so neither runs while the tree is held. A null text is stored as an empty one.
// An unknown window gives FALSE and nothing is announced.
LRESULT SetText(HWND hwnd, LPCWSTR text) {
  std::u16string value = text ? text : u"";
  bool topLevel;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    w->text = value;
    topLevel = w->parent == nullptr;
  }
  if (topLevel) {
    if (Presenter* presenter = ThePresenter()) presenter->SetTitle(hwnd, value);
  }
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
  return TRUE;
}

// Copies at most size - 1 characters and then ends the string: "Hello" with a size of 4 gives n =
// min(5, 3) = 3, so the buffer holds "Hel" and 3 is returned. A size of 0 has to be turned away
// first, because size - 1 would wrap to a huge unsigned number.
LRESULT GetText(HWND hwnd, WPARAM size, LPWSTR buffer) {
  if (!buffer || size == 0) return 0;
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return 0;
  size_t n = std::min(w->text.size(), static_cast<size_t>(size - 1));
  w->text.copy(buffer, n);
  buffer[n] = u'\0';
  return static_cast<LRESULT>(n);
}

LRESULT TextLength(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  return w ? static_cast<LRESULT>(w->text.size()) : 0;
}

// The class brush: a brush handle, or a system colour index plus one.
HBRUSH ClassBrush(HWND hwnd) {
  auto value = static_cast<uintptr_t>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
  if (value == 0) return nullptr;
  // The stored value is one above the index, which leaves 0 free to mean no brush. COLOR_WINDOW,
  // index 5, is stored as 6; the highest value taken as a colour, 31, gives index 30, the last
  // that GetSysColorBrush accepts.
  if (value <= 31) return GetSysColorBrush(static_cast<int>(value - 1));
  return reinterpret_cast<HBRUSH>(value);
}

// The result tells the sender whether the background was filled: 0 when the class has no brush, 1
// after the fill.
LRESULT EraseBackground(HWND hwnd, HDC hdc) {
  HBRUSH brush = ClassBrush(hwnd);
  if (!brush) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
  return 1;
}

LRESULT SetCursorFor(HWND hwnd, LPARAM lParam) {
  // The hit code is the signed low word. Without the cast to SHORT a negative code such as HTERROR
  // would arrive as a large positive number and match nothing below.
  const auto hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
  // The parent is asked before this window does anything, and a nonzero reply ends the matter with
  // the cursor left as the parent set it.
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) {
    HWND parent = GetParent(hwnd);
    if (parent && SendMessageW(parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), lParam)) return TRUE;
  }
  if (hit == HTCLIENT) {
    if (auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(hwnd, GCLP_HCURSOR))) {
      SetCursor(cursor);
      return TRUE;
    }
    return FALSE;
  }
  if (hit == HTERROR) return FALSE;
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  return FALSE;
}

// Sets the text colours in the control's DC and returns, as a number, the brush for its
// background. The brush comes from the shared cache of GetSysColorBrush, so the control must not
// delete it.
LRESULT CtlColour(UINT message, HDC hdc) {
  const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  if (message == WM_CTLCOLORSCROLLBAR) return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
}

bool IsChildWindow(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

LRESULT ToParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // GetParent can also give the owner of a popup, so the style is tested first; a window that is
  // not a child passes nothing on and gets 0.
  HWND parent = IsChildWindow(hwnd) ? GetParent(hwnd) : nullptr;
  return parent ? SendMessageW(parent, message, wParam, lParam) : 0;
}

}  // namespace
}  // namespace oxu::win

using namespace oxu::win;

// Several cases send further messages to the same window, so its own procedure sees them before
// they come back here. A procedure that keeps WM_WINDOWPOSCHANGED to itself therefore gets no
// WM_MOVE or WM_SIZE from this function.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      // The name can be an integer resource number in place of a pointer; reading that as a string
      // would access an invalid address.
      if (create && create->lpszName && !IsIntegerName(create->lpszName)) SetText(hwnd, create->lpszName);
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      RECT* rect = reinterpret_cast<RECT*>(lParam);  // rgrc[0] of NCCALCSIZE_PARAMS too
      if (!rect) return 0;
      DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
      DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
      *rect = ClientFromWindow(*rect, style, exStyle, IsChildWindow(hwnd));
      return 0;
    }
    case WM_NCHITTEST: return NonClientHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: PaintNonClient(hwnd); return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
        TrackWindowScrollBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                             POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      }
      return 0;
    case WM_SETTEXT: return SetText(hwnd, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT: return GetText(hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: return TextLength(hwnd);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Beginning and ending the paint validates the update region even though nothing is drawn.
      // Without it the window would stay due for painting and WM_PAINT would keep coming.
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: return 0;
    case WM_PRINT:
      // The background has to come before the client picture, or it would cover it. Both messages
      // take the DC in wParam, just as WM_PRINT does.
      if (lParam & PRF_ERASEBKGND) SendMessageW(hwnd, WM_ERASEBKGND, wParam, 0);
      if (lParam & PRF_CLIENT) SendMessageW(hwnd, WM_PRINTCLIENT, wParam, lParam);
      return 0;
    case WM_ERASEBKGND: return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETCURSOR: return SetCursorFor(hwnd, lParam);
    case WM_MOUSEACTIVATE: {
      LRESULT parent = ToParent(hwnd, message, wParam, lParam);
      // A zero from ToParent means no parent or no opinion, so the window is activated; a nonzero
      // reply such as MA_NOACTIVATE is passed back unchanged.
      return parent ? parent : MA_ACTIVATE;
    }
    case WM_ACTIVATE:
      // The high word is nonzero for a minimised window, which gets no focus. Activate records the
      // new active window before it sends this message, so SetFocus finds it active already and
      // does not start a second activation.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      RECT client;
      GetClientRect(hwnd, &client);
      if (pos && !(pos->flags & SWP_NOMOVE)) {
        // WM_MOVE reports the corner of the client area, not of the frame, so the client origin is
        // mapped to the parent's coordinates, or to the screen's when there is no parent.
        POINT origin{0, 0};
        MapWindowPoints(hwnd, GetParent(hwnd), &origin, 1);
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      }
      if (pos && !(pos->flags & SWP_NOSIZE)) {
        SendMessageW(hwnd, WM_SIZE, IsIconic(hwnd) ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(client.right, client.bottom));
      }
      return 0;
    }
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      return CtlColour(message, reinterpret_cast<HDC>(wParam));
    case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL: case WM_CONTEXTMENU: return ToParent(hwnd, message, wParam, lParam);
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Mouse messages carry client coordinates while WM_CONTEXTMENU carries screen ones. If the
      // window leaves that message to the system too, it climbs to the parent with wParam still
      // naming the window clicked.
      ClientToScreen(hwnd, &p);
      SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_SYSCOMMAND:
      // The low four bits of a system command are not part of its number: 0xF063 masks to 0xF060,
      // SC_CLOSE. Sending WM_CLOSE rather than destroying the window lets its procedure refuse.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETREDRAW: {
      auto hold = LockTree();
      if (Window* w = Lookup(hwnd)) w->redrawOff = !wParam;
      return 0;
    }
    case WM_SHOWWINDOW: return 0;
    case WM_GETMINMAXINFO: return 0;
    // -1 tells the list box to handle the key in its usual way; 0 or more would name an item.
    case WM_VKEYTOITEM: case WM_CHARTOITEM: return -1;
    case WM_QUERYUISTATE: return 0;
    case WM_NOTIFYFORMAT: return 2;  // NFR_UNICODE
    case WM_GETDLGCODE: return 0;
    default: return 0;
  }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
