#include "ui/shell/ZODSimpleMessageCtrl.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr int kButtonBand = 40;
constexpr int kButtonMargin = 10;
// Room after the widest first column, in dialog units (two average characters).
constexpr int kColumnGap = 8;

// Text whose lines are a first column and a value after a run of tabs, as the rights are,
// stands in line: the first tab stop falls beyond the widest first column in the edit's font and
// each further tab of the run one dialog unit on, so every value starts at the same place.
void LineUpColumns(HWND edit, const DLString& text) {
  if (edit == nullptr || text.Find(u"\t") < 0) return;
  HDC dc = GetDC(edit);
  if (dc == nullptr) return;
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  int widest = 0;
  int mostTabs = 0;
  const char16_t* line = text.GetData();
  while (*line != 0) {
    int column = 0;
    while (line[column] != 0 && line[column] != u'\t' && line[column] != u'\r' && line[column] != u'\n') ++column;
    SIZE size{};
    if (line[column] == u'\t' && GetTextExtentPoint32W(dc, line, column, &size)) widest = std::max<int>(widest, size.cx);
    int tabs = 0;
    for (; line[column] != 0 && line[column] != u'\n'; ++column) tabs += line[column] == u'\t' ? 1 : 0;
    mostTabs = std::max(mostTabs, tabs);
    line += line[column] != 0 ? column + 1 : column;
  }
  SelectObject(dc, previous);
  ReleaseDC(edit, dc);
  const int averageWidth = std::max<int>(1, metrics.tmAveCharWidth);
  const INT first = (widest * 4 + averageWidth - 1) / averageWidth + kColumnGap;
  std::vector<INT> stops;
  for (int tab = 0; tab < mostTabs; ++tab) stops.push_back(first + tab);
  SendMessageW(edit, EM_SETTABSTOPS, stops.size(), reinterpret_cast<LPARAM>(stops.data()));
}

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
    LineUpColumns(GetDlgItem(window_, kText), text_);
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
  LineUpColumns(GetDlgItem(window_, kText), text_);
  InvalidateRect(window_, nullptr, TRUE);
}

void ZODSimpleMessageCtrl::SetCaption(const DLString& caption) {
  caption_ = caption;
  if (windowUp_ && window_ != nullptr) SetWindowTextW(window_, caption_.GetData());
}

}  // namespace OXU
