/*
 * Runs a print job inside a modal dialog by means of messages the dialog posts to itself. Being
 * shown posts the start message, whose handler calls the driver's loop and returns only when that
 * ends, then posts the end message that closes the dialog. Meanwhile the driver can use this
 * object to report pages and to ask whether Cancel was clicked.
 */
#include "ui/tasks/CPrintStatusDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/ZODPrintCtrl.h"

namespace OXU {
namespace {

constexpr UINT kMessageStart = WM_USER + 3;
constexpr UINT kMessageEnd = WM_USER + 4;

}  // namespace

intptr_t CPrintStatusDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CPrintStatusDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CPrintStatusDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_SHOWWINDOW:
      // The job starts once the dialog has been painted.
      if (wParam != 0) PostMessageW(dialog, kMessageStart, 0, 0);
      return FALSE;
    case kMessageStart:
      // The job runs once, whatever showed the dialog again.
      if (!self->started_) {
        // Set before the call because the job occupies this handler: a start message dispatched
        // meanwhile would otherwise run a second job. A Cancel click, too, is only noticed if
        // messages are dispatched during the job.
        self->started_ = true;
        self->driver_.RunPrintJob(self->fromDialog_, self);
        PostMessageW(dialog, kMessageEnd, 0, 0);
      }
      return TRUE;
    case kMessageEnd:
      // The result is -1 for a finished and for a cancelled job alike.
      EndDialog(dialog, -1);
      return TRUE;
    case WM_CLOSE:
      // Only the end of the job closes the dialog.
      return TRUE;
    case WM_COMMAND:
      // Escape does not cancel: only the Cancel button does, and not on a hidden dialog.
      if (LOWORD(wParam) == kCancel && HIWORD(wParam) == BN_CLICKED && !self->hidden_) self->cancelled_ = true;
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

void CPrintStatusDlg::OnInitDialog() {
  CentreOverWindow(window_, GetParent(window_));
  SetDlgItemTextW(window_, kJobName, driver_.GetJobName().GetData());
  // Counts printed pages over all copies: 2 copies of 3 pages give 6 and a bar range of 0 to 60,
  // filled by six steps of 10.
  const int total = driver_.Settings().copies * static_cast<int>(driver_.Settings().pages.size());
  SetDlgItemInt(window_, kTotal, static_cast<UINT>(total), FALSE);
  SendDlgItemMessageW(window_, kProgress, PBM_SETRANGE32, 0, total * kUnitsPerPage);
  // Shrunk rather than hidden, since the job is started by WM_SHOWWINDOW.
  if (hidden_) SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPrintStatusDlg::ShowPage(int pageOfJob, int copy) {
  // There is no window before WM_INITDIALOG or after WM_DESTROY.
  if (window_ == nullptr) return;
  SetDlgItemInt(window_, kPage, static_cast<UINT>(pageOfJob), FALSE);
  SetDlgItemInt(window_, kCopy, static_cast<UINT>(copy), FALSE);
  SendDlgItemMessageW(window_, kProgress, PBM_STEPIT, 0, 0);
}

}  // namespace OXU
