/*
 * Shows a text in a modal box and takes the edited text back on OK. Text passes through the same
 * line-end conversion on its way in and on its way out, so the stored text has one form whether it
 * was set by the caller or typed. Cancelling leaves the stored text as it was.
 */
#include "ui/markup/dialogs/CEditMarkupTextDlg.h"

#include <string>

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

// Line feed pairs that are already complete pass unchanged, so converting twice gives the same
// text as converting once. "a\nb\r\nc" becomes "a\r\nb\r\nc".
void CEditMarkupTextDlg::SetText(const DLString& text) {
  std::u16string lines;
  const int length = text.GetLength();
  lines.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    const char16_t c = text.GetAt(i);
    // The test for the first character comes before the look back, so position -1 is never read.
    // Without the added return, a Windows edit box would not break the line there.
    if (c == u'\n' && (i == 0 || text.GetAt(i - 1) != u'\r')) lines += u'\r';
    lines += c;
  }
  text_ = DLString(lines.c_str(), static_cast<int>(lines.size()));
}

intptr_t CEditMarkupTextDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CEditMarkupTextDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CEditMarkupTextDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    SetDlgItemTextW(dialog, kText, self->text_.GetData());
    if (self->owner_ != nullptr) CentreOverWindow(dialog, self->owner_->GetOwnerWindow());
    return TRUE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    // The text is read before the dialog ends, while the box still exists.
    self->SetText(DialogItemText(dialog, kText));
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

}  // namespace OXU
