/*
 * Asks for one hyperlink in a combo box that offers the recent ones, and keeps the result in the
 * object for the caller to read. An object without a link starts with the bare prefix in the box,
 * and a bare prefix on OK turns back into an empty link, so the prefix alone is never returned as
 * a link. The caller sets the recent links and the current link before the run.
 */
#include "ui/markup/dialogs/CHyperlinkEditDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

intptr_t CHyperlinkEditDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CHyperlinkEditDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CHyperlinkEditDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    // Returning TRUE would let the system move the focus to the first control and undo the choice
    // made in OnInitDialog.
    return FALSE;  // the focus is on the box
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    self->link_ = DialogItemText(dialog, kLink, kMaxLink);
    if (self->link_.Compare(kLinkPrefix) == 0) self->link_.Empty();
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    // Cancelling discards the link that was set before the run as well, so the caller must test
    // for IDOK before using it.
    self->link_.Empty();
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

void CHyperlinkEditDlg::OnInitDialog(HWND dialog) {
  initialised_ = true;
  if (owner_ != nullptr) CentreOverWindow(dialog, owner_->GetOwnerWindow());
  HWND box = GetDlgItem(dialog, kLink);
  // Pointers to the links already added, to leave out repeats. They stay valid because the recent
  // links are not changed during the loop.
  std::vector<const DLString*> listed;
  for (const DLString& link : recentLinks_) {
    bool held = false;
    for (const DLString* other : listed) held = held || other->Compare(link.GetData()) == 0;
    if (held) continue;
    listed.push_back(&link);
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(link.GetData()));
  }
  // Focused first: a combo box selects all of its text as it takes the focus.
  SetFocus(box);
  if (link_.GetLength() == 0) {
    SetWindowTextW(box, kLinkPrefix);
    const auto end = static_cast<int>(DLString(kLinkPrefix).GetLength());
    // The selection starts and ends after the prefix, so typing continues it instead of replacing
    // it.
    SendMessageW(box, CB_SETEDITSEL, 0, MAKELPARAM(end, end));
  } else {
    SetWindowTextW(box, link_.GetData());
    // From 0 to -1 selects the whole link, so typing replaces it.
    SendMessageW(box, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  }
}

}  // namespace OXU
