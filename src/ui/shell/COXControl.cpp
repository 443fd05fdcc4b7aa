#include "ui/shell/COXControl.h"

#include <unordered_map>

#include "ui/shell/COXControlContainer.h"

namespace OXU {
namespace {

// The widgets of the subclassed windows. A message for a window that is not here (its widget
// let it go, or was deleted) never reaches a widget.
std::unordered_map<HWND, COXControl*>& Widgets() {
  static std::unordered_map<HWND, COXControl*> widgets;
  return widgets;
}

// Windows whose widget went while a later subclass sat on top, so that its procedure could not
// be put back: their messages still reach the procedure the widget replaced, until the window
// ends (WM_NCDESTROY), so the native control frees what it holds.
std::unordered_map<HWND, WNDPROC>& Orphans() {
  static std::unordered_map<HWND, WNDPROC> orphans;
  return orphans;
}

LRESULT ForwardOrphan(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Orphans().find(window);
  if (found == Orphans().end() || found->second == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  const WNDPROC previous = found->second;
  if (message == WM_NCDESTROY) Orphans().erase(found);
  return CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace

COXControl::COXControl(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid)
    : container_(container), oxid_(oxid) {
  if (window == nullptr || !IsWindow(window)) return;
  window_ = window;
  Widgets()[window] = this;
  previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  SetWindowLongPtrW(window, GWLP_ID, controlId);
  TakeContainerFont();
}

COXControl::~COXControl() {
  HWND window = window_;
  Unsubclass();
  if (window != nullptr && IsWindow(window)) DestroyWindow(window);
}

COXControl* COXControl::FromWindow(HWND window) {
  auto found = Widgets().find(window);
  return found == Widgets().end() ? nullptr : found->second;
}

int32_t COXControl::GetControlId() const {
  return window_ == nullptr ? 0 : static_cast<int32_t>(GetWindowLongPtrW(window_, GWLP_ID));
}

void COXControl::Unsubclass() {
  if (window_ == nullptr) return;
  Widgets().erase(window_);
  if (IsWindow(window_)) {
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window_, GWLP_WNDPROC)) == &SubclassProc)
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    else
      Orphans()[window_] = previous_;
  }
  window_ = nullptr;
}

LRESULT COXControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  COXControl* widget = FromWindow(window);
  if (widget == nullptr) return ForwardOrphan(window, message, wParam, lParam);
  bool handled = true;
  LRESULT result = widget->ProcessMessage(message, wParam, lParam, handled);
  if (handled) return result;
  // The handler may have let the window go (WM_DESTROY).
  widget = FromWindow(window);
  if (widget == nullptr) return ForwardOrphan(window, message, wParam, lParam);
  return widget->CallPrevious(message, wParam, lParam);
}

LRESULT COXControl::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) {
  if (previous_ == nullptr) return DefWindowProcW(window_, message, wParam, lParam);
  return CallWindowProcW(previous_, window_, message, wParam, lParam);
}

LRESULT COXControl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_DESTROY: {
      // The previous procedure still has to see its window's end.
      WNDPROC previous = previous_;
      HWND window = window_;
      Unsubclass();
      container_ = nullptr;
      if (previous != nullptr) CallWindowProcW(previous, window, message, wParam, lParam);
      return 0;
    }
    case WM_SETFOCUS:
      focused_ = true;
      if (container_ != nullptr) container_->NotifyOwner(window_);
      if (paintedByContainer_) Redraw();
      handled = false;
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      if (paintedByContainer_) Redraw();
      handled = false;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_UPDATEUISTATE:
      // A widget the container draws only validates; a native item keeps its own painting.
      if (paintedByContainer_) return ValidatePaint();
      handled = false;
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove();
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown();
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    case kMessageGetOxid:
      return oxid_;
    default:
      handled = false;
      return 0;
  }
}

void COXControl::OnMouseMove() {
  if (hot_) return;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = window_;
  track.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&track);
  hot_ = 1;
  if (container_ != nullptr) container_->OnControlHover(GetControlId());
  Redraw();
}

void COXControl::OnMouseLeave() {
  hot_ = 0;
  pressed_ = 0;
  Redraw();
}

void COXControl::OnLButtonDown() {
  pressed_ = 1;
  Redraw();
}

// No capture: leaving with the button down cancels the press, so a release outside is no click.
void COXControl::OnLButtonUp() {
  if (pressed_) {
    pressed_ = 0;
    if (enabled_ && container_ != nullptr) {
      if (external)
        container_->PostCustomButtonInvoked(oxid_);
      else
        container_->OnControlClicked(GetControlId());
    }
  }
  Redraw();
}

void COXControl::SetVisible(int flag) {
  shown_ = flag != 0;
  if (window_ != nullptr) ShowWindow(window_, shown_ ? SW_SHOW : SW_HIDE);
}

void COXControl::Enable(int flag) {
  enabled_ = flag != 0;
  if (window_ == nullptr) return;
  LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  style = enabled_ ? (style & ~static_cast<LONG_PTR>(WS_DISABLED)) : (style | WS_DISABLED);
  SetWindowLongPtrW(window_, GWL_STYLE, style);
}

}  // namespace OXU
