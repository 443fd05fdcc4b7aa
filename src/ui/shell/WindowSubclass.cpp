/*
 * Swaps a window's procedure for ours and keeps the old one, to which CallPrevious passes messages
 * until Detach puts it back.
 */
#include "ui/shell/WindowSubclass.h"

#include "platform/win/Win.h"

namespace OXU {

void WindowSubclass::Attach(HWND window, void* object) {
  Detach();
  if (window == nullptr) return;
  window_ = window;
  // The property is set before the procedure, so that the first message to arrive can already find
  // the object.
  SetPropW(window, property_, object);
  previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure_)));
}

void WindowSubclass::Detach() {
  if (window_ == nullptr) return;
  if (IsWindow(window_)) {
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window_, GWLP_WNDPROC)) == procedure_)
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropW(window_, property_);
  }
  window_ = nullptr;
  previous_ = nullptr;
}

void* WindowSubclass::Find(HWND window, const char16_t* property) { return GetPropW(window, property); }

LRESULT WindowSubclass::CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Detach clears previous_, so the copy is what lets WM_NCDESTROY still reach the old procedure.
  const WNDPROC previous = previous_;
  if (message == WM_NCDESTROY) Detach();
  if (previous == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace OXU
