/*
 * Gives command-line programs shared answers to "--help", "--version" and bad usage. The option
 * scan returns a status only after printing an answer, so a program runs it before its own parsing
 * and goes on when it gets nothing.
 */
#include "platform/kernel/program_usage.h"

#include <cstdio>
#include <cstring>

#include "platform/kernel/version_info.h"

namespace kernel {
namespace {

// The version every module of the product reports (its version resource).
void PrintVersion(const char* program) {
  VS_FIXEDFILEINFO info{};
  // Without readable version data the name alone is printed, and the option still counts as
  // answered.
  if (!GetFileVersionInfoW(u"/proc/self/exe", 0, sizeof info, &info)) {
    std::printf("%s\n", program);
    return;
  }
  // Each DWORD packs two 16-bit parts, the high one first: 0x00020005 prints as 2.5.
  std::printf("%s %lu.%lu.%lu.%lu\n", program, static_cast<unsigned long>(info.dwProductVersionMS >> 16),
              static_cast<unsigned long>(info.dwProductVersionMS & 0xFFFF),
              static_cast<unsigned long>(info.dwProductVersionLS >> 16),
              static_cast<unsigned long>(info.dwProductVersionLS & 0xFFFF));
}

}  // namespace

std::optional<int> AnswerStandardOptions(int argc, char** argv, const char* program, std::string_view usage) {
  // Whichever option comes first is answered; after "--" the same words are plain arguments.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      PrintVersion(program);
      return 0;
    }
  }
  return std::nullopt;
}

int BadUsage(const char* program, std::string_view usage, const char* problem) {
  if (problem != nullptr) {
    std::fprintf(stderr, "%s: %s (%s --help shows the usage)\n", program, problem, program);
  } else {
    // A usage text without a line break is taken whole, since find then returns npos. The view has
    // no terminator of its own, hence the explicit length in the format.
    const std::string_view synopsis = usage.substr(0, usage.find('\n'));
    std::fprintf(stderr, "%.*s (%s --help says more)\n", static_cast<int>(synopsis.size()), synopsis.data(), program);
  }
  return kExitUsage;
}

}  // namespace kernel
