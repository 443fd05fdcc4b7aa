#include "ui/shell/ZODVertScrollCtrl.h"

namespace OXU {

void ZODVertScrollCtrl::CreateControls() {
  AddControl(kScrollBar, 0);
  ApplyColors();
  ApplyTheme();
}

void ZODVertScrollCtrl::LayoutBar() {
  RECT client{};
  if (GetHwnd() == nullptr || !GetClientRect(GetHwnd(), &client)) return;
  MoveWindow(ScrollBarWindow(), 0, 0, client.right, client.bottom, TRUE);
}

}  // namespace OXU
