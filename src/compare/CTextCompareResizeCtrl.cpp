/*
 * Runs the split bar as a child window that keeps no split value itself: keys and drags read the
 * split from the owner or send it a new one, and painting asks the owner for colour and active
 * side. WindowProc finds the object through the window's user data and passes messages to
 * OnMessage. Mouse capture is the sole record of a drag, so button down, move, button up and
 * destruction must agree on it.
 */
#include "compare/CTextCompareResizeCtrl.h"

#include "compare/TextComparePaneWidgets.h"
#include "platform/gdi/Gdi.h"

namespace OXU {

namespace {

constexpr const char16_t* kResizeBarClass = u"TextCompareResizeBar";

}  // namespace

CTextCompareResizeCtrl::CTextCompareResizeCtrl(ITextCompareSplitOwner* owner, HWND parent) : owner_(owner) {
  RegisterTextCompareWindowClass(kResizeBarClass, &WindowProc, 0, GetSysColorBrush(COLOR_BTNFACE));
  // Made without WS_VISIBLE, the bar stays hidden until it is shown from outside this class.
  window_ = CreateWindowExW(0, kResizeBarClass, u"TextCompareResizeBar", WS_CHILD, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)), nullptr, nullptr);
  if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CTextCompareResizeCtrl::~CTextCompareResizeCtrl() {
  if (!window_ || !IsWindow(window_)) return;
  // Capture is released here because WM_DESTROY no longer reaches OnMessage once the pointer is
  // cleared.
  if (GetCapture() == window_) ReleaseCapture();
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

int CTextCompareResizeCtrl::SplitAfterKey(int split, WPARAM key) {
  if (key == VK_DOWN) return split + kKeyStep;
  if (key == VK_UP) return split - kKeyStep;
  return split;
}

std::vector<int> CTextCompareResizeCtrl::ActiveSideMarks(int left, int width, int side) {
  // With left 0 and width 800 the centre is 400 and the step 100: side 1 gets 100, 200 and 300,
  // side 2 gets 500, 600 and 700.
  const int centre = left + width / 2, step = centre / 4;
  if (side != 1 && side != 2) return {};
  const int x = side == 1 ? step : centre + step;
  return {x, x + step, x + 2 * step};
}

void CTextCompareResizeCtrl::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (owner_) {
    const COLORREF colour = owner_->GetTextColor();
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 0, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    for (int x : ActiveSideMarks(client.left, client.right - client.left, owner_->GetActiveSide())) {
      // A triangle pointing down, from y 1 to y 8, which fits the bar's height of 10.
      const POINT corners[3] = {{x, 1}, {x + 7, 1}, {x + 3, 8}};
      Polygon(dc, corners, 3);
    }
    // The old pen and brush go back first, since GDI objects must not be deleted while selected
    // into a device context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  EndPaint(window_, &paint);
}

LRESULT CTextCompareResizeCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      // Other keys also reach the owner, with the split unchanged.
      if (owner_) owner_->SetTextCompareSplit(SplitAfterKey(owner_->GetTextCompareSplit(), wParam));
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(window_);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window_) ReleaseCapture();
      return 0;
    case WM_MOUSEMOVE: {
      if (GetCapture() != window_ || !owner_) return 0;
      POINT cursor;
      RECT bar;
      GetCursorPos(&cursor);
      GetWindowRect(window_, &bar);
      // Both y values are screen coordinates. Movement within the bar's own height leaves the
      // split alone, so a click with a slight shake moves nothing.
      if (cursor.y < bar.top || cursor.y > bar.bottom) owner_->DragTextCompareSplit(cursor.y);
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && owner_ && owner_->IsTextCompareShown()) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
        return 1;
      }
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DESTROY:
      if (GetCapture() == window_) ReleaseCapture();
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT CTextCompareResizeCtrl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bar = reinterpret_cast<CTextCompareResizeCtrl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!bar) return DefWindowProcW(window, message, wParam, lParam);
  return bar->OnMessage(message, wParam, lParam);
}

}  // namespace OXU
