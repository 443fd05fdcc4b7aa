// No exception leaves a command-line program (the hosts, the build's generators): the body of
// main runs under a guard that turns whatever escapes (a stream failure, memory that ran out, an
// engine error) into one line naming the file the program was working on and the reason, and a
// failure status, instead of an abort.
#pragma once

#include <functional>
#include <string>

namespace kernel {

// The file the next failure is reported against; the input checks set it.
void SetFileAtWork(const std::string& path);

// Runs `body` and returns its status; an exception leaving it is reported as
// "PROGRAM: FILE: REASON" on standard error and returns `failure`.
int RunGuarded(const char* program, int failure, const std::function<int()>& body);

}  // namespace kernel
