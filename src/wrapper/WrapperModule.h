// The wrapper's own module: where its resources and its folder are found.
#pragma once

#include "platform/wintypes.h"

namespace wrapper {

HMODULE WrapperInstance();

}  // namespace wrapper
