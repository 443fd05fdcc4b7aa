// Puts one of our window procedures in front of a window's own. The object behind the procedure
// is found again through a window property; the window gets its own procedure back when the
// subclass is detached or the window is destroyed, unless another subclass came after ours.
#pragma once

#include "platform/win/WinTypes.h"

namespace OXU {

class WindowSubclass {
 public:
  WindowSubclass(const char16_t* property, WNDPROC procedure) : property_(property), procedure_(procedure) {}
  ~WindowSubclass() { Detach(); }
  WindowSubclass(const WindowSubclass&) = delete;
  WindowSubclass& operator=(const WindowSubclass&) = delete;

  void Attach(HWND window, void* object);
  void Detach();
  HWND GetHwnd() const { return window_; }
  // The object attached to the window under this property; none once detached.
  static void* Find(HWND window, const char16_t* property);
  // Hands the message to the window's own procedure, detaching first when the window goes.
  LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  const char16_t* property_;
  WNDPROC procedure_;
  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
};

}  // namespace OXU
