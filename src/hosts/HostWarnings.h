// The hosts print the warnings behind a refusal on standard error, one a line, after their
// own message: "PROGRAM: warning KIND: MESSAGE" (messages name the file where they have one).
// The kinds whose message is the file name alone are followed by what the kind means, so that
// the line says what went wrong with the file.
#pragma once

#include <cstdio>

#include "foundation/DLString.h"
#include "foundation/WarningList.h"

// What a warning of a kind whose message is only the file name means; null for other kinds.
inline const char* HostWarningMeaning(int kind) {
  switch (kind) {
    case 11: return "the markup file cannot be opened or has no known format";
    case 12: return "the markup cannot be read";
    case 14: return "the markup page data cannot be read";
    case 19: return "the stamp or markup page cannot be read";
    case 20: return "the markup cannot be read";
    case 30: return "no page of the markup file could be loaded";
    default: return nullptr;
  }
}

inline void PrintHostWarnings(const char* program) {
  for (const DLWarning& warning : GetWarningList().TakeEntries()) {
    OXU::DLString message = warning.message;
    const char* meaning = HostWarningMeaning(warning.kind);
    std::fprintf(stderr, "%s: warning %d: %s%s%s\n", program, warning.kind,
                 message.ToMultiByte(false, OXU::DLString::EncUTF8, false), meaning ? ": " : "", meaning ? meaning : "");
  }
}
