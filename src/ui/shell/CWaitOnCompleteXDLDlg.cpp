/*
 * Runs a modal dialog around an object that BindDialogObject ties to the window. On WM_INITDIALOG
 * the procedure hands the dialog's window to the notify window, which can then send the end
 * message back; that gives IDOK, the cancel command IDCANCEL.
 */
#include "ui/shell/CWaitOnCompleteXDLDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

intptr_t CWaitOnCompleteXDLDlg::DoModal(HWND parent, HMODULE resources) {
  return DialogBoxParamW(resources != nullptr ? resources : ShellModule(), MAKEINTRESOURCEW(kTemplate), parent,
                         &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CWaitOnCompleteXDLDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CWaitOnCompleteXDLDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      if (self->notifyWindow_ != nullptr) {
        CentreOverWindow(dialog, self->notifyWindow_);
        // SendMessageW returns only once the notify window has handled the message, so the handle
        // is known there before the dialog starts waiting.
        SendMessageW(self->notifyWindow_, kMessageWaitDialogOpened, reinterpret_cast<WPARAM>(dialog), 0);
      }
      return TRUE;
    case kMessageWaitDialogEnd:
      EndDialog(dialog, IDOK);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL) return FALSE;
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace OXU
