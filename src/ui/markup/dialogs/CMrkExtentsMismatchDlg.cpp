#include "ui/markup/dialogs/CMrkExtentsMismatchDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

intptr_t CMrkExtentsMismatchDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CMrkExtentsMismatchDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CMrkExtentsMismatchDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    if (self->owner_ != nullptr) CentreOverWindow(dialog, self->owner_->GetOwnerWindow());
    return TRUE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  const int id = LOWORD(wParam);
  switch (id) {
    case kContinue:
    case kCancel:
    case IDCANCEL:  // the close box
      self->continues_ = id == kContinue;
      EndDialog(dialog, id);
      return TRUE;
    case kHelp:
      if (self->owner_ != nullptr) self->owner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace OXU
