// Runs a program of the print stand-in: started without a shell in a process group of its own,
// its output captured or dropped, and killed with its whole group when it runs past the time
// limit. The group never outlives its parent: it is listed for the run's clean-up
// (platform/kernel/run_cleanup.h), which kills it on an interrupt, a termination or a hang-up
// and at exit, and the program itself is killed by the kernel when the thread that started it
// dies (PR_SET_PDEATHSIG), a SIGKILL of the parent included.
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

// `environment` holds NAME=value entries that the program gets in place of the process's own.
ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeLimitSeconds, bool captureOutput,
                      const std::vector<std::string>& environment = {});

}  // namespace oxu::print
