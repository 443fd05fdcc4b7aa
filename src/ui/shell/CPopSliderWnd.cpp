/*
 * Handles the subclassed trackbar's messages, closing the pop-up on Enter and passing the others
 * on to the trackbar's previous procedure.
 */
#include "ui/shell/CPopSliderWnd.h"

#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/CPopSlider.h"

namespace OXU {

LRESULT CPopSliderWnd::Procedure(HWND trackbar, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CPopSliderWnd*>(WindowSubclass::Find(trackbar, kProperty));
  if (self == nullptr) return DefWindowProcW(trackbar, message, wParam, lParam);
  // Otherwise the dialog manager would take Enter for its default button and no WM_KEYDOWN would
  // arrive here.
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    self->popUp_.Close();
    return 0;
  }
  return self->subclass_.CallPrevious(trackbar, message, wParam, lParam);
}

}  // namespace OXU
