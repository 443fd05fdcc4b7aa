// New GUIDs as 16 raw bytes and the 32-digit hexadecimal text of 16 bytes.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace OXU::System {

// A new GUID's 16 bytes in memory order; the result of CoCreateGuid.
HRESULT CreateGuid(uint8_t* bytes16);
// Two upper-case digits per byte, high nibble first, then a terminating zero (33 characters).
void BytesToHex16(const uint8_t* bytes16, char* text33);
// Each pair of characters gives one byte, high nibble first; a character that is not a
// hexadecimal digit counts as 0.
void HexToBytes16(const char* text32, uint8_t* bytes16);

}  // namespace OXU::System
