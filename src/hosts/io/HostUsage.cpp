#include "hosts/io/HostUsage.h"

#include "hosts/io/HostArguments.h"

namespace hostio {

std::optional<int> AnswerStandardOptions(int& argc, char** argv, const char* program, std::string_view usage) {
  // The answers look for the options before the "--", which the rewrite takes away: they come first.
  if (const auto answered = kernel::AnswerStandardOptions(argc, argv, program, usage)) return answered;
  EndOptionsAtDoubleDash(argc, argv);
  return std::nullopt;
}

}  // namespace hostio
