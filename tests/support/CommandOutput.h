// What a fixed command line of a test writes to standard output: the reference numbers of
// independent Debian tools (fc-match, hb-shape, fontTools scripts). Empty when it cannot run.
#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The same for a command whose failure means there is nothing to read (xdotool waiting for a
// window, ImageMagick measuring a crop): empty unless the command exited 0.
inline std::string SucceededCommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (pclose(pipe) != 0) out.clear();
  }
  return out;
}

}  // namespace testsupport
