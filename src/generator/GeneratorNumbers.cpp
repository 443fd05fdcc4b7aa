#include "generator/GeneratorNumbers.h"

#include "platform/crt16/wide_numbers.h"

namespace OXU {

int64_t ParseLinkNumber(const DLString& text) {
  DLString trimmed(text);
  trimmed.Trim();
  const char16_t* digits = trimmed.GetData();
  const bool hexadecimal = digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X');
  return hexadecimal ? _wcstoi64(digits + 2, nullptr, 16) : _wcstoi64(digits, nullptr, 10);
}

void ParseVersionParts(const DLString& version, int32_t parts[4]) {
  DLString field;
  for (int i = 0; i < 4; ++i) {
    parts[i] = version.GetToken(field, i, u'.', 0, false) ? static_cast<int32_t>(ParseLinkNumber(field)) : 0;
  }
}

}  // namespace OXU
