// Text for the debugger. It goes to standard error while a debugger is attached to the process
// (a tracer in /proc/self/status) and nowhere otherwise, as the debugger output does; a host
// that shows a person what the control reports there sends it to standard error all the same.
#pragma once

#include "platform/wintypes.h"

void OutputDebugStringW(LPCWSTR text);

namespace kernel {

// From now on each line of debug output goes to standard error as "PROGRAM: LINE", whether a
// debugger is attached or not. program must live as long as the process.
void ShowDebugOutput(const char* program);

// A trace of what the code is doing, not a report of what went wrong: for a debugger only, also
// in a host that shows the debug output.
void TraceForDebugger(const char16_t* text);

}  // namespace kernel
