#include "control/CDocumentDrawingWnd.h"

#include "control/CInkOverlayHost.h"
#include "control/COrlixXView.h"
#include "control/KeystrokeHandler.h"
#include "control/PointerMessages.h"
#include "control/services/ZODTriadManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/Accessibility.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/menus/Menus.h"
#include "ui/shell/ScreenBoundedSize.h"
#include "ui/shell/ZODPopUpMessageCtrl.h"
#include "view/ZODController.h"
#include "view/ZODMouseTool.h"

namespace OXU {

namespace {

// Shift and Ctrl as an input message carried them: a pointer message in its key flags, a key
// message in the key state of the moment it was queued.
UINT ModifierKeysOf(UINT message, WPARAM wParam) {
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) return static_cast<UINT>(wParam & (MK_SHIFT | MK_CONTROL));
  UINT keys = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) keys |= MK_CONTROL;
  return keys;
}

// The sketch tool, the one a pen draws with.
constexpr int kSketchTool = 11;

// The print command, whose state decides whether a picture may leave the screen.
constexpr int32_t kPrintCommand = 118;
// The keyboard focus frame: a translucent blue, 8 pixels wide.
constexpr ARGB kFocusFrameColor = 0xB4BAE9FF;

// The timer of an animation's next frame, and the time between frames.
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMilliseconds = 15;

}  // namespace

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
  inkHost_.reset();
  StopHoverTimer();
  popup_.reset();
  if (textEditMenu_ != nullptr) DestroyMenu(textEditMenu_);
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
  if (inkHost_ && control_->IsDocumentLoaded() && tool != kSketchTool) inkHost_->SetEnabled(false);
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

void CDocumentDrawingWnd::RedrawAfterInput() {
  InvalidateRect(hwnd(), nullptr, TRUE);
  const DWORD now = GetTickCount();
  if (!drawWaiting_) drawWaitingSince_ = now;
  drawWaiting_ = LOWORD(GetQueueStatus(QS_INPUT)) != 0 && now - drawWaitingSince_ < kMostDrawWait;
  if (!drawWaiting_) UpdateWindow(hwnd());
}

ZODController* CDocumentDrawingWnd::Controller() const {
  if (!control_->IsDocumentLoaded() || !control_->triadManager) return nullptr;
  return control_->triadManager->GetController();
}

BOOL CDocumentDrawingWnd::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                               DWORD mapId) {
  if (mapId != 0) return FALSE;
  result = 0;
  const bool input = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_KEYDOWN ||
                     message == WM_KEYUP;
  if (ZODController* controller = input ? Controller() : nullptr) controller->SetInputKeys(ModifierKeysOf(message, wParam));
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
      // The button came up outside the window: the drag ends where the pointer came back.
      if (leftDown_ && (wParam & MK_LBUTTON) == 0) {
        OnLeftUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
      }
      if (OnInkMove()) return TRUE;
      OnMove(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_LBUTTONDOWN:
      // The overlay took the stroke; it reaches the controller when it ends.
      if (InkCollects()) return TRUE;
      OnLeftDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return TRUE;
    case WM_LBUTTONUP:
      if (InkCollects()) return TRUE;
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
      // Another window took the pointer in the middle of a gesture: a left drag ends as a
      // release where the pointer was last seen, any other gesture without a result. The
      // window's own release at the end of a drag names no window.
      if (lParam != 0 && reinterpret_cast<HWND>(lParam) != hwnd()) {
        if (leftDown_) {
          OnLeftUp(lastX_, lastY_);
        } else if (ZODController* controller = Controller()) {
          controller->OnPointerLost();
        }
      }
      return TRUE;
    case WM_COMMAND:
      return HIWORD(wParam) == 0 && OnMenuCommand(LOWORD(wParam)) ? TRUE : FALSE;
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
    case WM_CHAR:
    case WM_SYSKEYDOWN:
      // Every key is the shortcuts' first; the rest reach the tool.
      return control_->keystrokes->HandleKey(message, wParam) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

bool CDocumentDrawingWnd::OnInkMove() {
  if (control_->containerOwner.GetCurrentMouseTool() != kSketchTool) {
    if (inkHost_) inkHost_->SetEnabled(false);
    return false;
  }
  if ((static_cast<ULONG_PTR>(GetMessageExtraInfo()) & SIGNATURE_MASK) != MI_WP_SIGNATURE) return false;
  if (!inkHost_) {
    inkHost_ = std::make_unique<CInkOverlayHost>(control_);
    // Without an overlay the pen's own mouse messages draw, as the mouse does.
    if (FAILED(inkHost_->Init(hwnd()))) {
      inkHost_.reset();
      return false;
    }
  }
  inkHost_->SetEnabled(true);
  return true;
}

bool CDocumentDrawingWnd::InkCollects() const {
  return inkHost_ && control_->containerOwner.GetCurrentMouseTool() == kSketchTool && inkHost_->IsEnabled();
}

void CDocumentDrawingWnd::OnPaint() {
  drawWaiting_ = false;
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

}  // namespace OXU
