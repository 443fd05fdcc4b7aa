// The modal wait for a missing part of a display-list package: it tells the control its window
// as it opens, and ends when the control says the part arrived or the user cancels.
#pragma once

#include "platform/win/Win.h"

namespace OXU {

// Sent to the notify window with the dialog's window as it opens.
constexpr UINT kMessageWaitDialogOpened = WM_USER + 122;
// Sent to the dialog: the part arrived.
constexpr UINT kMessageWaitDialogEnd = WM_USER + 123;

class CWaitOnCompleteXDLDlg {
 public:
  static constexpr int kTemplate = 479;

  explicit CWaitOnCompleteXDLDlg(HWND notifyWindow) : notifyWindow_(notifyWindow) {}

  // IDOK when the control ended it, IDCANCEL when the user cancelled; from the given resources
  // (the control's language library) or the shell's own.
  intptr_t DoModal(HWND parent, HMODULE resources = nullptr);

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  HWND notifyWindow_;
};

}  // namespace OXU
