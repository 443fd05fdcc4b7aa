#include "control/CDocumentDrawingWnd.h"

#include "control/COrlixXView.h"
#include "control/PointerMessages.h"
#include "control/services/ZODTriadManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU {

namespace {

// The controller's view commands for keys.
constexpr int kScrollLeft = 9;
constexpr int kScrollRight = 10;
constexpr int kScrollUp = 11;
constexpr int kScrollDown = 12;
constexpr int kZoomIn = 13;
constexpr int kZoomOut = 14;

// The page commands that Page Down and Page Up run.
constexpr int kNextPageCommand = 128;
constexpr int kPreviousPageCommand = 129;

// The key's shortcut id with the modifiers held now.
int32_t AcceleratorIdOfKey(UINT virtualKey) {
  int32_t id = static_cast<int32_t>(virtualKey);
  if (GetKeyState(VK_CONTROL) & 0x8000) id += kAcceleratorCtrl;
  if (GetKeyState(VK_MENU) & 0x8000) id += kAcceleratorAlt;
  if (GetKeyState(VK_SHIFT) & 0x8000) id += kAcceleratorShift;
  return id;
}

// The timer of an animation's next frame, and the time between frames.
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMilliseconds = 15;

}  // namespace

int ViewCommandForKey(UINT virtualKey) {
  switch (static_cast<int>(virtualKey)) {
    case VK_LEFT: return kScrollLeft;
    case VK_RIGHT: return kScrollRight;
    case VK_UP: return kScrollUp;
    case VK_DOWN: return kScrollDown;
    case VK_ADD:
    case VK_OEM_PLUS: return kZoomIn;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: return kZoomOut;
    default: return 0;
  }
}

