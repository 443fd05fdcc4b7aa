#include "foundation/SecretWipe.h"

namespace OXU {

void WipeSecret(DLString& secret) {
  char16_t* text = secret.GetData();
  for (int i = 0; i < secret.GetLength(); ++i) const_cast<volatile char16_t*>(text)[i] = 0;
  secret.Empty();
}

}  // namespace OXU
