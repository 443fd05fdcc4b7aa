// Numbers loaders and the generator exchange as text.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

// A page number of a link target: decimal, or hexadecimal after "0x" or "0X"; an empty or
// unreadable text reads as 0.
int64_t ParseLinkNumber(const DLString& text);
// The four dot-separated numbers of a version text (each decimal, or hexadecimal after "0x");
// missing parts are 0.
void ParseVersionParts(const DLString& version, int32_t parts[4]);

}  // namespace OXU
