/*
 * Ties a dialog window to its bar object and sends the dialog's messages to the container's
 * handlers. The object travels as the creation parameter, is bound in Procedure and from then on
 * receives each message through HandleMessage.
 */
#include "ui/shell/COXDialogBar.h"

#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

COXDialogBar::COXDialogBar(HWND parent, IContainerOwner* owner, int templateId)
    : COX2DControlContainer(parent, owner), templateId_(templateId) {}

COXDialogBar::~COXDialogBar() {
  // The widgets go while their windows exist. DestroyWindow then sends WM_DESTROY, and as the
  // derived part is already gone, this class's OnBarDestroyed calls DestroyControls again, which
  // must bear it.
  DestroyControls();
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

void COXDialogBar::CreateBarWindow(HWND parent) {
  CreateShellChildDialog(templateId_, parent, &Procedure, reinterpret_cast<LPARAM>(this), window_);
}

INT_PTR COXDialogBar::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<COXDialogBar*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  // Set before the message is handled, because CreateControls already needs GetHwnd.
  if (message == WM_INITDIALOG) self->window_ = dialog;
  LRESULT result = 0;
  return self->HandleMessage(message, wParam, lParam, result) ? HandledDialogMessage(dialog, message, result) : FALSE;
}

bool COXDialogBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  bool handled = true;
  switch (message) {
    case WM_INITDIALOG:
      CreateControls();
      LayoutBar();
      result = TRUE;
      return true;
    case WM_SIZE:
      LayoutBar();
      // A hidden bar holds no picture of itself: its first paint once shown makes one.
      if (IsWindowVisible(window_)) PrepareBackBuffer();
      InvalidateRect(window_, nullptr, TRUE);
      UpdateWindow(window_);
      return true;
    case WM_ERASEBKGND:
      result = OnEraseBkgnd(message, wParam, lParam, handled);
      return true;
    case WM_PAINT:
      result = OnPaint(message, wParam, lParam, handled);
      return true;
    case WM_CTLCOLORSTATIC:
      result = OnCtlColor(message, wParam, lParam, handled);
      return true;
    case WM_SETCURSOR:
      result = OnSetCursor(message, wParam, lParam, handled);
      return handled;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(message, wParam, lParam, handled);
      // False lets the default handling go on to send WM_SIZE, on which the layout depends.
      return false;
    case WM_DESTROY:
      // Runs before window_ is cleared, so GetHwnd still answers while the widgets are destroyed.
      OnBarDestroyed();
      window_ = nullptr;
      return false;
    default:
      return HandleBarMessage(message, wParam, lParam, result);
  }
}

}  // namespace OXU
