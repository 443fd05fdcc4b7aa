#include "ui/markup/dialogs/CMarkupDeletionFilterDlg.h"


#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

intptr_t CMarkupDeletionFilterDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CMarkupDeletionFilterDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CMarkupDeletionFilterDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return FALSE;  // the focus is on Cancel
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case kAll:
    case kWithReason:
    case kWithColor: self->UpdateControls(dialog); return TRUE;
    case IDOK:
      self->ReadChoice(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp: return TRUE;  // no help page belongs to this question
    default: return FALSE;
  }
}

void CMarkupDeletionFilterDlg::OnInitDialog(HWND dialog) {
  mode_ = kModeAll;
  if (owner_ != nullptr) CentreOverWindow(dialog, owner_->GetOwnerWindow());
  color_.Attach(dialog, kColor, color_.GetColour());
  colorTip_.Create(dialog, GetDlgItem(dialog, kColor), ShellString(kEditColorString));
  FillReasons(dialog);
  CheckRadioButton(dialog, kAll, kWithColor, kAll);
  UpdateControls(dialog);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
}

// "<blank>" stands first for the empty reason; every other reason is listed once. Reasons that
// differ in case are different reasons, each listed.
void CMarkupDeletionFilterDlg::FillReasons(HWND dialog) {
  HWND list = GetDlgItem(dialog, kReasons);
  SendMessageW(list, CBEM_SETEXTENDEDSTYLE, CBES_EX_CASESENSITIVE, CBES_EX_CASESENSITIVE);
  reasonCount_ = 0;
  for (const DLString& reason : reasons_) {
    if (reason.GetLength() != 0) continue;
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShellString(kBlankReasonString).GetData()));
    ++reasonCount_;
    break;
  }
  for (const DLString& reason : reasons_) {
    if (reason.GetLength() == 0) continue;
    if (SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(reason.GetData())) !=
        CB_ERR)
      continue;
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(reason.GetData()));
    ++reasonCount_;
  }
  SendMessageW(list, CB_SETCURSEL, 0, 0);
}

// While a session script records, only "All" can be chosen: the script replays no other choice.
void CMarkupDeletionFilterDlg::UpdateControls(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, kColor), FALSE);
  EnableWindow(GetDlgItem(dialog, kReasons), FALSE);
  if (owner_ != nullptr && owner_->IsRecordingSessionScript()) {
    mode_ = kModeAll;
    CheckRadioButton(dialog, kAll, kWithColor, kAll);
    EnableWindow(GetDlgItem(dialog, kWithReason), FALSE);
    EnableWindow(GetDlgItem(dialog, kWithColor), FALSE);
    return;
  }
  if (IsChecked(dialog, kAll)) {
    mode_ = kModeAll;
  } else if (IsChecked(dialog, kWithReason)) {
    mode_ = kModeWithReason;
    EnableWindow(GetDlgItem(dialog, kReasons), TRUE);
  } else if (IsChecked(dialog, kWithColor)) {
    mode_ = kModeWithColor;
    EnableWindow(GetDlgItem(dialog, kColor), TRUE);
  }
}

void CMarkupDeletionFilterDlg::ReadChoice(HWND dialog) {
  if (IsChecked(dialog, kAll)) {
    mode_ = kModeAll;
  } else if (IsChecked(dialog, kWithReason)) {
    mode_ = kModeWithReason;
    reason_ = DialogItemText(dialog, kReasons);
    if (reason_.CompareNoCase(ShellString(kBlankReasonString).GetData()) == 0) reason_.Empty();
  } else if (IsChecked(dialog, kWithColor)) {
    mode_ = kModeWithColor;
  }
}

}  // namespace OXU