CDocumentDrawingWnd::CDocumentDrawingWnd(HWND parent, COrlixXView* control) : control_(control) {
  Create(parent, RECT{0, 0, 0, 0}, u"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP);
}

CDocumentDrawingWnd::~CDocumentDrawingWnd() {
  if (hwnd() != nullptr) DestroyWindow(hwnd());
}

void CDocumentDrawingWnd::OnDocumentLoaded() { InvalidateRect(hwnd(), nullptr, FALSE); }

void CDocumentDrawingWnd::OnDocumentClosed() {
  captureRestricted_ = false;
  if (GetCapture() == hwnd()) ReleaseCapture();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void CDocumentDrawingWnd::Redraw() {
  const ZODView* view = Controller() != nullptr ? Controller()->GetView() : nullptr;
  if (view != nullptr && view->IsAnimating()) {
    // A frame already due keeps its time.
    if (framePending_) return;
    framePending_ = SetTimer(hwnd(), kFrameTimer, kFrameMilliseconds, nullptr) != 0;
    if (framePending_) return;
  }
  InvalidateRect(hwnd(), nullptr, FALSE);
}

ZODController* CDocumentDrawingWnd::Controller() const {
  if (!control_->IsDocumentLoaded() || !control_->triadManager) return nullptr;
  return control_->triadManager->GetController();
}

BOOL CDocumentDrawingWnd::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                               DWORD mapId) {
  if (mapId != 0) return FALSE;
  result = 0;
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_ERASEBKGND:
      result = 1;  // the view fills the window
      return TRUE;
    case WM_TIMER:
      if (wParam != kFrameTimer) return FALSE;
      KillTimer(hwnd(), kFrameTimer);
      framePending_ = false;
      InvalidateRect(hwnd(), nullptr, FALSE);
      return TRUE;
    case WM_SIZE:
      InvalidateRect(hwnd(), nullptr, FALSE);
      return TRUE;
    case WM_SETFOCUS:
      control_->activeFocusWindow = hwnd();
      return TRUE;
    case WM_GETDLGCODE:
      result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
      return TRUE;
    case WM_MOUSEMOVE:
      if (ZODController* controller = Controller())
        SendPointerMessage(*controller, message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
      OnButton(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_MOUSEWHEEL:
      if (ZODController* controller = Controller()) {
        if (GET_WHEEL_DELTA_WPARAM(wParam) > 0) {
          controller->OnWheelUp();
        } else {
          controller->OnWheelDown();
        }
      }
      return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP:
      return OnKey(static_cast<UINT>(wParam), message == WM_KEYDOWN) ? TRUE : FALSE;
    case WM_SYSKEYDOWN:
      return OnSystemKey(static_cast<UINT>(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CDocumentDrawingWnd::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd(), &paint);
  RECT client{};
  GetClientRect(hwnd(), &client);
  ZODView* view = Controller() != nullptr ? Controller()->GetView() : nullptr;
  if (view != nullptr) {
    view->Draw(dc, client);
  } else {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  }
  EndPaint(hwnd(), &paint);
}

void CDocumentDrawingWnd::OnButton(UINT message, int x, int y) {
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                    message == WM_LBUTTONDBLCLK;
  if (down) {
    // A click in the document gives it the keys, and the pointer stays its own while a button
    // is held, so a drag that leaves the window still ends here.
    if (GetFocus() != hwnd()) SetFocus(hwnd());
    SetCapture(hwnd());
  }
  if (ZODController* controller = Controller()) SendPointerMessage(*controller, message, x, y);
  const bool anyHeld = (GetKeyState(VK_LBUTTON) | GetKeyState(VK_RBUTTON) | GetKeyState(VK_MBUTTON)) & 0x8000;
  if (!down && !anyHeld && GetCapture() == hwnd()) ReleaseCapture();
}

bool CDocumentDrawingWnd::OnKey(UINT virtualKey, bool down) {
  const int command = ViewCommandForKey(virtualKey);
  const bool paging = virtualKey == static_cast<UINT>(VK_PRIOR) || virtualKey == static_cast<UINT>(VK_NEXT);
  const bool toEnd = virtualKey == static_cast<UINT>(VK_END) || virtualKey == static_cast<UINT>(VK_HOME);
  // While markup text is edited, End and Home move the caret, not the page.
  if ((command == 0 && !paging && !toEnd) || (toEnd && control_->editModeActive)) return false;
  ZODController* controller = Controller();
  if (controller == nullptr) return true;
  // A shortcut the host switched off does nothing.
  const CUICustomizationManager* customization = control_->GetCustomization();
  if (!customization->IsAcceleratorKeyEnabled(AcceleratorIdOfKey(virtualKey))) return true;
  if (toEnd) {
    if (!down) return true;
    if (virtualKey == static_cast<UINT>(VK_END)) {
      control_->GoToLastPage();
    } else {
      control_->GoToFirstPage();
    }
  } else if (paging) {
    // The keys page through the document and stop at its ends (the controller's own paging
    // wraps around), as far as their commands are available.
    if (!down) return true;
    const bool next = virtualKey == static_cast<UINT>(VK_NEXT);
    if (!customization->IsCommandEnabled(next ? kNextPageCommand : kPreviousPageCommand)) return true;
    const int page = controller->GetCurrentPage();
    if (virtualKey == static_cast<UINT>(VK_NEXT)) {
      if (page + 1 < controller->GetPageCount()) controller->NextPage(false);
    } else if (page > 0) {
      controller->PreviousPage(false);
    }
  } else if (down) {
    controller->OnCommand(command, 0);
  } else {
    controller->OnCommandUp(command, 0);
  }
  return true;
}

bool CDocumentDrawingWnd::OnSystemKey(UINT virtualKey) {
  // Alt+B steps the background through the document's own colours, black, white and grey.
  if (virtualKey != 'B' || (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000)) return false;
  if (control_->GetCustomization()->IsAcceleratorKeyEnabled(AcceleratorIdOfKey(virtualKey))) control_->NextBackgroundMode();
  return true;
}

}  // namespace OXU
