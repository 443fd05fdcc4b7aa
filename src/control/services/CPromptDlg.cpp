#include "control/services/CPromptDlg.h"

#include "control/services/IControlOwner.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 1133;

}  // namespace

CPromptDlg::CPromptDlg(IControlOwner* owner, const DLString& question, const DLString& answer)
    : owner_(owner), question_(question), answer_(answer) {
  if (question_.GetLength() > 0) question_ += u":";
}

intptr_t CPromptDlg::DoModal(HWND parent) {
  if (owner_ == nullptr) return -1;
  return DialogBoxParamW(owner_->GetResourceModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CPromptDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CPromptDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    CentreOverWindow(dialog, self->owner_->GetControlWindow());
    if (self->question_.GetLength() > 0) SetDlgItemTextW(dialog, kQuestion, self->question_.GetData());
    SetDlgItemTextW(dialog, kAnswer, self->answer_.GetData());
    SetFocus(GetDlgItem(dialog, kAnswer));
    SendDlgItemMessageW(dialog, kAnswer, EM_SETSEL, 0, -1);
    return FALSE;  // the focus is set
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id == IDOK) {
      self->answer_ = DialogItemText(dialog, kAnswer, kAnswerLimit);
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    if (id == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    if (id == kHelp) {
      self->owner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace OXU
