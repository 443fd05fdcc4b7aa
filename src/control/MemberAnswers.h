// How the control's automation members take texts and give answers. Built members answer S_OK
// on every path, also without an out pointer.
#pragma once

#include <string_view>

#include "foundation/DLString.h"
#include "platform/com/Bstr.h"

namespace OXU {

inline DLString FromBstr(BSTR text) {
  return DLString(com::BstrView(text).data(), static_cast<int>(SysStringLen(text)));
}

inline com::Bstr ToBstr(const DLString& text) {
  return com::Bstr(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

inline HRESULT Answer(const DLString& text, BSTR* result) {
  if (result == nullptr) return S_OK;
  SysReAllocStringLen(result, text.GetData(), static_cast<UINT>(text.GetLength()));
  return S_OK;
}

inline HRESULT AnswerFlag(bool value, LONG* result) {
  if (result == nullptr) return S_OK;
  *result = value ? 1 : 0;
  return S_OK;
}

}  // namespace OXU
