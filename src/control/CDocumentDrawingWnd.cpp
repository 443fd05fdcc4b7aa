#include "control/CDocumentDrawingWnd.h"

#include "control/COrlixXView.h"
#include "control/PointerMessages.h"
#include "control/services/ZODTriadManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/Accessibility.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/ScreenBoundedSize.h"
#include "ui/shell/ZODPopUpMessageCtrl.h"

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

// The print command, whose state decides whether a picture may leave the screen.
constexpr int32_t kPrintCommand = 118;
// The keyboard focus frame: a translucent blue, 8 pixels wide.
constexpr ARGB kFocusFrameColor = 0xB4BAE9FF;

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

CDocumentDrawingWnd::CDocumentDrawingWnd(HWND parent, COrlixXView* control)
    : COX2DControlContainer(parent, &control->containerOwner), control_(control) {
  if (Create(parent, RECT{0, 0, 0, 0}, u"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP) == nullptr) return;
  popup_ = std::make_unique<ZODPopUpMessageCtrl>(hwnd());
  HidePopup();
  RegisterCaptureProtection();
  // Assistive tools know the window as a document.
  oxu::win::SetAccessibleProperty(hwnd(), u"Role", u"15");
  oxu::win::SetAccessibleProperty(hwnd(), u"Name", WindowName());
}

CDocumentDrawingWnd::~CDocumentDrawingWnd() {
  StopHoverTimer();
  popup_.reset();
  UnregisterCaptureProtection();
  if (hwnd() != nullptr) DestroyWindow(hwnd());
}

void CDocumentDrawingWnd::RegisterCaptureProtection() {
  captureEntry_.callback = control_;
  captureEntry_.imageVisible = true;
  captureEntry_.enabled = false;
  ScreenCaptureGuard& guard = ScreenCaptureGuard::Instance();
  guard.Register(hwnd(), captureEntry_);
  guard.ReinstallHook();
}

void CDocumentDrawingWnd::UnregisterCaptureProtection() {
  if (captureEntry_.registered) ScreenCaptureGuard::Instance().Unregister(hwnd(), captureEntry_);
}

int CDocumentDrawingWnd::HasActiveControl() const {
  if (!control_->IsDocumentLoaded()) return 0;
  focusFrame_ = true;
  InvalidateRect(hwnd(), nullptr, TRUE);
  return 1;
}

void CDocumentDrawingWnd::ShowFocusFrame() {
  focusFrame_ = true;
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void CDocumentDrawingWnd::Refresh() {
  const int tool = control_->containerOwner.GetCurrentMouseTool();
  if (tool == 1 || tool == 2) {
    StartHoverTimer();
  } else {
    StopHoverTimer();
  }
}

void CDocumentDrawingWnd::OnDocumentLoaded() {
  captureEntry_.imageVisible = true;
  StopHoverTimer();
  Refresh();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void CDocumentDrawingWnd::OnDocumentClosed() {
  hoveredMarkup_ = pressedMarkup_ = nullptr;
  if (GetCapture() == hwnd()) ReleaseCapture();
  InvalidateRect(hwnd(), nullptr, TRUE);
  UpdateWindow(hwnd());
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
      if (wParam == kHoverTimer) {
        OnHoverTimer();
        return TRUE;
      }
      if (wParam != kFrameTimer) return FALSE;
      KillTimer(hwnd(), kFrameTimer);
      framePending_ = false;
      InvalidateRect(hwnd(), nullptr, FALSE);
      return TRUE;
    case WM_SIZE:
      InvalidateRect(hwnd(), nullptr, TRUE);
      UpdateWindow(hwnd());
      return TRUE;
    case WM_SETFOCUS:
      control_->RememberFocus(hwnd());
      return TRUE;
    case WM_KILLFOCUS:
      focusFrame_ = false;
      InvalidateRect(hwnd(), nullptr, TRUE);
      return TRUE;
    case WM_GETDLGCODE:
      result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
      return TRUE;
    case WM_MOUSEMOVE:
      OnMove(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLeftDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_LBUTTONUP:
      OnLeftUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_LBUTTONDBLCLK:
      OnLeftDoubleClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_RBUTTONDOWN:
      OnRightDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_RBUTTONUP:
      OnRightUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_RBUTTONDBLCLK:
      OnRightDoubleClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      // The middle button pans with the controller's own tool, without host events.
      if (message == WM_MBUTTONDOWN) SetCapture(hwnd());
      if (ZODController* controller = Controller())
        SendPointerMessage(*controller, message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (message == WM_MBUTTONUP && GetCapture() == hwnd()) ReleaseCapture();
      return TRUE;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return TRUE;
    case WM_CAPTURECHANGED:
      // Another window took the pointer in the middle of a gesture: the tool ends it without a
      // result. The window's own release at the end of a drag names no window.
      if (lParam != 0 && reinterpret_cast<HWND>(lParam) != hwnd()) {
        if (ZODController* controller = Controller()) controller->OnPointerLost();
        leftDown_ = false;
      }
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
  if (control_->IsDocumentLoaded()) {
    // A picture for a printer or a memory image is a capture when printing is not allowed.
    const bool printAllowed =
        GetObjectType(dc) == OBJ_DC || control_->GetCustomization()->GetCommandState(kPrintCommand) == 0;
    control_->UpdateScreenCaptureProtection();
    if (!captureEntry_.imageVisible || !printAllowed) {
      ScreenCaptureGuard::Instance().PaintNotice(dc, client);
    } else {
      DrawDocument(dc, client);
    }
  } else {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetBkColor(dc, 0x808080);
  }
  if (focusFrame_) {
    DrawFocusFrame(dc, client);
    focusFrame_ = false;
  }
  EndPaint(hwnd(), &paint);
}

void CDocumentDrawingWnd::DrawDocument(HDC dc, const RECT& client) {
  ZODView* view = Controller() != nullptr ? Controller()->GetView() : nullptr;
  if (view == nullptr || !captureEntry_.imageVisible) return;
  // The view draws into a back buffer of its viewport: no larger than the screen, with the
  // rest of a larger window left in the background grey.
  const SIZE drawn = ScreenBoundedSize(client.right - client.left, client.bottom - client.top);
  view->Draw(dc, RECT{client.left, client.top, client.left + drawn.cx, client.top + drawn.cy});
  HBRUSH grey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  const RECT right{client.left + drawn.cx, client.top, client.right, client.bottom};
  const RECT below{client.left, client.top + drawn.cy, client.left + drawn.cx, client.bottom};
  if (right.left < right.right) FillRect(dc, &right, grey);
  if (below.top < below.bottom) FillRect(dc, &below, grey);
  // The bars follow the part of the page just drawn.
  control_->UpdateScrollBars();
}

void CDocumentDrawingWnd::DrawFocusFrame(HDC dc, const RECT& client) {
  GpGraphics* graphics = nullptr;
  if (GdipCreateFromHDC(dc, &graphics) != Ok) return;
  GdipSetInterpolationMode(graphics, InterpolationModeHighQualityBicubic);
  GpPen* pen = nullptr;
  if (GdipCreatePen1(kFocusFrameColor, 8.0f, UnitPixel, &pen) == Ok) {
    GdipDrawRectangleI(graphics, pen, client.left + 1, client.top + 1, client.right - client.left - 3,
                       client.bottom - client.top - 3);
    GdipDeletePen(pen);
  }
  GdipDeleteGraphics(graphics);
}

void CDocumentDrawingWnd::HidePopup() {
  if (!popup_ || popup_->GetWindow() == nullptr) return;
  ShowWindow(popup_->GetWindow(), SW_HIDE);
  EnableWindow(popup_->GetWindow(), FALSE);
}

HWND CDocumentDrawingWnd::GetHoverPopupWindow() const { return popup_ ? popup_->GetWindow() : nullptr; }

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
