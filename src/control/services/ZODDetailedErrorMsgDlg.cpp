/*
 * Shows an error in a modal dialog that can grow to reveal its details. The setters store their
 * texts at any time; OnInitDialog sends the stored ones to the controls, and while the dialog is
 * up the setters update it directly. The toggle button only changes the window's height between
 * the template's full height and that height less the details box. initialised_ and dialog_ mark
 * the time in which the window may be touched.
 */
#include "control/services/ZODDetailedErrorMsgDlg.h"

#include "control/services/ControlStringIds.h"
#include "control/services/IControlOwner.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

namespace {

// Keeps the width and the top left corner, so the window grows and shrinks at its lower edge.
void Resize(HWND hwnd, int height) {
  SetWindowPos(hwnd, nullptr, 0, 0, WindowSize(hwnd).cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void ZODDetailedErrorMsgDlg::SetMessage(const DLString& message) {
  message_ = message;
  if (initialised_ && message.GetLength() > 0) {
    SetDlgItemTextW(dialog_, kMessage, message_.GetData());
    InvalidateRect(GetDlgItem(dialog_, kMessage), nullptr, TRUE);
  }
}

void ZODDetailedErrorMsgDlg::SetTitle(const DLString& title) {
  title_ = title;
  if (initialised_ && title.GetLength() > 0) SetWindowTextW(dialog_, title_.GetData());
}

void ZODDetailedErrorMsgDlg::SetDetails(const DLString& details) {
  details_ = details;
  if (initialised_ && details.GetLength() > 0) SetDlgItemTextW(dialog_, kDetails, details_.GetData());
}

INT_PTR ZODDetailedErrorMsgDlg::DoModal(HWND parent) {
  if (owner_ == nullptr) return -1;
  const INT_PTR result = DialogBoxParamW(owner_->GetResourceModule(), MAKEINTRESOURCEW(kTemplate), parent,
                                         &Procedure, reinterpret_cast<LPARAM>(this));
  // The window is gone now, so later setter calls must only store. expanded_ is kept, so
  // IsExpanded still tells how the dialog was left.
  initialised_ = false;
  dialog_ = nullptr;
  return result;
}

INT_PTR ZODDetailedErrorMsgDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODDetailedErrorMsgDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    case kToggle:
      self->ToggleDetails();
      return TRUE;
    default:
      return FALSE;
  }
}

void ZODDetailedErrorMsgDlg::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  // Measured before the first resize, since both later heights derive from it: a window 400 high
  // with a details box 150 high collapses to 250.
  fullHeight_ = WindowSize(dialog).cy;
  // Collapsed, the details box lies below the visible part of the window.
  Resize(dialog, fullHeight_ - ClientSize(GetDlgItem(dialog, kDetails)).cy);
  expanded_ = false;
  // hasDetails_ is read only here, so changing it while the dialog is up does not show or hide the
  // button.
  ShowWindow(GetDlgItem(dialog, kToggle), hasDetails_ ? SW_SHOW : SW_HIDE);
  // Centring follows the resize so that the collapsed size is the one centred.
  CentreOverWindow(dialog, owner_ ? owner_->GetControlWindow() : nullptr);
  // Must precede the three setters, which otherwise would store the texts without showing them. An
  // empty text leaves what the template holds.
  initialised_ = true;
  SetTitle(title_);
  SetMessage(message_);
  SetDetails(details_);
}

void ZODDetailedErrorMsgDlg::ToggleDetails() {
  if (owner_ == nullptr || dialog_ == nullptr) return;
  expanded_ = !expanded_;
  const DLString caption =
      LoadResourceString(*owner_, expanded_ ? ControlString::kHideDetails : ControlString::kShowDetails);
  SetDlgItemTextW(dialog_, kToggle, caption.GetData());
  // The details box itself is never resized, so its height gives the same collapsed height as at
  // the start.
  Resize(dialog_, expanded_ ? fullHeight_ : fullHeight_ - ClientSize(GetDlgItem(dialog_, kDetails)).cy);
}

}  // namespace OXU
