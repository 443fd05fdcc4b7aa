/*
 * Works out how thick a window's own frame is, which part of the window a screen point hits, and
 * paints the frame with its scroll bars. One predicate decides whether a window draws its border
 * at all, and both the inset arithmetic and the painting ask it, so the two must change together.
 * The border comes off the window rectangle first and the scroll bars after it.
 */
#include "platform/win/NonClient.h"

#include <algorithm>

#include "platform/win/Win.h"
#include "platform/win/controls/ScrollBar.h"

namespace oxu::win {

namespace {

// A pop-up with a border and no caption (a drop-down list) is framed by no window manager: it
// draws its border itself, as a child window does.
bool DrawsOwnBorder(DWORD style, bool child) {
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the masked comparison accepts a plain
  // border and rejects a window with a full caption.
  return child || ((style & WS_POPUP) && (style & WS_CAPTION) == WS_BORDER);
}

}  // namespace

RECT BorderInsets(DWORD style, DWORD exStyle, bool child) {
  if (!DrawsOwnBorder(style, child)) return RECT{};
  // The extended styles add up, while the three frame styles exclude one another: WS_BORDER with
  // WS_EX_CLIENTEDGE gives 1 + 2 = 3 on each side, and WS_THICKFRAME with WS_BORDER gives 4, not
  // 5.
  int border = 0;
  if (exStyle & WS_EX_DLGMODALFRAME) border += 3;
  if (style & WS_THICKFRAME) border += 4;
  else if ((style & WS_CAPTION) == WS_DLGFRAME || (style & WS_CAPTION) == WS_CAPTION) border += 3;
  else if (style & WS_BORDER) border += 1;
  if (exStyle & WS_EX_CLIENTEDGE) border += 2;
  if (exStyle & WS_EX_STATICEDGE) border += 1;
  return RECT{border, border, border, border};
}

RECT ClientFromWindow(const RECT& window, DWORD style, DWORD exStyle, bool child) {
  RECT insets = BorderInsets(style, exStyle, child);
  RECT client{window.left + insets.left, window.top + insets.top, window.right - insets.right,
              window.bottom - insets.bottom};
  if (style & WS_VSCROLL) client.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) client.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // A window narrower than its border and bar would end before it starts. A child 10 wide at 0
  // with WS_BORDER and WS_VSCROLL runs from 1 to 9 - 17 = -8; the right edge is pulled back to 1
  // and the area is empty.
  client.right = std::max(client.left, client.right);
  client.bottom = std::max(client.top, client.bottom);
  return client;
}

LRESULT NonClientHitTest(HWND hwnd, POINT screen) {
  RECT window;
  if (!GetWindowRect(hwnd, &window) || !PtInRect(&window, screen)) return HTNOWHERE;
  // The scroll bar rectangles count from the window's corner, not the screen's. What lies in
  // neither bar nor in the client area ends up as HTBORDER.
  POINT inWindow{screen.x - window.left, screen.y - window.top};
  RECT vertical = WindowScrollBarRect(hwnd, SB_VERT);
  if (PtInRect(&vertical, inWindow)) return HTVSCROLL;
  RECT horizontal = WindowScrollBarRect(hwnd, SB_HORZ);
  if (PtInRect(&horizontal, inWindow)) return HTHSCROLL;
  POINT client = screen;
  ScreenToClient(hwnd, &client);
  RECT box;
  GetClientRect(hwnd, &box);
  return PtInRect(&box, client) ? HTCLIENT : HTBORDER;
}

void PaintNonClient(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  const bool child = (style & WS_CHILD) != 0;
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  RECT window, screenRect;
  GetWindowRect(hwnd, &screenRect);
  // The window context has its origin at the window's corner, so only the size of the screen
  // rectangle is kept.
  window = RECT{0, 0, screenRect.right - screenRect.left, screenRect.bottom - screenRect.top};
  if (DrawsOwnBorder(style, child)) {
    RECT r = window;
    if (exStyle & WS_EX_DLGMODALFRAME) DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    if (style & WS_THICKFRAME) {
      DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
      // The raised edge took two pixels; two rings of one pixel each complete the 4 that
      // BorderInsets counts for WS_THICKFRAME.
      for (int i = 0; i < 2; ++i) {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
        InflateRect(&r, -1, -1);
      }
    } else if ((style & WS_CAPTION) == WS_DLGFRAME || (style & WS_CAPTION) == WS_CAPTION) {
      DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
      FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
      InflateRect(&r, -1, -1);
    } else if (style & WS_BORDER) {
      FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&r, -1, -1);
    }
    if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (exStyle & WS_EX_STATICEDGE) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  DrawWindowScrollBar(hwnd, hdc, SB_VERT);
  DrawWindowScrollBar(hwnd, hdc, SB_HORZ);
  RECT vertical = WindowScrollBarRect(hwnd, SB_VERT);
  RECT horizontal = WindowScrollBarRect(hwnd, SB_HORZ);
  // Neither bar covers the square where their ends meet, so it is filled here.
  if (!IsRectEmpty(&vertical) && !IsRectEmpty(&horizontal)) {
    RECT corner{vertical.left, horizontal.top, vertical.right, horizontal.bottom};
    FillRect(hdc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
  ReleaseDC(hwnd, hdc);
}

}  // namespace oxu::win
