/*
 * Asks for a password in one of two modal dialogs and leaves the typed text in the calling object.
 * DoModal goes through Run, which passes the object as the creation parameter; BindDialogObject
 * hands it back to the static procedure for each message. WM_INITDIALOG places the window and sets
 * the focus, and a closing button stores the password before EndDialog gives DoModal its result.
 * GetText is therefore worth reading after DoModal returns and until the object is destroyed.
 */
#include "control/services/PasswordDialogs.h"

#include "control/services/ControlStringIds.h"
#include "control/services/IControlOwner.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

namespace {

// Passwords are read as at most this many characters.
constexpr int kPasswordCapacity = 260;

// The edit's text into `password`; the buffer it passed through is wiped.
void ReadPassword(HWND dialog, int edit, DLString& password) {
  // The capacity counts the terminating null, so at most 259 typed characters are read and a
  // longer password is cut.
  char16_t buffer[kPasswordCapacity] = {};
  GetDlgItemTextW(dialog, edit, buffer, kPasswordCapacity);
  WipeSecret(password);
  password = DLString(buffer);
  // The volatile writes keep the compiler from dropping the clearing of a buffer that is about to
  // go out of scope.
  for (char16_t& c : buffer) const_cast<volatile char16_t&>(c) = 0;
}

void Prepare(HWND dialog, IControlOwner* owner, int edit) {
  CentreOverWindow(dialog, owner ? owner->GetControlWindow() : nullptr);
  SetFocus(GetDlgItem(dialog, edit));
}

// Without an owner there is no resource module to load the template from, so the answer is -1, the
// same as for a failed DialogBoxParamW.
intptr_t Run(IControlOwner* owner, int id, HWND parent, DLGPROC procedure, void* self) {
  if (owner == nullptr) return -1;
  return DialogBoxParamW(owner->GetResourceModule(), MAKEINTRESOURCEW(id), parent, procedure,
                         reinterpret_cast<LPARAM>(self));
}

}  // namespace

intptr_t ZODPasswordCtrl::DoModal(HWND parent) { return Run(owner_, kTemplate, parent, &Procedure, this); }

INT_PTR ZODPasswordCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODPasswordCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    Prepare(dialog, self->owner_, kPassword);
    if (self->titleMode_) {
      SetWindowTextW(dialog, LoadResourceString(*self->owner_, ControlString::kFilePasswordProtected).GetData());
    } else {
      SetDlgItemTextW(dialog, kPrompt, LoadResourceString(*self->owner_, ControlString::kEnterFilePassword).GetData());
    }
    return FALSE;  // the focus is set
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id == IDOK) {
      ReadPassword(dialog, kPassword, self->password_);
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    // The template's own button sends 701, while Escape sends IDCANCEL; both end as 2.
    if (id == kCancel || id == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
  }
  return FALSE;
}

intptr_t CRedactionPasswordDlg::DoModal(HWND parent) { return Run(owner_, kTemplate, parent, &Procedure, this); }

INT_PTR CRedactionPasswordDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CRedactionPasswordDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    Prepare(dialog, self->owner_, kPassword);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == kPassword && HIWORD(wParam) == EN_CHANGE) {
    // Once something is typed, Return submits it.
    SendMessageW(dialog, DM_SETDEFID, kEnter, 0);
    // DM_SETDEFID changes what Return does; the two style messages move the default button's frame
    // to match.
    SendDlgItemMessageW(dialog, kEnter, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendDlgItemMessageW(dialog, kViewRedacted, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    return TRUE;
  }
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (id == kEnter) {
    ReadPassword(dialog, kPassword, self->password_);
    EndDialog(dialog, kEnter);
    return TRUE;
  }
  // This id equals IDCANCEL, so Escape also chooses the redacted view, and no password is left to
  // read.
  if (id == kViewRedacted) {
    WipeSecret(self->password_);
    EndDialog(dialog, kViewRedacted);
    return TRUE;
  }
  return FALSE;
}

}  // namespace OXU
