// An IDispatch-based interface that describes no types: for sinks and sites called by DISPID
// alone. A class lists com::UntypedDispatch<I> in place of I and implements only Invoke (and
// I's own members).
#pragma once

#include "platform/com/dispatch/Dispatch.h"

namespace com {

template <class Interface = IDispatch>
struct UntypedDispatch : Interface {
  using Base = Interface;

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
};

}  // namespace com
