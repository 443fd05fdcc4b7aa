// Integer lists that the control reads from texts of the host and of its settings.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// The list emptied first; the text cut at every separator: each field before a separator (an
// empty one too) and the rest after the last separator when it is not empty, each read as an
// integer ("0x"/"0X" hexadecimal, else decimal, an empty field 0).
void SplitToInts(const DLString& text, const DLString& separator, std::vector<int>& out);

}  // namespace OXU
