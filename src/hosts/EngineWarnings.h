// The PDF engine's warnings in a host: each printed on standard error as it comes,
// "PROGRAM: SUBJECT: warning: TEXT" (the subject, the file read, left out when there is none),
// and counted into the exit status: a host that wrote its output after a warning (the engine
// left part of the input out) answers kExitPartsLeftOut instead of 0. The engine's notes, faults
// that cost nothing of the result, are printed alike and change no status.
#pragma once

#include <cstdio>
#include <string>

#include "hosts/io/PartsLeftOut.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfhost {

namespace detail {
inline std::string gWarningPrefix;
}

// Prints the engine's warnings and notes under the program's name and the subject (may be null).
inline void PrintEngineWarnings(const char* program, const char* subject) {
  detail::gWarningPrefix = std::string(program) + ": " + (subject ? std::string(subject) + ": " : std::string());
  pdfengine::rt_WarnHook = [](const char* text, const char*, int) {
    std::fprintf(stderr, "%swarning: %s\n", detail::gWarningPrefix.c_str(), text);
  };
}

// The status of a run that ended with `status`: a whole success after warnings is a partial one.
inline int StatusAfterWarnings(int status) {
  return status == 0 && pdfengine::rt_WarningCount() > 0 ? hostio::kExitPartsLeftOut : status;
}

}  // namespace pdfhost
