// The hosts print the warnings behind a refusal on standard error, one a line, after their
// own message: "PROGRAM: warning KIND: MESSAGE" (the list's own line for each warning).
#pragma once

#include <cstdio>

#include "foundation/WarningList.h"

inline void PrintHostWarnings(const char* program) {
  for (const DLWarning& warning : GetWarningList().TakeEntries())
    std::fprintf(stderr, "%s: %s\n", program, DLWarningLine(warning).c_str());
}
