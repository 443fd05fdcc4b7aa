#include "displaylist/elements/DLIOStringForm.h"

#include <cstring>

#include "displaylist/elements/CDLIOSizes.h"

namespace OXU {

namespace {

constexpr size_t kMaxBytes = 0xFFFF;

bool IsUtf8Continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

DLIOStringForm DLIOStringForm::Of(const DLString& text) {
  DLIOStringForm form;
  const int units = text.GetLength();
  if (units <= 0) return form;
  DLString copy(text);  // the narrow conversion lives in the string's own cache
  const char* utf8 = copy.ToMultiByte(false, DLString::EncUTF8, false);
  const size_t utf8Bytes = std::strlen(utf8);
  const size_t utf16Bytes = static_cast<size_t>(units) * 2;
  // A longer text than the 16-bit length can describe is cut at a character boundary, so
  // that the record stays readable instead of carrying a wrapped length.
  if (utf8Bytes < utf16Bytes) {
    form.utf8 = true;
    size_t n = utf8Bytes;
    if (n > kMaxBytes) {
      n = kMaxBytes;
      while (n > 0 && IsUtf8Continuation(static_cast<uint8_t>(utf8[n]))) --n;
    }
    form.bytes.assign(utf8, utf8 + n);
    return form;
  }
  const char16_t* data = text.GetData();
  size_t n = static_cast<size_t>(units);
  if (n * 2 > kMaxBytes) {
    n = kMaxBytes / 2;
    if (IsHighSurrogate(data[n - 1])) --n;
  }
  form.bytes.resize(n * 2);
  for (size_t i = 0; i < n; ++i) {
    form.bytes[2 * i] = static_cast<uint8_t>(data[i] & 0xFF);
    form.bytes[2 * i + 1] = static_cast<uint8_t>(data[i] >> 8);
  }
  return form;
}

int CDLIOSizes::SizeOfString(const DLString& text) {
  return 3 + static_cast<int>(DLIOStringForm::Of(text).bytes.size());
}

}  // namespace OXU
