// The client site of the host that holds the control. A control nested in another control's
// window sits two levels below the outer host's window; that host's site is the one a caller
// wants, not the inner one the control was given.
#include "control/COrlixXView.h"
#include "control/ControlOwnOperations.h"
#include "platform/com/ole/OleInterfaces.h"
#include "platform/win/Win.h"

namespace OXU {

HRESULT GetHostClientSite(COrlixXView& control, IOleClientSite** site) {
  if (site == nullptr) return E_POINTER;
  *site = nullptr;
  HWND parent = control.Window() != nullptr ? GetParent(control.Window()) : nullptr;
  if (HWND twoUp = parent != nullptr ? GetParent(parent) : nullptr) {
    // Only a control-hosting window knows the message; it answers with a reference to its site.
    static const UINT hostMessage = RegisterWindowMessageW(u"WM_ATLGETHOST");
    if (auto* host = reinterpret_cast<IUnknown*>(SendMessageW(twoUp, hostMessage, 0, 0))) {
      const HRESULT found = host->QueryInterface(IID_IOleClientSite, reinterpret_cast<void**>(site));
      host->Release();
      if (SUCCEEDED(found) && *site != nullptr) return S_OK;
      *site = nullptr;
    }
  }
  *site = control.Site();
  if (*site == nullptr) return E_FAIL;
  (*site)->AddRef();
  return S_OK;
}

}  // namespace OXU
