// RC4: the stream cipher of the security handler's revisions 2 to 4.
#pragma once

#include <cstdint>

namespace pdfengine {

// The permutation, then the two indexes: the keystream position carries from call to call.
struct RC4_STATE {
  uint8_t s[256];
  uint8_t i, j;
};

void RC4_SetKey(const uint8_t* key, int32_t length, RC4_STATE* state);
// XORs the next `length` keystream bytes into the buffer.
void RC4_Crypt(uint8_t* buffer, int32_t length, RC4_STATE* state);

}  // namespace pdfengine
