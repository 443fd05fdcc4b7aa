// Lines of oxu-host scripts: any bytes are parsed line by line and each value turned into
// the VARIANT a call would pass.
#include <sstream>
#include <string>

#include "hosts/host/ScriptLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line, error;
  while (std::getline(lines, line)) {
    host::ScriptLine parsed;
    if (!host::ParseScriptLine(line, parsed, error)) continue;
    for (const host::Value& value : parsed.values) host::FormatValue(value.ToVariant());
  }
  return 0;
}
