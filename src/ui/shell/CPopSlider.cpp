/*
 * Runs a modal dialog around one trackbar and passes the thumb's position to the owner as it
 * moves. DoModal hands the object to Procedure with WM_INITDIALOG; Procedure keeps it in the
 * dialog's DWLP_USER slot and finds it there for later messages. Letting go of the thumb, a click
 * outside, Enter and loss of focus all end in Close.
 */
#include "ui/shell/CPopSlider.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

CPopSlider::~CPopSlider() {
  trackbarWnd_.Unsubclass();
  // After a normal run WM_DESTROY has already cleared window_, so this applies only to a dialog
  // that still exists.
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

intptr_t CPopSlider::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

void CPopSlider::Close() {
  ReleaseCapture();
  // EndDialog only marks the dialog as finished; DoModal returns once the current message has been
  // handled.
  if (window_ != nullptr) EndDialog(window_, IDOK);
}

void CPopSlider::OnInitDialog() {
  // With above set and y 500, the top edge is 360 and the bottom edge lies at 500.
  SetWindowPos(window_, nullptr, x, above ? y - kHeight : y, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  HWND trackbar = GetDlgItem(window_, kTrackbar);
  // The range is set before the position because a trackbar clips the position to its range. Both
  // ends are packed into 16 bits each, which limits how large range can be.
  SendMessageW(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, range));
  SendMessageW(trackbar, TBM_SETPOS, TRUE, position);
  trackbarWnd_.Subclass(trackbar);
  InvalidateRect(window_, nullptr, TRUE);
}

// The trackbar holds the mouse from the start, so that the first click anywhere reaches the
// pop-up and a click outside it ends the pop-up.
void CPopSlider::OnShowWindow(bool shown) {
  if (shown) {
    SetCapture(trackbarWnd_.GetHwnd());
    return;
  }
  trackbarWnd_.Unsubclass();
  ReleaseCapture();
}

// The client rectangle counts its right and bottom edges as inside.
void CPopSlider::OnLButtonDown(POINT client) {
  RECT area{};
  GetClientRect(window_, &area);
  const bool inside = client.x >= area.left && client.x <= area.right && client.y >= area.top && client.y <= area.bottom;
  if (!inside) Close();
}

void CPopSlider::OnThumbMoved() {
  // Asks the trackbar itself, since WM_VSCROLL carries a position only for some kinds of movement.
  position = static_cast<int32_t>(SendMessageW(GetDlgItem(window_, kTrackbar), TBM_GETPOS, 0, 0));
  if (owner_ != nullptr) owner_->SetStatusValue(position, range);
}

INT_PTR CPopSlider::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CPopSlider*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    self->window_ = dialog;
    self->OnInitDialog();
    return TRUE;
  }
  auto* self = reinterpret_cast<CPopSlider*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is stored yet.
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_SHOWWINDOW: self->OnShowWindow(wParam != 0); return FALSE;
    case WM_VSCROLL: self->OnThumbMoved(); return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(kTrackbar) || header->code != NM_RELEASEDCAPTURE)
        return FALSE;
      self->Close();
      return TRUE;
    }
    case WM_KILLFOCUS: self->Close(); return TRUE;
    case WM_LBUTTONDOWN: self->OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return FALSE;
    case WM_SETFOCUS: return TRUE;
    case WM_DESTROY:
      ReleaseCapture();
      self->trackbarWnd_.Unsubclass();
      // Keeps Close and the destructor from using a handle whose window is gone.
      self->window_ = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace OXU
