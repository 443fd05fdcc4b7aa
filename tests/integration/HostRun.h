// A host of the plug-in run as a person runs it, with a temporary folder of the test's own:
// what it printed (standard output and error together) and its exit code.
#pragma once

#include <filesystem>
#include <string>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace plugintest {

struct HostRun {
  std::string output;
  int code;
};

inline HostRun RunHost(const char* host, const testsupport::ScratchFolder& temp, const std::string& arguments) {
  const std::string out = temp.Native("../") + temp.path().filename().string() + ".out";
  const std::string command = "TMPDIR='" + temp.path().string() + "' '" + host + "' " + arguments + " > '" + out +
                              "' 2>&1; echo $?";
  const int code = std::stoi(testsupport::CommandOutput(command));
  HostRun run{testsupport::ReadBytes(out), code};
  std::filesystem::remove(out);
  return run;
}

}  // namespace plugintest
