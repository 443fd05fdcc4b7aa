// Text for the debugger. It goes to standard error while a debugger is attached to the process
// (a tracer in /proc/self/status) and nowhere otherwise, as the debugger output does.
#pragma once

#include "platform/wintypes.h"

void OutputDebugStringW(LPCWSTR text);
