/*
 * Overwrites a string's characters in place, then empties it.
 */
#include "foundation/SecretWipe.h"

namespace OXU {

void WipeSecret(DLString& secret) {
  char16_t* text = secret.GetData();
  // Volatile writes keep the compiler from dropping stores to text that is about to be discarded.
  for (int i = 0; i < secret.GetLength(); ++i) const_cast<volatile char16_t*>(text)[i] = 0;
  secret.Empty();
}

void WipeSecret(std::u16string& secret) {
  for (char16_t& c : secret) const_cast<volatile char16_t&>(c) = 0;
  secret.clear();
}

}  // namespace OXU
