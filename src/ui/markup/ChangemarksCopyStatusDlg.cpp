/*
 * Runs a copy inside a modal dialog and shows its progress. DoModal registers the object as the
 * thread's running one; showing the window posts kRunMessage, whose handler calls the copy and
 * then posts kEndMessage to close the dialog. The copy runs on the dialog's own thread, so
 * progress reaches the bar through Running() and UpdateProgress while that handler is still
 * active.
 */
#include "ui/markup/ChangemarksCopyStatusDlg.h"

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/IContainerOwner.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

namespace {

// Kept per thread: a progress callback on another thread finds null here.
thread_local ChangemarksCopyStatusDlg* running = nullptr;

// Places a child centred across the dialog's client area at that height.
void CentreAt(HWND dialog, int id, int y) {
  HWND item = GetDlgItem(dialog, id);
  RECT box{};
  GetWindowRect(item, &box);
  const int width = box.right - box.left;
  // A 200 pixel wide item in a 300 pixel client area lands at x = 50; its size stays.
  SetWindowPos(item, nullptr, (ClientSize(dialog).cx - width) / 2, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(item, SW_SHOW);
}

}  // namespace

ChangemarksCopyStatusDlg* ChangemarksCopyStatusDlg::Running() { return running; }

intptr_t ChangemarksCopyStatusDlg::DoModal(HWND parent) {
  // A dialog started while another runs on this thread takes over the progress, and the outer one
  // gets it back afterwards.
  ChangemarksCopyStatusDlg* outer = running;
  running = this;
  const intptr_t result =
      DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
  running = outer;
  window_ = nullptr;
  return result;
}

void ChangemarksCopyStatusDlg::UpdateProgress(const DLString& text, int percent, bool restart) {
  // There is no window before OnInitDialog or after DoModal, and none without an owner; progress
  // is then dropped.
  if (window_ == nullptr) return;
  if (DialogItemText(window_, kText).Compare(text.GetData()) != 0) SetDlgItemTextW(window_, kText, text.GetData());
  if (restart) SendDlgItemMessageW(window_, kProgress, PBM_SETPOS, 0, 0);
  SendDlgItemMessageW(window_, kProgress, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

INT_PTR ChangemarksCopyStatusDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ChangemarksCopyStatusDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG: self->OnInitDialog(dialog); return TRUE;
    case WM_SHOWWINDOW:
      // The copy starts once the window is on the screen, so the user sees what waits.
      if (wParam != 0 && !self->started_) {
        self->started_ = true;
        PostMessageW(dialog, kRunMessage, 0, 0);
      }
      return FALSE;
    case kRunMessage:
      if (self->copy_) self->copy_();
      PostMessageW(dialog, kEndMessage, 0, 0);
      return TRUE;
    case kEndMessage: EndDialog(dialog, -1); return TRUE;
    default: return FALSE;
  }
}

void ChangemarksCopyStatusDlg::OnInitDialog(HWND dialog) {
  if (owner_ == nullptr) {
    // Ended during initialisation, the dialog is not shown, so the copy never starts.
    EndDialog(dialog, -1);
    return;
  }
  window_ = dialog;
  CentreOverWindow(dialog, owner_->GetOwnerWindow());
  SendDlgItemMessageW(dialog, kProgress, PBM_SETRANGE32, 0, 100);
  SetDlgItemTextW(dialog, kText, ShellString(kPreparingString).GetData());
  const SIZE size = WindowSize(dialog);
  // Only the height shrinks, by 75 pixels, so the width that CentreAt measures next is unaffected.
  SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy - 75, SWP_NOMOVE | SWP_NOZORDER);
  CentreAt(dialog, kText, 15);
  CentreAt(dialog, kProgress, 30);
}

}  // namespace OXU
