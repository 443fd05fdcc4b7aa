#include "control/services/COXErrorDlg.h"

#include <algorithm>

#include "control/services/IControlOwner.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

namespace {

constexpr int kFurtherButtons[] = {931, 932, 933};

int ClientWidth(HWND hwnd) { return ClientSize(hwnd).cx; }
int ClientHeight(HWND hwnd) { return ClientSize(hwnd).cy; }

// The size of the message in the dialog's font: the widest line and the sum of the line
// heights, lines ending at line feeds.
SIZE MeasureText(HWND dialog, const DLString& message) {
  SIZE size{0, 0};
  if (message.GetLength() == 0) return size;
  HDC dc = GetDC(dialog);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  const char16_t* text = message.GetData();
  const int length = message.GetLength();
  for (int start = 0; start <= length;) {
    int end = start;
    while (end < length && text[end] != u'\n') ++end;
    int count = end - start;
    if (count > 0 && text[start + count - 1] == u'\r') --count;  // the pair's first half
    RECT line{0, 0, 0, 0};
    const char16_t* probe = count > 0 ? text + start : u" ";
    DrawTextW(dc, probe, count > 0 ? count : 1, &line,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    if (count > 0) size.cx = std::max<LONG>(size.cx, line.right - line.left);
    size.cy += line.bottom - line.top;
    start = end + 1;
  }
  if (previous) SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  return size;
}

}  // namespace

intptr_t COXErrorDlg::DoModal(HWND parent) {
  if (owner_ == nullptr) return -1;
  return DialogBoxParamW(owner_->GetResourceModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR COXErrorDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<COXErrorDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->OnInitDialog(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case kOk:
      EndDialog(dialog, kOk);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case kHelp:
      // The dialog stays open while the help shows.
      self->helpPressed_ = true;
      if (self->owner_) self->owner_->DisplayHelpTopic(self->helpTopic_);
      return TRUE;
    default:
      return FALSE;
  }
}

void COXErrorDlg::OnInitDialog(HWND dialog) {
  Layout(dialog);
  SetDlgItemTextW(dialog, kText, message_.GetData());
  SetDlgItemTextW(dialog, kTextMirror, message_.GetData());
  SetWindowTextW(dialog, title_.GetData());
  CentreOverWindow(dialog, owner_ ? owner_->GetControlWindow() : nullptr);
  ShowWindow(GetDlgItem(dialog, kOk), okVisible_ ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kHelp), helpVisible_ ? SW_SHOW : SW_HIDE);
  for (int id : kFurtherButtons) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

void COXErrorDlg::Layout(HWND dialog) {
  if (owner_ == nullptr || dialog == nullptr) return;
  const SIZE text = MeasureText(dialog, message_);
  const int textWidth = text.cx + 12;
  const int textHeight = text.cy;

  HWND ok = GetDlgItem(dialog, kOk);
  HWND help = GetDlgItem(dialog, kHelp);
  const int buttonHeight = ClientHeight(ok);
  struct Button {
    HWND hwnd;
    bool visible;
  };
  const Button buttons[] = {{ok, okVisible_}, {help, helpVisible_}};
  int rowWidth = 0;
  for (const Button& button : buttons) {
    if (button.visible) rowWidth += ClientWidth(button.hwnd) + 8;
  }

  const int width = std::max({ClientWidth(dialog), textWidth + 24, rowWidth + 20});
  textWidth_ = textWidth + 4;
  textHeight_ = textHeight;
  textTop_ = 10;
  textLeft_ = width / 2 - textWidth_ / 2;
  for (int id : {kText, kTextMirror}) {
    MoveWindow(GetDlgItem(dialog, id), textLeft_, textTop_, textWidth_, textHeight_, TRUE);
  }

  int x = width / 2 - rowWidth / 2;
  const int top = textHeight + 10;
  for (const Button& button : buttons) {
    if (!button.visible) continue;
    const int buttonWidth = ClientWidth(button.hwnd);
    MoveWindow(button.hwnd, x, top, buttonWidth, ClientHeight(button.hwnd), TRUE);
    x += buttonWidth + 8;
  }
  SetWindowPos(dialog, nullptr, 0, 0, width, buttonHeight + textHeight + 10 + 45,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace OXU
