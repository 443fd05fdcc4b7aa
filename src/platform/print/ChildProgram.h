// Runs a program of the print stand-in: started with posix_spawnp (never through a shell) in a
// process group of its own, its output captured or dropped, and killed with its whole group
// when it runs past the time limit.
#pragma once

#include <string>
#include <vector>

namespace oxu::print {

struct ChildOutcome {
  bool started = false;
  bool timedOut = false;
  int exitCode = -1;   // when it ended by itself
  std::string output;  // standard output, when asked for (at most 1 MiB)
};

ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeLimitSeconds, bool captureOutput);

}  // namespace oxu::print
