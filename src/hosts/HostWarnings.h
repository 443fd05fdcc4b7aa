// The hosts print the warnings behind a refusal on standard error, one a line, after their
// own message: "PROGRAM: warning KIND: MESSAGE" (messages name the file where they have one).
#pragma once

#include <cstdio>

#include "foundation/DLString.h"
#include "foundation/WarningList.h"

inline void PrintHostWarnings(const char* program) {
  for (const DLWarning& warning : GetWarningList().TakeEntries()) {
    OXU::DLString message = warning.message;
    std::fprintf(stderr, "%s: warning %d: %s\n", program, warning.kind,
                 message.ToMultiByte(false, OXU::DLString::EncUTF8, false));
  }
}
