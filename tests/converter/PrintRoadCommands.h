// Command lines of the print road's tests: the programs of the build and the independent tools,
// run through the shell with their output (standard error included) and exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace printroad {

struct Outcome {
  int status = -1;  // the exit status; -1 when the program did not end by itself
  std::string output;
};

inline Outcome Execute(const std::string& command) {
  Outcome run;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  return run;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
inline std::string Tool(const char* name) { return Quoted(std::filesystem::path(OXU_BIN_DIR) / name); }

}  // namespace printroad
