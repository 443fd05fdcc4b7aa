// A host's start: the end of its options at "--" (HostArguments.h), then the answers every
// program gives to --help, --version and bad usage (platform/kernel/program_usage.h).
#pragma once

#include <optional>
#include <string_view>

#include "platform/kernel/program_usage.h"

namespace hostio {

using kernel::BadUsage;

// Rewrites argc and argv as EndOptionsAtDoubleDash does, then answers --help and --version given
// before the "--". Returns the status to exit with when one was answered; nothing when the
// program goes on with its own arguments.
std::optional<int> AnswerStandardOptions(int& argc, char** argv, const char* program, std::string_view usage);

}  // namespace hostio
