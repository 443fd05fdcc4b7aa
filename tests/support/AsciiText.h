// A system text as a narrow string for comparing with literals in tests: each UTF-16 unit cut to
// a byte, so only ASCII texts compare meaningfully.
#pragma once

#include <string>

#include "foundation/DLString.h"

namespace testsupport {

inline std::string Ascii(const OXU::DLString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text.GetAt(i));
  return out;
}

}  // namespace testsupport
