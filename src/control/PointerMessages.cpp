/*
 * Passes each supported pointer message to the matching controller method with the coordinates
 * unchanged, and tells the caller whether it was passed on.
 */
#include "control/PointerMessages.h"

#include "view/ZODController.h"

namespace OXU {

bool SendPointerMessage(ZODController& controller, UINT message, int x, int y) {
  switch (message) {
    case WM_MOUSEMOVE: controller.OnMouseMove(x, y); return true;
    case WM_LBUTTONDOWN: controller.OnLButtonDown(x, y); return true;
    case WM_LBUTTONUP: controller.OnLButtonUp(x, y); return true;
    case WM_RBUTTONDOWN: controller.OnRButtonDown(x, y); return true;
    case WM_RBUTTONUP: controller.OnRButtonUp(x, y); return true;
    case WM_MBUTTONDOWN: controller.OnMButtonDown(x, y); return true;
    case WM_MBUTTONUP: controller.OnMButtonUp(x, y); return true;
    case WM_LBUTTONDBLCLK: controller.OnLButtonDblClk(x, y); return true;
    // Double clicks of the right and middle buttons also end here, so the controller does not hear
    // them.
    default: return false;
  }
}

}  // namespace OXU
