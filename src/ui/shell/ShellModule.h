// The module that holds the shell's resources: the one this code is linked into.
#pragma once

#include "platform/kernel/modules.h"

namespace OXU {

HMODULE ShellModule();

}  // namespace OXU
