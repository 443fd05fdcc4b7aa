// The module that holds the shell's resources: the one this code is linked into.
#pragma once

#include "foundation/DLString.h"
#include "platform/kernel/modules.h"

namespace OXU {

HMODULE ShellModule();
// String `id` of that module; empty when it has none.
DLString ShellString(unsigned id);

}  // namespace OXU
