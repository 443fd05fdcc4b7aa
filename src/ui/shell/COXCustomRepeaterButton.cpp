/*
 * A press starts the repeat timer, its ticks report clicks straight to the container, and release
 * or leaving stops it; the base class handles the rest.
 */
#include "ui/shell/COXCustomRepeaterButton.h"

#include "ui/shell/COXControlContainer.h"

namespace OXU {

LRESULT COXCustomRepeaterButton::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click and must start the timer too.
    case WM_LBUTTONDBLCLK:
      repeat_.Start(GetWindow());
      return COXTBButton::ProcessMessage(message, wParam, lParam, handled);
    case WM_TIMER:
      if (repeat_.RepeatsNow() && GetContainer() != nullptr) GetContainer()->OnControlClicked(GetControlId());
      ++repeat_.ticks;
      return 0;
    default:
      return COXTBButton::ProcessMessage(message, wParam, lParam, handled);
  }
}

// The release reports one more click when the button was pressed.
void COXCustomRepeaterButton::OnLButtonUp() {
  repeat_.Stop();
  COXTBButton::OnLButtonUp();
}

void COXCustomRepeaterButton::OnMouseLeave() {
  repeat_.Stop();
  COXTBButton::OnMouseLeave();
}

}  // namespace OXU
