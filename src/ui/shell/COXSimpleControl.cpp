#include "ui/shell/COXSimpleControl.h"

#include "ui/shell/COXControlContainer.h"

namespace OXU {

LRESULT COXSimpleControl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETDLGCODE:
      if (wParam == VK_RETURN) return DLGC_WANTALLKEYS;
      handled = false;
      return 0;
    case WM_SETFOCUS:
    case kMessageGetOxid:
    case WM_DESTROY:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
    default:
      handled = false;
      return 0;
  }
}

}  // namespace OXU
