/*
 * Runs the question from a dialog template and keeps the answer in two forms: the id of the
 * pressed button, which DoModal returns, and the Choice read through GetChoice afterwards. Text,
 * caption and the Cancel setting are stored in the object, so they can be set before the window
 * exists and are applied on WM_INITDIALOG. While the window is open, the setters also change it at
 * once.
 */
#include "ui/shell/CYesNoOrCancelDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr int kGap = 8;
constexpr int kBottomMargin = 12;

SIZE SizeOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

intptr_t CYesNoOrCancelDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CYesNoOrCancelDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CYesNoOrCancelDlg*>(lParam);
    // Later messages do not carry the object, so its address is kept with the window; messages
    // that come before this find null and get the default handling.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    self->window_ = dialog;
    // An empty text or caption leaves the template's own in place.
    if (self->text_.GetLength() > 0) SetDlgItemTextW(dialog, kText, self->text_.GetData());
    if (self->caption_.GetLength() > 0) SetWindowTextW(dialog, self->caption_.GetData());
    self->LayoutButtons();
    return TRUE;
  }
  auto* self = reinterpret_cast<CYesNoOrCancelDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (self == nullptr) return FALSE;
  if (message == WM_DESTROY) {
    // The object outlives its window: without this, a setter called after the dialog closed would
    // use a dead handle.
    self->window_ = nullptr;
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case kYes: self->choice_ = kChoiceYes; break;
    case kNo: self->choice_ = kChoiceNo; break;
    case kCancel: self->choice_ = kChoiceCancel; break;
    default: return FALSE;
  }
  EndDialog(dialog, LOWORD(wParam));
  return TRUE;
}

void CYesNoOrCancelDlg::SetText(const DLString& text) {
  text_ = text;
  if (window_ != nullptr) SetDlgItemTextW(window_, kText, text_.GetData());
}

void CYesNoOrCancelDlg::SetCaption(const DLString& caption) {
  caption_ = caption;
  if (window_ != nullptr) SetWindowTextW(window_, caption_.GetData());
}

void CYesNoOrCancelDlg::SetShowCancel(bool show) {
  showCancel_ = show;
  if (window_ != nullptr) LayoutButtons();
}

// The row is centred as if it were one gap wider than it is, so it sits 4 pixels left of centre.
void CYesNoOrCancelDlg::LayoutButtons() {
  RECT client{};
  GetClientRect(window_, &client);
  HWND buttons[] = {GetDlgItem(window_, kYes), GetDlgItem(window_, kNo), GetDlgItem(window_, kCancel)};
  int count = showCancel_ ? 3 : 2;
  int span = 0;
  for (int i = 0; i < count; ++i) span += SizeOf(buttons[i]).cx + kGap;
  // Three buttons 75 wide in a client width of 300 give a span of 3 * 83 = 249, so x = 150 - 124 =
  // 26 and the row ends at 267.
  int x = static_cast<int>(client.right / 2.0) - static_cast<int>(span / 2.0);
  for (int i = 0; i < count; ++i) {
    SIZE size = SizeOf(buttons[i]);
    MoveWindow(buttons[i], x, client.bottom - size.cy - kBottomMargin, size.cx, size.cy, TRUE);
    x += size.cx + kGap;
  }
  ShowWindow(buttons[2], showCancel_ ? SW_SHOW : SW_HIDE);
}

}  // namespace OXU
