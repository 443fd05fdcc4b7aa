/*
 * Turns keys typed in the find bar's edit into calls on the bar before the base class handles
 * them.
 */
#include "ui/tasks/CFindEdit.h"

#include "ui/tasks/CFindbarCtrl.h"

namespace OXU {

CFindEdit::CFindEdit(CFindbarCtrl& bar, HWND edit)
    : COXSimpleControl(&bar, edit, static_cast<int32_t>(GetWindowLongPtrW(edit, GWLP_ID)), 0), bar_(bar) {}

LRESULT CFindEdit::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message == WM_CHAR && wParam == u'\r') {
    bar_.Search(false);
    // Enter is swallowed here, because a single-line edit would beep at it.
    return 0;
  }
  if (message == WM_KEYUP && wParam == VK_F3) {
    bar_.Search(false);
    return 0;
  }
  // The bar forgets first, then the base class handles the character.
  if (message == WM_CHAR) bar_.ForgetLastSearch();
  return COXSimpleControl::ProcessMessage(message, wParam, lParam, handled);
}

}  // namespace OXU
