// IDispatch of a dual interface, answered from the interface's member table: a class lists
// com::DispatchImpl<Itself, IItsInterface> among its interfaces instead of the interface. Its
// vtable and its Invoke then land in the same operations.
//
// A class that can be marked safe for untrusted callers answers `bool CallerUntrusted()`;
// while it answers true, the interface's guarded members do nothing for IDispatch callers.
#pragma once

#include "platform/com/dispatch/TypeInfo.h"

namespace com {

template <class Derived, class Interface>
class DispatchImpl : public Interface {
 public:
  using Base = Interface;
  static constexpr IID iid = Interface::iid;

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (info == nullptr) return E_INVALIDARG;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return CreateTypeInfo(Info(), static_cast<Derived*>(this)->GetUnknown(), info);
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    return com::GetIDsOfNames(Info(), names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    InvokeOptions options;
    if constexpr (requires(Derived& d) { d.CallerUntrusted(); }) {
      options.callerUntrusted = static_cast<Derived*>(this)->CallerUntrusted();
    }
    Interface* self = static_cast<Derived*>(this);
    return com::Invoke(Info(), self, id, flags, params, result, exception, argumentError, options);
  }

  static const InterfaceInfo& Info() { return InterfaceInfoOf(static_cast<const Interface*>(nullptr)); }
};

}  // namespace com
