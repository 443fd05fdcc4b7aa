/*
 * Tests one UTF-16 unit against three closed ranges, so surrogate halves give true.
 */
#include "foundation/Ideographic.h"

namespace OXU::System {

bool IsNotIdeographic(char16_t c) {
  return !((c >= 0x2E80 && c <= 0x9FBB) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF));
}

}  // namespace OXU::System
