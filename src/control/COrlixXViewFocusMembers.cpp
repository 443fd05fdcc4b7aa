// The members that read and move the keyboard focus among the control's own containers and
// controls by their control ids.
#include "control/COrlixXView.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"

namespace OXU {

HRESULT COrlixXView::GetFocusedOXID(INT* OXID) {
  if (OXID == nullptr) return E_POINTER;
  *OXID = -1;
  HWND control = Window();
  HWND asked = GetFocus();
  if (control == nullptr || asked == nullptr || (asked != control && !IsChild(control, asked))) return S_OK;
  for (;;) {
    INT answer = -1;
    *OXID = static_cast<INT>(SendMessageW(asked, kMessageGetOxid, reinterpret_cast<WPARAM>(&answer), 0));
    if (*OXID > 0 || asked == control) break;
    asked = GetParent(asked);
    if (asked == nullptr) break;
  }
  return S_OK;
}

HRESULT COrlixXView::SetFocusedOXID(INT OXID) {
  for (COXControlContainer* container : Containers()) {
    if (container == nullptr) continue;
    COXControlContainer* found = container->FindContainer(OXID);
    if (found != nullptr && found->GetHwnd() != nullptr) {
      SetFocus(found->GetHwnd());
      continue;
    }
    if (COXControl* item = container->FindControl(OXID, true); item != nullptr && item->GetWindow() != nullptr) {
      SetFocus(item->GetWindow());
      break;
    }
  }
  return S_OK;
}

}  // namespace OXU
