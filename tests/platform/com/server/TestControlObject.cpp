#include "TestControlObject.h"

#include <string>

namespace {

HRESULT Answer(std::u16string_view text, BSTR* result) {
  if (result == nullptr) return E_POINTER;
  return SysReAllocStringLen(result, text.data(), static_cast<UINT>(text.size())) ? S_OK : E_OUTOFMEMORY;
}

std::u16string Number(LONG value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

HRESULT TestControlObject::get_Caption(BSTR* result) {
  if (result) *result = nullptr;
  return Answer(caption_, result);
}

HRESULT TestControlObject::put_Caption(BSTR value) {
  caption_ = com::BstrView(value);
  return S_OK;
}

HRESULT TestControlObject::get_Count(LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = count_;
  return S_OK;
}

HRESULT TestControlObject::put_Count(LONG value) {
  count_ = value;
  return S_OK;
}

HRESULT TestControlObject::Add(LONG a, LONG b, LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = a + b;
  return S_OK;
}

HRESULT TestControlObject::Concat(BSTR first, BSTR second, LONG count, BSTR* result) {
  if (result) *result = nullptr;
  return Answer(std::u16string(com::BstrView(first)) + u"|" + std::u16string(com::BstrView(second)) + u"|" +
                    Number(count),
                result);
}

HRESULT TestControlObject::Split(LONG value, LONG* high, VARIANT* low) {
  if (high == nullptr || low == nullptr) return E_POINTER;
  *high = value / 100;
  VariantClear(low);
  low->vt = VT_I4;
  low->lVal = value % 100;
  return S_OK;
}

HRESULT TestControlObject::Greet(BSTR name, BSTR* result) {
  if (result) *result = nullptr;
  return Answer(u"hello " + std::u16string(com::BstrView(name)), result);
}

HRESULT TestControlObject::RaiseNamed(BSTR text) {
  events_.Fire_Named(text);
  return S_OK;
}

HRESULT TestControlObject::RaiseBeforeChange(LONG* result) {
  if (result == nullptr) return E_POINTER;
  LONG proceed = 1;
  events_.Fire_BeforeChange(&proceed);
  *result = proceed;
  return S_OK;
}

HRESULT TestControlObject::RaiseChanging(BSTR text, BSTR* result) {
  if (result) *result = nullptr;
  BSTR proposed = SysAllocString(text);
  LONG allow = 1;
  events_.Fire_Changing(&proposed, &allow);
  const HRESULT hr = Answer(allow ? com::BstrView(proposed) : u"", result);
  SysFreeString(proposed);
  return hr;
}

HRESULT TestControlObject::OpenPath(BSTR path, LONG* result) {
  if (result == nullptr) return E_POINTER;
  *result = SysStringLen(path) > 0 ? 1 : 0;
  return S_OK;
}

HRESULT TestControlObject::get_Version(BSTR* result) {
  if (result) *result = nullptr;
  return Answer(u"1.0", result);
}

HRESULT TestControlObject::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points) *points = nullptr;
  return E_NOTIMPL;
}

HRESULT TestControlObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return com::FindConnectionPointIn({&events_}, riid, point);
}
