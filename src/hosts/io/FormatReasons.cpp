/*
 * Builds the tail of a refusal line from the caller's words; the file's name is left out, since
 * kernel::Refuse is given the path separately.
 */
#include "hosts/io/FormatReasons.h"

namespace hostio {

std::string NotAReadFormat(const std::string& reader, const std::string& formatsRead) {
  return "not a format " + reader + " reads (it reads " + formatsRead + ")";
}

std::string DamagedOrRefused(const std::string& kind) { return "is damaged or was refused as " + kind; }

std::string NoLoaderInstalled(const std::string& format, const std::string& library) {
  return "no loader is installed for " + format + " files (" + library + ")";
}

}  // namespace hostio
