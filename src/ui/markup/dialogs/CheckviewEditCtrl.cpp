#include "ui/markup/dialogs/CheckviewEditCtrl.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

intptr_t CheckviewEditCtrl::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CheckviewEditCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CheckviewEditCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    if (self->owner_ != nullptr) CentreOverWindow(dialog, self->owner_->GetOwnerWindow());
    if (self->label_.GetLength() > 0) SetDlgItemTextW(dialog, kLabel, self->label_.GetData());
    if (self->text_.GetLength() > 0) SetDlgItemTextW(dialog, kText, self->text_.GetData());
    SetFocus(GetDlgItem(dialog, kText));
    return FALSE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      self->text_ = DialogItemText(dialog, kText);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case kHelp:
      if (self->owner_ != nullptr)
        self->owner_->DisplayHelpTopic(self->replyMode_ ? kReplyHelpTopic : kInstructionsHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace OXU
