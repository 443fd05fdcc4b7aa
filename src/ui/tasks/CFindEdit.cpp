#include "ui/tasks/CFindEdit.h"

#include "ui/tasks/CFindbarCtrl.h"

namespace OXU {

CFindEdit::CFindEdit(CFindbarCtrl& bar, HWND edit)
    : COXControl(&bar, edit, static_cast<int32_t>(GetWindowLongPtrW(edit, GWLP_ID)), 0), bar_(bar) {}

LRESULT CFindEdit::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETDLGCODE:
      if (wParam == VK_RETURN) return DLGC_WANTALLKEYS;
      handled = false;
      return 0;
    case WM_CHAR:
      if (wParam == u'\r') {
        bar_.Search(false);
        return 0;
      }
      bar_.ForgetLastSearch();
      handled = false;
      return 0;
    case WM_KEYUP:
      if (wParam == VK_F3) {
        bar_.Search(false);
        return 0;
      }
      handled = false;
      return 0;
    case WM_SETFOCUS:
      bar_.NotifyOwner(GetWindow());
      handled = false;
      return 0;
    case WM_DESTROY:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
    default:
      handled = false;
      return 0;
  }
}

}  // namespace OXU
