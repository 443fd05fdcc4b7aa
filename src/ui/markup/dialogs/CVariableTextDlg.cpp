#include "ui/markup/dialogs/CVariableTextDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

CVariableTextDlg::CVariableTextDlg(HWND parent, IMarkupDialogOwner* owner, const DLString& variableText,
                                   const DLString& currentText)
    : COX2DControlContainer(parent, owner), owner_(owner), variableText_(variableText), currentText_(currentText) {}

intptr_t CVariableTextDlg::DoModal(HWND parent) {
  const intptr_t result =
      DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
  window_ = nullptr;
  return result;
}

INT_PTR CVariableTextDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CVariableTextDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->window_ = dialog;
    self->OnInitDialog(dialog);
    return FALSE;  // the focus is on the variable text
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      self->variableText_ = DialogItemText(dialog, kVariableText, kMaxText);
      self->variableText_.ToLF();
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp:
      if (self->owner_ != nullptr) self->owner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

void CVariableTextDlg::OnInitDialog(HWND dialog) {
  DLString current = currentText_;
  current.ToCRLF();
  SetDlgItemTextW(dialog, kCurrentText, current.GetData());
  DLString variable = variableText_;
  variable.ToCRLF();
  SetDlgItemTextW(dialog, kVariableText, variable.GetData());
  HWND edit = GetDlgItem(dialog, kVariableText);
  SetFocus(edit);
  tokenEdit_.Attach(edit, this);
  if (owner_ != nullptr) CentreOverWindow(dialog, owner_->GetOwnerWindow());
}

}  // namespace OXU
