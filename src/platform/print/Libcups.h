// libcups, bound by name on the first use of a printer rather than linked: most programs of the
// build never print, and a machine without the library simply has no printers.
#pragma once

#include <cups/cups.h>

namespace oxu::print {

// The libcups calls of the print area.
struct Libcups {
#define OXU_CUPS_CALLS(X)                                                                           \
  X(cupsSetServer) X(cupsServer) X(ippPort) X(cupsEncryption) X(httpConnect2) X(httpSetTimeout) X(httpClose)       \
  X(cupsGetDests2) X(cupsFreeDests) X(cupsGetDest) X(cupsGetOption) X(cupsCopyDestInfo)           \
  X(cupsFreeDestInfo) X(cupsGetDestMediaCount) X(cupsGetDestMediaByIndex) \
  X(cupsFindDestSupported) X(cupsFindDestDefault) X(ippGetCount) X(ippGetResolution) X(ippGetString) \
  X(pwgMediaForSize) X(cupsAddOption) X(cupsFreeOptions) X(cupsCreateDestJob) X(cupsStartDestDocument) \
  X(cupsWriteRequestData) X(cupsFinishDestDocument) X(cupsCancelDestJob) X(cupsLastErrorString)
#define OXU_CUPS_FIELD(call) decltype(&::call) call;
  OXU_CUPS_CALLS(OXU_CUPS_FIELD)
#undef OXU_CUPS_FIELD
};

// The bound library; null when it or one of its calls is missing. Loaded once, by the first
// caller of any thread, and kept for the process.
const Libcups* Cups();

}  // namespace oxu::print
