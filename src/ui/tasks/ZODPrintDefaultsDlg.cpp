/*
 * Runs a small modal dialog whose buttons end it at once with the value that Run hands back;
 * nothing is stored here, so carrying out the choice is left to the caller.
 */
#include "ui/tasks/ZODPrintDefaultsDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

ZODPrintDefaultsDlg::Choice ZODPrintDefaultsDlg::Run(HWND parent, HWND printDialog) {
  const intptr_t result = DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                                          reinterpret_cast<LPARAM>(printDialog));
  // DialogBoxParamW gives 0 or -1 when it fails. Neither is kSave or kClearDefaults, so a dialog
  // that could not be shown counts as cancelled.
  return result == kSave || result == kClearDefaults ? static_cast<Choice>(result) : kCancelled;
}

INT_PTR ZODPrintDefaultsDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOverWindow(dialog, reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (LOWORD(wParam) == IDOK) EndDialog(dialog, kSave);
      if (LOWORD(wParam) == kClear) EndDialog(dialog, kClearDefaults);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, kCancelled);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace OXU
