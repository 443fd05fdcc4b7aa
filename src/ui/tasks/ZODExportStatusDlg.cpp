/*
 * Shows a modal progress dialog that itself starts the write it reports on. Being shown makes the
 * dialog post a message to itself, whose handler calls the manager's WritePending and stays in it
 * until the export returns. Meanwhile the manager calls back with page and band progress, and each
 * update serves the waiting messages, which is how a click on Cancel gets through. A second posted
 * message then closes the dialog, and the caller reads the outcome from the object.
 */
#include "ui/tasks/ZODExportStatusDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/ZODExportManager.h"

namespace OXU {

namespace {

// Both are posted, not sent, so that each step begins after the handler that asked for it has
// returned.
constexpr UINT kMessageWrite = WM_USER + 110;
constexpr UINT kMessageEnd = WM_USER + 109;
constexpr unsigned kPreparingText = 676;
// Pixels between the stacked rows, and between a row's text and its bar.
constexpr int kRowGap = 15;
constexpr int kBarGap = 5;

// Serves the dialog, and a click on Cancel, while the write runs.
void PumpMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

void SetProgress(HWND dialog, int textId, int barId, const DLString& text, int percent, bool restart) {
  SetDlgItemTextW(dialog, textId, text.GetData());
  if (restart) SendDlgItemMessageW(dialog, barId, PBM_SETPOS, 0, 0);
  SendDlgItemMessageW(dialog, barId, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

}  // namespace

intptr_t ZODExportStatusDlg::DoModal(HWND parent) {
  // The object travels as the init parameter. The returned number is -1 after a normal end and
  // also when the dialog could not be created, so success has to be read from the object.
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR ZODExportStatusDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODExportStatusDlg*>(BindDialogObject(dialog, message, lParam));
  // Messages that come while no object is bound to the window get the default handling.
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_SHOWWINDOW:
      // A zero wParam means the window is being hidden, which must not start a write.
      if (wParam == 0) return FALSE;
      if (self->HoldsThePointer()) SetCursor(LoadCursorW(nullptr, IDC_WAIT));
      PostMessageW(dialog, kMessageWrite, 0, 0);
      if (self->HoldsThePointer()) {
        SetCapture(dialog);
        self->captured_ = true;
      }
      return FALSE;
    case kMessageWrite:
      // The write runs once, whatever showed the dialog again.
      if (!self->started_) self->RunWrite();
      return TRUE;
    case kMessageEnd:
      // Ends the modal loop; the write has returned by then.
      EndDialog(dialog, -1);
      return TRUE;
    case WM_CLOSE:
      // Only the end of the write closes the dialog.
      return TRUE;
    case WM_COMMAND:
      // Escape while the progress serves messages must not end the dialog under the write.
      if (LOWORD(wParam) == IDCANCEL) return TRUE;
      if (LOWORD(wParam) != kCancel) return FALSE;
      // Only raises the flag. The dialog stays up until the exporter notices the request and the
      // write returns.
      self->runner_.RequestCancel();
      return TRUE;
    case WM_DESTROY:
      // Progress calls that come after this find no window and return at once.
      self->window_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

void ZODExportStatusDlg::OnInitDialog() {
  if (!runner_.HasOwner()) {
    // Without a host the dialog ends before it is shown, so no write is started.
    EndDialog(window_, -1);
    return;
  }
  // The range matches the percentages the manager computes.
  SendDlgItemMessageW(window_, kPageBar, PBM_SETRANGE32, 0, 100);
  SendDlgItemMessageW(window_, kBandBar, PBM_SETRANGE32, 0, 100);
  const DLString preparing = ShellString(kPreparingText);
  pageText_ = preparing;
  SetDlgItemTextW(window_, kPageText, preparing.GetData());
  SetDlgItemTextW(window_, kBandText, preparing.GetData());
  StackRows();
  // Hidden means shrunk to no size, not left unshown, because showing the window is what starts
  // the write. It has to follow StackRows, which sets the size.
  if (hidden) SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  // Also after StackRows, which shows each control it places.
  if (noCancel) ShowWindow(GetDlgItem(window_, kCancel), SW_HIDE);
}

// The rows shown stacked from the top, each control centred on the window's width, and the
// window as tall as Cancel's bottom and a gap.
void ZODExportStatusDlg::StackRows() {
  RECT frame{};
  GetWindowRect(window_, &frame);
  RECT client{};
  GetClientRect(window_, &client);
  const int width = client.right - client.left;
  int top = kRowGap;
  // Puts one control at the running top and moves the top on: from 15, a text 16 high leaves 15 +
  // 16 + 5 = 36 for its bar.
  const auto place = [&](int id, int gapAfter) {
    HWND item = GetDlgItem(window_, id);
    RECT bounds{};
    GetWindowRect(item, &bounds);
    const int itemWidth = bounds.right - bounds.left;
    const int itemHeight = bounds.bottom - bounds.top;
    SetWindowPos(item, nullptr, (width - itemWidth) / 2, top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(item, SW_SHOW);
    top += itemHeight + gapAfter;
  };
  const bool pages = layout != kBandsOnly;
  const bool bands = layout != kPagesOnly;
  if (bands) {
    place(kBandText, kBarGap);
    place(kBandBar, kRowGap);
  }
  if (pages) {
    place(kPageText, kBarGap);
    place(kPageBar, kRowGap);
  }
  if (!pages) {
    ShowWindow(GetDlgItem(window_, kPageText), SW_HIDE);
    ShowWindow(GetDlgItem(window_, kPageBar), SW_HIDE);
  }
  if (!bands) {
    ShowWindow(GetDlgItem(window_, kBandText), SW_HIDE);
    ShowWindow(GetDlgItem(window_, kBandBar), SW_HIDE);
  }
  place(kCancel, kRowGap);
  // Borders and title: a window 200 high with a client area of 170 adds 30 to the stacked height.
  const int frameExtra = (frame.bottom - frame.top) - (client.bottom - client.top);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, top + frameExtra,
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void ZODExportStatusDlg::RunWrite() {
  // Set before any message is served, since the pump could deliver a second write message.
  started_ = true;
  // Copied because window_ becomes null if the window is destroyed during the write.
  HWND dialog = window_;
  // Must come before the pump, or a click on Cancel served there would be wiped out.
  runner_.ClearCancel();
  PumpMessages();
  success_ = runner_.WritePending();
  if (captured_) {
    ReleaseCapture();
    captured_ = false;
  }
  PostMessageW(dialog, kMessageEnd, 0, 0);
}

void ZODExportStatusDlg::SetPageProgress(const DLString& text, int percent, bool restart) {
  if (window_ == nullptr) return;
  // An unchanged text is not set again; only the bar moves.
  if (text.Compare(pageText_.GetData()) != 0) {
    pageText_ = text;
    SetProgress(window_, kPageText, kPageBar, text, percent, restart);
  } else {
    if (restart) SendDlgItemMessageW(window_, kPageBar, PBM_SETPOS, 0, 0);
    SendDlgItemMessageW(window_, kPageBar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
  }
  PumpMessages();
}

void ZODExportStatusDlg::SetBandProgress(const DLString& text, int percent, bool restart) {
  if (window_ == nullptr) return;
  SetProgress(window_, kBandText, kBandBar, text, percent, restart);
  PumpMessages();
}

}  // namespace OXU
