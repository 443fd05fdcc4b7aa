// The focused review's drawing area: a child list box whose painting, pointer and keys are
// taken over. It paints the focus view through the reading band in the middle of the area,
// hands the pointer to the focus controller and the keys to the tools, pages with Page Up,
// Page Down and the space bar, and passes the control's edit shortcuts (Ctrl+C, V, X, Z, Y,
// H, W) on. There is no context menu.
#pragma once

#include "platform/win/WinTypes.h"
#include "ui/shell/IFocusReviewOwner.h"
#include "ui/shell/WindowSubclass.h"

namespace OXU {

class CCDLFocusDrawWnd {
 public:
  explicit CCDLFocusDrawWnd(IFocusReviewOwner& owner) : owner_(owner) {}
  CCDLFocusDrawWnd(const CCDLFocusDrawWnd&) = delete;
  CCDLFocusDrawWnd& operator=(const CCDLFocusDrawWnd&) = delete;

  void Subclass(HWND listBox);
  void Unsubclass() { subclass_.Detach(); }
  // The view's viewport was put back from an earlier review: the first paint keeps it instead
  // of starting at the page's top.
  void KeepViewport() { firstPaint_ = false; }
  HWND GetHwnd() const { return subclass_.GetHwnd(); }
  // The band of the area as it is now.
  RECT Band() const;

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // True when the message was the area's own.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void OnPaint();
  void OnKeyDown(UINT key);
  void OnChar(WPARAM code);

  IFocusReviewOwner& owner_;
  bool firstPaint_ = true;
  static constexpr const char16_t* kProperty = u"OxuFocusDrawWnd";
  WindowSubclass subclass_{kProperty, &Procedure};
};

}  // namespace OXU
