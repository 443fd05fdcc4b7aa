// Text helpers of the XML, settings and log tests: DLString to and from UTF-8 for readable
// comparisons.
#pragma once

#include <string>

#include "foundation/DLString.h"

inline std::string Utf8(const OXU::DLString& text) {
  OXU::DLString copy(text);
  return copy.ToMultiByte(false, OXU::DLString::EncUTF8, false);
}

inline OXU::DLString Wide(const std::string& utf8) {
  OXU::DLString text;
  text.AppendMultiByte(utf8.data(), static_cast<int>(utf8.size()), OXU::DLString::EncUTF8);
  return text;
}
