#include "ui/shell/CCDLFocusDrawWnd.h"

#include "platform/gdi/Gdi.h"
#include "platform/win/Win.h"
#include "ui/shell/FocusBand.h"
#include "view/ZODFocusController.h"
#include "view/ZODFocusView.h"

namespace OXU {
namespace {

// Tool keys the area leaves to its own handling: the zoom keys.
constexpr int kZoomInKey = 13;
constexpr int kZoomOutKey = 14;
// The Ctrl characters of the control's edit shortcuts: copy, help, paste, fit width, cut,
// redo, undo.
constexpr WPARAM kForwardedControlCharacters[] = {3, 8, 22, 23, 24, 25, 26};

bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

void CCDLFocusDrawWnd::Subclass(HWND listBox) {
  firstPaint_ = true;
  subclass_.Attach(listBox, this);
}

RECT CCDLFocusDrawWnd::Band() const {
  RECT client{};
  GetClientRect(GetHwnd(), &client);
  return FocusBand(client, owner_.GetFocusSize());
}

LRESULT CCDLFocusDrawWnd::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CCDLFocusDrawWnd*>(WindowSubclass::Find(window, kProperty));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (self->Handle(message, wParam, lParam, result)) return result;
  return self->subclass_.CallPrevious(window, message, wParam, lParam);
}

bool CCDLFocusDrawWnd::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  ZODFocusController* controller = owner_.FocusController();
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  result = 0;
  switch (message) {
    case WM_SIZE:
      InvalidateRect(GetHwnd(), nullptr, FALSE);
      return true;
    case WM_PAINT:
      OnPaint();
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return true;
    case WM_KEYUP:
      if (controller != nullptr) {
        const int toolKey = owner_.MapToolKey(static_cast<UINT>(wParam));
        if (toolKey != 0 && toolKey != kZoomInKey && toolKey != kZoomOutKey) controller->OnCommandUp(toolKey, 0);
      }
      return true;
    case WM_CHAR:
      OnChar(wParam);
      return true;
    case WM_MOUSEMOVE:
      if (controller != nullptr) controller->OnMouseMove(x, y);
      InvalidateRect(GetHwnd(), nullptr, FALSE);
      return true;
    case WM_LBUTTONDOWN:
      if (controller != nullptr) controller->OnLButtonDown(x, y);
      InvalidateRect(GetHwnd(), nullptr, FALSE);
      SetFocus(GetHwnd());
      return true;
    case WM_LBUTTONUP:
      if (controller != nullptr) controller->OnLButtonUp(x, y);
      InvalidateRect(GetHwnd(), nullptr, FALSE);
      return true;
    case WM_LBUTTONDBLCLK:
      if (controller != nullptr) controller->OnLButtonDblClk(x, y);
      InvalidateRect(GetHwnd(), nullptr, FALSE);
      return true;
    case WM_MOUSEWHEEL:
      if (controller != nullptr) owner_.Scroll(GET_WHEEL_DELTA_WPARAM(wParam) < 0, false);
      return true;
    default:
      return false;
  }
}

void CCDLFocusDrawWnd::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(GetHwnd(), &paint);
  ZODFocusView* view = owner_.FocusView();
  if (view != nullptr && owner_.FocusController() != nullptr) {
    RECT client{};
    GetClientRect(GetHwnd(), &client);
    const RECT band = FocusBand(client, owner_.GetFocusSize());
    if (firstPaint_) {
      // Reading starts at the top of the page: the band's size is known once it was drawn.
      firstPaint_ = false;
      view->FitToBand(client, band);
      view->ScrollToTop();
    }
    view->DrawFocused(dc, client, band);
  }
  EndPaint(GetHwnd(), &paint);
  owner_.OnDrawingAreaPainted();
}

void CCDLFocusDrawWnd::OnKeyDown(UINT key) {
  ZODFocusController* controller = owner_.FocusController();
  if (controller == nullptr || owner_.FocusView() == nullptr) return;
  if (!owner_.IsEditingMarkupText()) {
    switch (key) {
      case VK_PRIOR: owner_.Scroll(false, true); return;
      case VK_NEXT: owner_.Scroll(true, true); return;
      // The arrows read on line by line, across the pages as Page Down does.
      case VK_UP: owner_.Scroll(false, false); return;
      case VK_DOWN: owner_.Scroll(true, false); return;
      default: break;
    }
  }
  const int toolKey = owner_.MapToolKey(key);
  if (toolKey != 0 && toolKey != kZoomInKey && toolKey != kZoomOutKey) {
    controller->OnCommand(toolKey, 0);
    InvalidateRect(GetHwnd(), nullptr, FALSE);
  }
}

void CCDLFocusDrawWnd::OnChar(WPARAM code) {
  ZODFocusController* controller = owner_.FocusController();
  if (controller == nullptr || owner_.FocusView() == nullptr) return;
  // Backspace, Tab, Enter and Escape went to the tool with their key press; their characters
  // are the only ones below the space that a tool key types. A printable character that shares
  // its code with a navigation key ("#", "$", ".", "k"...) arrives only here and is typed.
  if (code < u' ' && owner_.MapToolKey(static_cast<UINT>(code)) != 0) return;
  if (Down(VK_CONTROL)) {
    if (Down(VK_SHIFT)) return;
    for (WPARAM forwarded : kForwardedControlCharacters)
      if (code == forwarded) owner_.ForwardShortcutCharacter(code);
    return;
  }
  if (owner_.IsEditingMarkupText() || code != u' ') {
    controller->OnCommand(0, static_cast<int>(code));
    InvalidateRect(GetHwnd(), nullptr, FALSE);
    return;
  }
  owner_.Scroll(!Down(VK_SHIFT), true);
}

}  // namespace OXU
