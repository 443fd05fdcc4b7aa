// A number as hosts write them in member arguments and links: hexadecimal after "0x" or "0X",
// else decimal (its leading digits); 0 when it is no number.
#pragma once

#include "platform/crt16/crt16.h"

namespace OXU {

inline int HexOrDecimal(const char16_t* text) {
  if (text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) return static_cast<int>(wcstol(text + 2, nullptr, 16));
  return _wtoi(text);
}

}  // namespace OXU
