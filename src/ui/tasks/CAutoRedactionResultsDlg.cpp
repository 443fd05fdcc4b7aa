#include "ui/tasks/CAutoRedactionResultsDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

DLString CAutoRedactionResultsDlg::ComposeText(int created, int removed, const DLString& createdSuffix,
                                               const DLString& removedSuffix) {
  DLString text;
  DLString number;
  if (created > 0 || removed == 0) {
    number.Format(u"%d", created);
    text += number;
    text += createdSuffix;
  }
  if (removed > 0) {
    if (text.GetLength() > 0) text += u"\r\n";
    number.Format(u"%d", removed);
    text += number;
    text += removedSuffix;
  }
  return text;
}

intptr_t CAutoRedactionResultsDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

void CAutoRedactionResultsDlg::SetText(const DLString& text) {
  text_ = text;
  if (window_ == nullptr) return;
  SetDlgItemTextW(window_, kMessage, text_.GetData());
  InvalidateRect(window_, nullptr, TRUE);
}

INT_PTR CAutoRedactionResultsDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CAutoRedactionResultsDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      CentreOverWindow(dialog, self->centreOver_);
      if (self->text_.GetLength() > 0) self->SetText(self->text_);
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      const int id = LOWORD(wParam);
      if (id != kOk && id != IDOK && id != IDCANCEL) return FALSE;
      EndDialog(dialog, id == kOk ? kEndedByOk : id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace OXU
