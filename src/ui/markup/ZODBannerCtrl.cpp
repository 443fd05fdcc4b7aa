/*
 * Shows the view's screen banner text in a child dialog that holds one line of text. Refresh pulls
 * the text from the owner's view, stores it through SetBannerText and hides the bar when there is
 * nothing to show; it never shows the bar itself. Window messages come through Procedure to
 * HandleMessage, which fits the line to the bar and passes painting on to the container's
 * handlers.
 */
#include "ui/markup/ZODBannerCtrl.h"

#include "platform/win/dialogs/Dialogs.h"
#include "render/ZODIsoBanners.h"
#include "ui/shell/DialogHelpers.h"
#include "view/ZODView.h"

namespace OXU {

ZODBannerCtrl::ZODBannerCtrl(HWND parent, IContainerOwner* containerOwner, IBannerBarOwner* owner)
    : COX2DControlContainer(parent, containerOwner), owner_(owner) {
  CreateShellChildDialog(kTemplate, parent, &Procedure, reinterpret_cast<LPARAM>(this), window_);
  if (window_ == nullptr) return;
  SetWindowTextW(window_, u"ScreenBannerBar");
  SetBannerText(DLString());
}

ZODBannerCtrl::~ZODBannerCtrl() {
  DestroyControls();
  // WM_DESTROY clears window_, so a bar already destroyed along with its parent is not destroyed
  // twice.
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

INT_PTR ZODBannerCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODBannerCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  // Set here because messages sent during creation already need the handle, before the
  // constructor's call returns.
  if (message == WM_INITDIALOG) self->window_ = dialog;
  LRESULT result = 0;
  // Windows takes some results, such as the WM_CTLCOLORSTATIC brush, straight from the return
  // value, so the message is passed along with the result.
  return self->HandleMessage(message, wParam, lParam, result) ? HandledDialogMessage(dialog, message, result) : FALSE;
}

bool ZODBannerCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  bool handled = true;
  switch (message) {
    case WM_INITDIALOG:
      result = TRUE;
      return true;
    case WM_DESTROY:
      window_ = nullptr;
      return true;
    case WM_SHOWWINDOW:
      // Catches up on sizes that came while the bar was hidden, which WM_SIZE does not fit; false
      // lets the default handling go on.
      if (wParam != 0) FitText();
      return false;
    case WM_SIZE:
      PrepareBackBuffer();
      if (IsWindowVisible(window_)) FitText();
      return true;
    case WM_CTLCOLORSTATIC:
      // The line takes the colours of the theme's banner region; without one, the system's.
      if (backgroundBrush_ == nullptr) return false;
      SetTextColor(reinterpret_cast<HDC>(wParam), textColor);
      // Transparent, so the text does not paint its own background over the brush returned below.
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      result = reinterpret_cast<LRESULT>(backgroundBrush_);
      return true;
    case WM_ERASEBKGND:
      result = OnEraseBkgnd(message, wParam, lParam, handled);
      return true;
    case WM_PAINT:
      result = OnPaint(message, wParam, lParam, handled);
      return true;
    default:
      return false;
  }
}

void ZODBannerCtrl::SetBannerText(const DLString& text) {
  if (text.Compare(text_.GetData()) == 0) return;
  text_ = text;
  // An empty text is stored but not put in the control, which keeps its old line; Refresh hides
  // the bar in that case.
  if (text_.GetLength() > 0 && window_ != nullptr) SetDlgItemTextW(window_, kText, text_.GetData());
}

void ZODBannerCtrl::Refresh() {
  DLString text;
  ZODView* view = owner_ != nullptr ? owner_->GetBannerView() : nullptr;
  if (view != nullptr) {
    if (const ZODIsoBanners* banners = view->GetScreenBanners()) text = banners->screenBanner.text;
  }
  SetBannerText(text);
  if (window_ == nullptr) return;
  // A missing view gives an empty text, so it hides the bar as well.
  if (text_.GetLength() == 0 || owner_ == nullptr || !owner_->IsDocumentOpen()) ShowWindow(window_, SW_HIDE);
  InvalidateRect(window_, nullptr, TRUE);
  UpdateWindow(window_);
}

void ZODBannerCtrl::FitText() {
  HWND line = window_ != nullptr ? GetDlgItem(window_, kText) : nullptr;
  if (line == nullptr) return;
  const SIZE client = ClientSize(window_);
  // Moved without a repaint of its own, as the whole bar is invalidated and painted at once just
  // after.
  MoveWindow(line, 0, 0, client.cx, client.cy, FALSE);
  InvalidateRect(window_, nullptr, TRUE);
  UpdateWindow(window_);
}

}  // namespace OXU
