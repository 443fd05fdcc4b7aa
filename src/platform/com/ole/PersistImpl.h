// Persistence of a control through IPersistPropertyBag and IPersistStreamInit, over the
// persisted properties of its interface's member table (Persistence.h). A class lists the
// mixins among its interfaces; when it answers `SIZEL& Extent()`, its extent ("_cx", "_cy")
// is persisted too.
#pragma once

#include "platform/com/ole/Persistence.h"

namespace com {

namespace detail {

template <class Derived>
concept HasExtent = requires(Derived& d) { d.Extent(); };

}  // namespace detail

template <class Derived, class Interface, const InterfaceInfo& (*ClassInfo)()>
class PersistPropertyBagImpl : public IPersistPropertyBag {
 public:
  using Base = IPersistPropertyBag;
  static constexpr IID iid = IPersistPropertyBag::iid;

  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = ClassInfo().iid;
    return S_OK;
  }
  HRESULT InitNew() override { return S_OK; }
  HRESULT Load(IPropertyBag* bag, IErrorLog* log) override {
    if (bag == nullptr) return E_POINTER;
    Derived& self = *static_cast<Derived*>(this);
    if constexpr (detail::HasExtent<Derived>) LoadExtent(bag, self.Extent());
    return LoadProperties(Info(), static_cast<Interface*>(&self), bag, log);
  }
  HRESULT Save(IPropertyBag* bag, BOOL, BOOL) override {
    if (bag == nullptr) return E_POINTER;
    Derived& self = *static_cast<Derived*>(this);
    if constexpr (detail::HasExtent<Derived>) SaveExtent(bag, self.Extent());
    return SaveProperties(Info(), static_cast<Interface*>(&self), bag);
  }

 private:
  static const InterfaceInfo& Info() { return InterfaceInfoOf(static_cast<const Interface*>(nullptr)); }
};

template <class Derived, class Interface, const InterfaceInfo& (*ClassInfo)()>
class PersistStreamInitImpl : public IPersistStreamInit {
 public:
  using Base = IPersistStreamInit;
  static constexpr IID iid = IPersistStreamInit::iid;

  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = ClassInfo().iid;
    return S_OK;
  }
  HRESULT IsDirty() override { return S_FALSE; }
  HRESULT InitNew() override { return S_OK; }
  HRESULT Load(IStream* stream) override {
    SIZEL extent{};
    const HRESULT hr = LoadProperties(Info(), Self(), stream, extent);
    if constexpr (detail::HasExtent<Derived>) {
      if (SUCCEEDED(hr)) static_cast<Derived*>(this)->Extent() = extent;
    }
    return hr;
  }
  HRESULT Save(IStream* stream, BOOL) override {
    SIZEL extent{};
    if constexpr (detail::HasExtent<Derived>) extent = static_cast<Derived*>(this)->Extent();
    return SaveProperties(Info(), Self(), stream, extent);
  }
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override {
    if (size) size->QuadPart = 0;
    return E_NOTIMPL;
  }

 private:
  static const InterfaceInfo& Info() { return InterfaceInfoOf(static_cast<const Interface*>(nullptr)); }
  Interface* Self() { return static_cast<Derived*>(this); }
};

}  // namespace com
