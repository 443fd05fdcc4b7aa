/*
 * Gives the left column's bars their shared behaviour: following the host, building picture-only
 * buttons and repainting the stack.
 */
#include "ui/shell/CLeftColumnBar.h"

#include <memory>

#include "ui/shell/COXTBButton.h"

namespace OXU {

// Reads the bar's own style bit, so a hidden parent does not make it count as hidden, as
// IsWindowVisible would.
bool CLeftColumnBar::IsShown() const {
  return GetHwnd() != nullptr && (GetWindowLongPtrW(GetHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void CLeftColumnBar::FollowHost(bool hiddenByHost, bool disabledByHost) {
  if (GetHwnd() == nullptr) return;
  if (hiddenByHost || !IsChosen()) {
    ShowWindow(GetHwnd(), SW_HIDE);
  } else {
    EnableAll(disabledByHost ? 0 : 1);
    // Shows without activating, so the keyboard focus stays where it was.
    ShowWindow(GetHwnd(), SW_SHOWNA);
  }
  Refresh();
}

COXTBButton* CLeftColumnBar::AddToolButton(int32_t item, int32_t oxid, int tool, int32_t command,
                                           int32_t lightPicture, int32_t darkPicture) {
  HWND window = GetDlgItem(GetHwnd(), item);
  if (window == nullptr) return nullptr;
  auto button = std::make_unique<COXTBButton>(this, window, item, oxid);
  button->showLabel = false;
  button->SetLabel(DLString());
  button->SetImages(lightPicture, darkPicture, u"png");
  button->toolId = tool;
  button->commandId = command;
  // Taken before the move, which empties button; the bar owns the control afterwards.
  COXTBButton* added = button.get();
  AdoptControl(std::move(button));
  return added;
}

void CLeftColumnBar::LayoutBar() {
  LayoutControls();
  CenterControlsVertically();
}

// States are settled before the layout, and UpdateWindow paints at once.
void CLeftColumnBar::RepaintColumn() {
  UpdateToolButtons();
  UpdateControlStates();
  LayoutBar();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

}  // namespace OXU
