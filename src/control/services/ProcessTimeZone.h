// The process's TZ variable, which the C library's local-time functions read. Changing it changes
// local time for every thread, so it goes through this one guarded place.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// Sets TZ to `zone` and re-reads it; an empty zone removes TZ (an empty TZ would read as UTC),
// so local time falls back to the system's zone.
void SetProcessTimeZone(const DLString& zone);

}  // namespace OXU
