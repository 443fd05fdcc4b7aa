// The folder of a loaded module, where the viewer finds the files installed beside it.
#pragma once

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU::System {

// The module's file name up to, and without, its last separator ("/opt/v/libX.so" gives
// "/opt/v"); a null module is the program. Raises SystemException with the thread's last error
// when the module's file name cannot be had.
DLString GetExecutableDirectory(HMODULE module);

}  // namespace OXU::System
