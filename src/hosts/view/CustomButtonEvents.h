// oxu-view's listener to the control: the clicks on an extension's buttons, each printed to
// standard output as the event's name and the button's xid, one a line, as it happens.
#pragma once

#include <iostream>

#include "OrlixClientXView_1.h"
#include "platform/com/ComObject.h"
#include "platform/com/dispatch/UntypedDispatch.h"

namespace oxu::view {

class CustomButtonEvents final : public com::Object<CustomButtonEvents, com::UntypedDispatch<>> {
 public:
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    constexpr DISPID kInvoked = 92, kDropInvoked = 93;
    if ((id != kInvoked && id != kDropInvoked) || params == nullptr || params->cArgs != 1) return S_OK;
    const VARIANT& xid = params->rgvarg[0];
    if (xid.vt != VT_I4) return S_OK;
    std::cout << (id == kInvoked ? "CustomButtonInvoked " : "CustomButtonDropInvoked ") << xid.lVal << std::endl;
    return S_OK;
  }

  // Listens to the control's events until the control goes; false when it offers none.
  bool Listen(IUnknown* control) {
    auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(control);
    com::ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    return container && SUCCEEDED(container->FindConnectionPoint(_IOrlixClientXViewEvents_1::iid, point.Receive())) &&
           SUCCEEDED(point->Advise(GetUnknown(), &cookie));
  }
};

}  // namespace oxu::view
