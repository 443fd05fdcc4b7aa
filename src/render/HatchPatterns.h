// The shared 8 x 8 fill patterns of pattern kinds 6 to 52, as the exporters build pattern fills.
#pragma once

#include <cstdint>

namespace OXU {

// Fills 64 bytes, row by row from the top, each 1 for a set pixel and 0 otherwise, the first
// byte being the left pixel of the top row. False, buffer untouched, for a null buffer or a
// kind outside 6..52.
bool GetHatchPattern(uint8_t* pattern, int kind);

}  // namespace OXU
