#include "control/services/CPromptDlg.h"

#include <vector>

#include "control/services/IControlOwner.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

namespace {

// Stamp texts are answered in buffers of this many characters.
constexpr int kAnswerCapacity = 1024;

}  // namespace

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
    SetDlgItemTextW(dialog, kQuestion, self->question_.GetData());
    SetDlgItemTextW(dialog, kAnswer, self->answer_.GetData());
    SetFocus(GetDlgItem(dialog, kAnswer));
    return FALSE;  // the focus is set
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id == IDOK) {
      std::vector<char16_t> buffer(kAnswerCapacity, u'\0');
      GetDlgItemTextW(dialog, kAnswer, buffer.data(), kAnswerCapacity);
      self->answer_ = DLString(buffer.data());
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    if (id == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace OXU
