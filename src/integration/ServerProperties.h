// The exchange of launch parameters with the document server: the host's parameters go out as
// name=value lines, the server's answer lines replace them. A few settings stay the host's:
// where the converter library is loaded from, where the log is written and which help file
// opens are never a server's to choose.
#pragma once

#include <map>
#include <string>

namespace integration {

using LaunchParameterMap = std::map<std::u16string, std::u16string>;

// One "name=value\n" line a parameter, in map order; a value's "&quot;" are decoded, or
// (without any) its "&apos;".
std::u16string ServerPropertiesBody(const LaunchParameterMap& params);
// The answer's lines: the text before the first "=" is the name, lower-cased, the rest the
// value (empty without "="); a later line replaces an earlier one. False when the answer is
// larger, or holds more lines, than a parameter set may have.
bool ReadServerProperties(const std::u16string& answer, LaunchParameterMap* params);
// The host-only settings of `host` put back into the server's set (removed when the host had none).
void KeepHostSettings(const LaunchParameterMap& host, LaunchParameterMap* params);

}  // namespace integration
