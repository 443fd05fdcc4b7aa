// The modal message box: a scrolling, read-only text over a Close button, centred on the
// control's window when it has a text to show.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class ZODSimpleMessageCtrl {
 public:
  static constexpr int kTemplate = 169;
  static constexpr int kText = 342;
  static constexpr int kClose = 1;

  // `ownerWindow`: the control's window, which the box is centred on.
  explicit ZODSimpleMessageCtrl(HWND ownerWindow) : ownerWindow_(ownerWindow) {}

  intptr_t DoModal(HWND parent);
  void SetText(const DLString& text);
  void SetCaption(const DLString& caption);
  bool IsWindowUp() const { return windowUp_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void Layout();

  HWND ownerWindow_;
  HWND window_ = nullptr;
  DLString text_;
  DLString caption_;
  bool windowUp_ = false;
};

}  // namespace OXU
