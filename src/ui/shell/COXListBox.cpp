#include "ui/shell/COXListBox.h"

#include "platform/win/controls/Controls.h"
#include "ui/shell/COXControlContainer.h"

namespace OXU {

LRESULT COXListBox::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMoveAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      handled = false;
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      handled = false;
      return 0;
    default:
      return COXSimpleControl::ProcessMessage(message, wParam, lParam, handled);
  }
}

void COXListBox::OnMouseMoveAt(POINT client) {
  HWND list = GetWindow();
  // The leave has to be asked for, or the last item's tooltip would outlive the mouse.
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = list;
  track.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&track);
  int32_t index = -1;
  const LRESULT itemHeight = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
  if (client.y >= 0 && itemHeight > 0) {
    index = static_cast<int32_t>(client.y / itemHeight + SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    if (index >= SendMessageW(list, LB_GETCOUNT, 0, 0)) index = -1;
  }
  if (index == hoveredItem_) return;
  const DLString text = GetContainer() != nullptr ? GetContainer()->GetTooltipText(index) : DLString();
  RECT area{};
  GetClientRect(list, &area);
  SetTooltip(text, false, area.right - area.left);
  hoveredItem_ = index;
}

void COXListBox::OnMouseLeave() {
  hoveredItem_ = -1;
  SetTooltip(DLString(), false, -1);
}

}  // namespace OXU
