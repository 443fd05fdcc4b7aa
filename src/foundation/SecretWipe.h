// Secrets (passwords) are overwritten before their buffers go back to the allocator.
#pragma once

#include <string>

#include "foundation/DLString.h"

namespace OXU {

// Overwrites the secret's characters, then empties the string.
void WipeSecret(DLString& secret);
void WipeSecret(std::u16string& secret);

}  // namespace OXU
