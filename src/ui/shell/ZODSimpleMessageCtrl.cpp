#include "ui/shell/ZODSimpleMessageCtrl.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr int kButtonBand = 40;
constexpr int kButtonMargin = 10;

}  // namespace

intptr_t ZODSimpleMessageCtrl::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR ZODSimpleMessageCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODSimpleMessageCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_SIZE:
      self->Layout();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != kClose) return FALSE;
      self->windowUp_ = false;
      EndDialog(dialog, IDOK);
      return TRUE;
    case WM_DESTROY:
      self->windowUp_ = false;
      self->window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

// An empty text leaves the box where its template puts it.
void ZODSimpleMessageCtrl::OnInitDialog() {
  windowUp_ = true;
  if (text_.GetLength() > 0) {
    CentreOverWindow(window_, ownerWindow_);
    SetDlgItemTextW(window_, kText, text_.GetData());
  }
  if (caption_.GetLength() > 0) SetWindowTextW(window_, caption_.GetData());
  Layout();
}

// The text fills the client area above a band for the Close button, which is centred in it.
void ZODSimpleMessageCtrl::Layout() {
  RECT client{};
  GetClientRect(window_, &client);
  HWND text = GetDlgItem(window_, kText), close = GetDlgItem(window_, kClose);
  if (text != nullptr) MoveWindow(text, client.left, client.top, client.right, client.bottom - kButtonBand, TRUE);
  if (close == nullptr) return;
  const SIZE button = WindowSize(close);
  MoveWindow(close, static_cast<int>(client.right / 2.0 + client.left - button.cx / 2.0),
             client.bottom - button.cy - kButtonMargin, button.cx, button.cy, TRUE);
}

void ZODSimpleMessageCtrl::SetText(const DLString& text) {
  text_ = text;
  if (!windowUp_ || window_ == nullptr) return;
  SetDlgItemTextW(window_, kText, text_.GetData());
  InvalidateRect(window_, nullptr, TRUE);
}

void ZODSimpleMessageCtrl::SetCaption(const DLString& caption) {
  caption_ = caption;
  if (windowUp_ && window_ != nullptr) SetWindowTextW(window_, caption_.GetData());
}

}  // namespace OXU
