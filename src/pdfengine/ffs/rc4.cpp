/*
 * RC4_SetKey must run first; RC4_Crypt then advances the shared state, so applying it again from
 * an equal starting state restores the data.
 */
#include "pdfengine/ffs/rc4.h"

#include <utility>

namespace pdfengine {

void RC4_SetKey(const uint8_t* key, int32_t length, RC4_STATE* state) {
  for (int k = 0; k < 256; ++k) state->s[k] = static_cast<uint8_t>(k);
  uint8_t j = 0;
  for (int k = 0; k < 256; ++k) {
    // Short keys repeat, a 5-byte key starting over at k = 5; with length zero or less the key is
    // not read.
    j = static_cast<uint8_t>(j + state->s[k] + (length > 0 ? key[k % length] : 0));
    std::swap(state->s[k], state->s[j]);
  }
  state->i = state->j = 0;
}

void RC4_Crypt(uint8_t* buffer, int32_t length, RC4_STATE* state) {
  uint8_t i = state->i, j = state->j;
  uint8_t* s = state->s;
  for (int32_t n = 0; n < length; ++n) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    buffer[n] ^= s[static_cast<uint8_t>(s[i] + s[j])];
  }
  state->i = i;
  state->j = j;
}

}  // namespace pdfengine
