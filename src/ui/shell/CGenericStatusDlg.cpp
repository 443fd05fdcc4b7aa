#include "ui/shell/CGenericStatusDlg.h"

#include <chrono>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/res/ResourceWindows.h"
#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr UINT kMessageRun = WM_USER + 124;
constexpr UINT kMessageEnd = WM_USER + 125;
constexpr int kPreparingText = 3420;

// One step of the bar's run to its end, on the tick source the rest of the system reads.
void PauseOneStep() {
  constexpr ULONGLONG kStep = 10;
  if (kernel::IsClockVirtual()) kernel::AdvanceVirtualClock(kStep);
  else std::this_thread::sleep_for(std::chrono::milliseconds(kStep));
}

}  // namespace

intptr_t CGenericStatusDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CGenericStatusDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CGenericStatusDlg*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    self->window_ = dialog;
    self->OnInitDialog();
    return TRUE;
  }
  auto* self = reinterpret_cast<CGenericStatusDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam == 0) return FALSE;
      PostMessageW(dialog, kMessageRun, 0, 0);
      if (self->HoldsThePointer()) {
        SetCapture(dialog);
        self->captured_ = true;
      }
      return FALSE;
    case kMessageRun:
      // The operation runs once, whatever showed the dialog again.
      if (!self->running_ && !self->ran_) self->RunOperation();
      return TRUE;
    case WM_CLOSE:
      // Only the end of the operation closes the dialog; Cancel asks the operation to stop.
      return TRUE;
    case kMessageEnd:
      EndDialog(dialog, -1);
      return TRUE;
    case WM_COMMAND:
      // Escape (IDCANCEL) while the progress pumps messages must not end the dialog under the
      // running operation.
      if (LOWORD(wParam) == IDCANCEL) return TRUE;
      if (LOWORD(wParam) != kCancel) return FALSE;
      self->container_->CancelOperation(self->operationId_);
      return TRUE;
    case WM_SETCURSOR:
      // The wait cursor stays.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

void CGenericStatusDlg::OnInitDialog() {
  if (container_ == nullptr || container_->GetOwnerHwnd() == nullptr) {
    EndDialog(window_, -1);
    return;
  }
  SendDlgItemMessageW(window_, kBar, PBM_SETRANGE32, 0, 100);
  SendDlgItemMessageW(window_, kMarqueeBar, PBM_SETMARQUEE, TRUE, 30);
  std::u16string preparing = res::LoadString(ShellModule(), kPreparingText);
  SetDlgItemTextW(window_, kText, preparing.c_str());
  if (!visible) SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(GetDlgItem(window_, kCancel), canCancel ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(window_, kBar), marquee ? SW_HIDE : SW_SHOW);
  ShowWindow(GetDlgItem(window_, kMarqueeBar), marquee ? SW_SHOW : SW_HIDE);
}

void CGenericStatusDlg::RunOperation() {
  if (HoldsThePointer()) SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  HWND dialog = window_;
  running_ = true;
  container_->RunOperation(operationId_);
  running_ = false;
  ran_ = true;
  PostMessageW(dialog, kMessageEnd, 0, 0);
  if (captured_) {
    ReleaseCapture();
    captured_ = false;
  }
}

void CGenericStatusDlg::SetStatusText(const DLString& text, int position, bool reset) {
  if (window_ == nullptr) return;
  if (text.Compare(text_.GetData()) != 0) {
    text_ = text;
    SetDlgItemTextW(window_, kText, text_.GetData());
  }
  if (!marquee) {
    if (reset) SendDlgItemMessageW(window_, kBar, PBM_SETPOS, 0, 0);
    // A position below the current one starts a new pass: the bar first runs to its end.
    auto current = static_cast<int>(SendDlgItemMessageW(window_, kBar, PBM_GETPOS, 0, 0));
    if (position < current) {
      auto upper = static_cast<int>(SendDlgItemMessageW(window_, kBar, PBM_GETRANGE, FALSE, 0));
      for (int step = current + 1; step < upper; ++step) {
        SendDlgItemMessageW(window_, kBar, PBM_SETPOS, static_cast<WPARAM>(step), 0);
        PauseOneStep();
      }
    }
    SendDlgItemMessageW(window_, kBar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  }
  ServeQueue();
}

void CGenericStatusDlg::ServeQueue() {
  // Serves the dialog and the rest of the user interface between progress calls.
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

void CGenericStatusDlg::EnableCancel(bool enable) {
  if (window_ != nullptr) EnableWindow(GetDlgItem(window_, kCancel), enable ? TRUE : FALSE);
}

}  // namespace OXU
