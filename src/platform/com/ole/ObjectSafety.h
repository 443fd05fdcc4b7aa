// IObjectSafety: a host (a browser page) asks whether an object is safe for callers and data
// it does not trust, and marks it so. The object answers honestly: it supports both options
// on the interfaces it has and records what the host set; while "safe for untrusted caller"
// is set, its guarded members refuse (com::DispatchImpl asks CallerUntrusted()).
#pragma once

#include "platform/com/Unknown.h"

constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_CALLER = 0x1;
constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_DATA = 0x2;

struct IObjectSafety : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{CB5BDC81-93C1-11CF-8F20-00805F2CD064}");
  virtual HRESULT GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) = 0;
  virtual HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) = 0;
};
inline constexpr IID IID_IObjectSafety = IObjectSafety::iid;

namespace com {

template <class Derived>
class ObjectSafetyImpl : public IObjectSafety {
 public:
  using Base = IObjectSafety;
  static constexpr IID iid = IObjectSafety::iid;
  static constexpr DWORD kSupported = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

  HRESULT GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override {
    if (supported == nullptr || enabled == nullptr) return E_POINTER;
    *supported = *enabled = 0;
    if (!Has(riid)) return E_NOINTERFACE;
    *supported = kSupported;
    *enabled = safety_;
    return S_OK;
  }
  HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) override {
    if (!Has(riid)) return E_NOINTERFACE;
    if (mask & ~kSupported) return E_FAIL;
    safety_ = (safety_ & ~mask) | (enabled & mask);
    return S_OK;
  }

  bool CallerUntrusted() const { return (safety_ & INTERFACESAFE_FOR_UNTRUSTED_CALLER) != 0; }

 private:
  bool Has(REFIID riid) {
    void* object = nullptr;
    if (FAILED(static_cast<Derived*>(this)->QueryInterface(riid, &object))) return false;
    static_cast<IUnknown*>(object)->Release();
    return true;
  }

  DWORD safety_ = 0;
};

}  // namespace com
