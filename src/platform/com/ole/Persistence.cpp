#include "platform/com/ole/Persistence.h"

#include <cstring>
#include <vector>

namespace com {

namespace {

constexpr DWORD kStreamMagic = 0x5350584Fu;  // "OXPS"
constexpr DWORD kMaxTextUnits = 1u << 24;

HRESULT Put(const InterfaceInfo& info, void* object, DISPID id, VARIANT& value) {
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  return Invoke(info, object, id, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

HRESULT Get(const InterfaceInfo& info, void* object, const PersistEntry& entry, Variant& value) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  Variant got;
  if (const HRESULT hr = Invoke(info, object, entry.id, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr); FAILED(hr)) {
    return hr;
  }
  return VariantChangeType(&value, &got, 0, entry.type);
}

HRESULT WriteAll(IStream* stream, const void* data, ULONG size) {
  ULONG written = 0;
  const HRESULT hr = stream->Write(data, size, &written);
  return FAILED(hr) ? hr : (written == size ? S_OK : STG_E_MEDIUMFULL);
}

HRESULT ReadAll(IStream* stream, void* data, ULONG size) {
  ULONG read = 0;
  const HRESULT hr = stream->Read(data, size, &read);
  return FAILED(hr) ? hr : (read == size ? S_OK : STG_E_READFAULT);
}

template <class T>
HRESULT WriteValue(IStream* stream, T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));  // the build is little-endian, as the format
  return WriteAll(stream, bytes, sizeof(T));
}

template <class T>
HRESULT ReadValue(IStream* stream, T& value) {
  uint8_t bytes[sizeof(T)];
  const HRESULT hr = ReadAll(stream, bytes, sizeof(T));
  if (SUCCEEDED(hr)) std::memcpy(&value, bytes, sizeof(T));
  return hr;
}

HRESULT WriteVariant(IStream* stream, const VARIANT& v) {
  HRESULT hr = WriteValue<WORD>(stream, v.vt);
  if (FAILED(hr)) return hr;
  switch (v.vt) {
    case VT_I2: return WriteValue(stream, v.iVal);
    case VT_BOOL: return WriteValue(stream, v.boolVal);
    case VT_I4: case VT_INT: case VT_UI4: return WriteValue(stream, v.lVal);
    case VT_R4: return WriteValue(stream, v.fltVal);
    case VT_R8: return WriteValue(stream, v.dblVal);
    case VT_BSTR: {
      const DWORD units = SysStringLen(v.bstrVal);
      if (FAILED(hr = WriteValue(stream, units))) return hr;
      return units ? WriteAll(stream, v.bstrVal, units * sizeof(OLECHAR)) : S_OK;
    }
    default: return DISP_E_BADVARTYPE;
  }
}

HRESULT ReadVariant(IStream* stream, VARTYPE expected, Variant& v) {
  WORD type = 0;
  HRESULT hr = ReadValue(stream, type);
  if (FAILED(hr)) return hr;
  if (type != expected) return STG_E_READFAULT;
  v.vt = type;
  switch (type) {
    case VT_I2: return ReadValue(stream, v.iVal);
    case VT_BOOL: return ReadValue(stream, v.boolVal);
    case VT_I4: case VT_INT: case VT_UI4: return ReadValue(stream, v.lVal);
    case VT_R4: return ReadValue(stream, v.fltVal);
    case VT_R8: return ReadValue(stream, v.dblVal);
    case VT_BSTR: {
      DWORD units = 0;
      if (FAILED(hr = ReadValue(stream, units))) return hr;
      if (units > kMaxTextUnits) return STG_E_READFAULT;
      v.bstrVal = SysAllocStringLen(nullptr, units);
      if (v.bstrVal == nullptr) return E_OUTOFMEMORY;
      return units ? ReadAll(stream, v.bstrVal, units * sizeof(OLECHAR)) : S_OK;
    }
    default:
      v.vt = VT_EMPTY;
      return DISP_E_BADVARTYPE;
  }
}

}  // namespace

HRESULT LoadProperties(const InterfaceInfo& info, void* object, IPropertyBag* bag, IErrorLog* log) {
  if (bag == nullptr) return E_POINTER;
  for (UINT i = 0; i < info.persistedCount; ++i) {
    const PersistEntry& entry = info.persisted[i];
    Variant value;
    value.vt = entry.type;
    if (FAILED(bag->Read(entry.name, &value, log))) continue;  // not in the bag
    if (value.vt != entry.type && FAILED(VariantChangeType(&value, &value, 0, entry.type))) continue;
    Put(info, object, entry.id, value);
  }
  return S_OK;
}

HRESULT SaveProperties(const InterfaceInfo& info, void* object, IPropertyBag* bag) {
  if (bag == nullptr) return E_POINTER;
  for (UINT i = 0; i < info.persistedCount; ++i) {
    Variant value;
    if (FAILED(Get(info, object, info.persisted[i], value))) continue;
    if (const HRESULT hr = bag->Write(info.persisted[i].name, &value); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT LoadProperties(const InterfaceInfo& info, void* object, IStream* stream, SIZEL& extent) {
  if (stream == nullptr) return E_POINTER;
  DWORD magic = 0;
  HRESULT hr = ReadValue(stream, magic);
  if (SUCCEEDED(hr) && magic != kStreamMagic) hr = STG_E_READFAULT;
  if (SUCCEEDED(hr)) hr = ReadValue(stream, extent.cx);
  if (SUCCEEDED(hr)) hr = ReadValue(stream, extent.cy);
  for (UINT i = 0; SUCCEEDED(hr) && i < info.persistedCount; ++i) {
    Variant value;
    hr = ReadVariant(stream, info.persisted[i].type, value);
    if (SUCCEEDED(hr)) Put(info, object, info.persisted[i].id, value);
  }
  return hr;
}

HRESULT SaveProperties(const InterfaceInfo& info, void* object, IStream* stream, const SIZEL& extent) {
  if (stream == nullptr) return E_POINTER;
  HRESULT hr = WriteValue(stream, kStreamMagic);
  if (SUCCEEDED(hr)) hr = WriteValue(stream, extent.cx);
  if (SUCCEEDED(hr)) hr = WriteValue(stream, extent.cy);
  for (UINT i = 0; SUCCEEDED(hr) && i < info.persistedCount; ++i) {
    Variant value;
    // A property that cannot be read is written as its type's zero, so the layout holds.
    if (FAILED(Get(info, object, info.persisted[i], value))) {
      Variant empty;
      VariantChangeType(&value, &empty, 0, info.persisted[i].type);
    }
    hr = WriteVariant(stream, value);
  }
  return hr;
}

void LoadExtent(IPropertyBag* bag, SIZEL& extent) {
  Variant value;
  value.vt = VT_UI4;
  if (SUCCEEDED(bag->Read(u"_cx", &value, nullptr)) && value.vt == VT_UI4) extent.cx = static_cast<LONG>(value.ulVal);
  VariantClear(&value);
  value.vt = VT_UI4;
  if (SUCCEEDED(bag->Read(u"_cy", &value, nullptr)) && value.vt == VT_UI4) extent.cy = static_cast<LONG>(value.ulVal);
}

void SaveExtent(IPropertyBag* bag, const SIZEL& extent) {
  Variant value;
  value.vt = VT_UI4;
  value.ulVal = static_cast<ULONG>(extent.cx);
  bag->Write(u"_cx", &value);
  value.ulVal = static_cast<ULONG>(extent.cy);
  bag->Write(u"_cy", &value);
}

}  // namespace com
