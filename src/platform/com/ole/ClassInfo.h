// IProvideClassInfo2: a control's class type information (its default interface and default
// source), from which a host finds the events to listen to.
#pragma once

#include "platform/com/dispatch/TypeInfo.h"

constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

struct IProvideClassInfo : IUnknown {
  using Base = IUnknown;
  static constexpr IID iid = com::Guid(u"{B196B283-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;
};

struct IProvideClassInfo2 : IProvideClassInfo {
  using Base = IProvideClassInfo;
  static constexpr IID iid = com::Guid(u"{A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851}");
  virtual HRESULT GetGUID(DWORD kind, GUID* guid) = 0;
};
inline constexpr IID IID_IProvideClassInfo = IProvideClassInfo::iid;
inline constexpr IID IID_IProvideClassInfo2 = IProvideClassInfo2::iid;

namespace com {

// `ClassInfo` answers the class's generated description (NAMEClassInfo()).
template <class Derived, const InterfaceInfo& (*ClassInfo)()>
class ProvideClassInfoImpl : public IProvideClassInfo2 {
 public:
  using Base = IProvideClassInfo2;
  static constexpr IID iid = IProvideClassInfo2::iid;

  HRESULT GetClassInfo(ITypeInfo** info) override {
    return CreateTypeInfo(ClassInfo(), static_cast<Derived*>(this)->GetUnknown(), info);
  }
  HRESULT GetGUID(DWORD kind, GUID* guid) override {
    if (guid == nullptr) return E_POINTER;
    *guid = GUID_NULL;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || ClassInfo().defaultSource == nullptr) return E_INVALIDARG;
    *guid = ClassInfo().defaultSource->iid;
    return S_OK;
  }
};

}  // namespace com
