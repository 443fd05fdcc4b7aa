// What every command-line program (the hosts, the build's generators) answers about itself, in
// one form for all of them:
//  - "--help" prints the whole usage text (its synopsis, options and exit statuses) on standard
//    output, status 0;
//  - "--version" prints the program's name and the product's version on standard output,
//    status 0;
//  - bad usage prints one line on standard error (the problem when the program names one, else
//    the usage text's first line, then where to read more), status 2.
// A usage text begins "usage: PROGRAM ..." and ends with its "exit status: ..." line.
#pragma once

#include <optional>
#include <string_view>

namespace kernel {

constexpr int kExitUsage = 2;

// Answers "--help" and "--version" given before a "--" that ends the options. Returns the status
// to exit with when one was answered; nothing when the program goes on with its own arguments.
std::optional<int> AnswerStandardOptions(int argc, char** argv, const char* program, std::string_view usage);

// The one line of bad usage; returns kExitUsage. problem may be null.
int BadUsage(const char* program, std::string_view usage, const char* problem = nullptr);

}  // namespace kernel
