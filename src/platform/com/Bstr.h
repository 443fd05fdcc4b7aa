// BSTR, the counted string of Automation: UTF-16 text after a 4-byte length in bytes, with a
// terminating NUL after the text. A null BSTR is a valid empty text for every reader, but it is
// not the same value as an allocated empty string. All BSTRs of the process come from one
// allocator here, so any module may free any other's.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/com/ComTypes.h"

using BSTR = OLECHAR*;

// A new string holding `text` up to its NUL; null for a null text or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// A new string of `length` characters copied from `text` (left unset when `text` is null).
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// A new string of `bytes` bytes copied from `data` (left unset when `data` is null).
BSTR SysAllocStringByteLen(LPCSTR data, UINT bytes);
// Frees `*target` and stores a new copy of `text`; FALSE (target unchanged) without memory.
INT SysReAllocString(BSTR* target, const OLECHAR* text);
INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
// Characters and bytes of the text (0 for null), embedded NULs included.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

namespace com {

// The number of BSTRs allocated and not yet freed in the process (for leak checks).
long LiveBstrCount();

// The text of a BSTR as a view (empty for null).
inline std::u16string_view BstrView(BSTR text) { return {text ? text : u"", SysStringLen(text)}; }

// Owns one BSTR.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::u16string_view text)
      : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  Bstr(const Bstr& other) : text_(other.text_ ? SysAllocStringLen(other.text_, other.Length()) : nullptr) {}
  Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  ~Bstr() { SysFreeString(text_); }
  Bstr& operator=(Bstr other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }

  static Bstr Adopt(BSTR text) {
    Bstr result;
    result.text_ = text;
    return result;
  }
  BSTR Detach() { return std::exchange(text_, nullptr); }
  // The slot for an out parameter; frees what was held.
  BSTR* Receive() {
    SysFreeString(std::exchange(text_, nullptr));
    return &text_;
  }

  BSTR Get() const { return text_; }
  UINT Length() const { return SysStringLen(text_); }
  std::u16string_view View() const { return BstrView(text_); }
  std::u16string String() const { return std::u16string(View()); }

 private:
  BSTR text_ = nullptr;
};

}  // namespace com
