// What a shell command of a peer prints, read as one number: the count that a benchmark's own
// count is checked against.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

// -1 when the command prints no number.
inline long CommandCount(const std::string& command) {
  long count = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    if (std::fscanf(pipe, "%ld", &count) != 1) count = -1;
    pclose(pipe);
  }
  return count;
}

}  // namespace bench
