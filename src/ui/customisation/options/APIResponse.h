// The answer document the control gives a host that asked it to check a redaction script:
// the declaration, then <Response version="1"><ErrorCode>n</ErrorCode></Response>.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

struct APIResponse {
  int32_t errorCode = 1;

  DLString ToXml() const;
};

}  // namespace OXU
