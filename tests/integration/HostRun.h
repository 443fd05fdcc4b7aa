// A host of the plug-in run as a person runs it, with a temporary folder of the test's own:
// what it printed (standard output and error together) and its exit code.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// A host that reads its script line by line as the test sends it, so that the test can look at
// what the host has on disk between two lines while it still runs. Its output comes through a
// named pipe beside the temporary folder.
class HostSession {
 public:
  HostSession(const char* host, const testsupport::ScratchFolder& temp, const std::string& arguments)
      : fifo_(temp.Native("../") + temp.path().filename().string() + ".fifo"),
        previousPipeSignal_(std::signal(SIGPIPE, SIG_IGN)) {
    ::mkfifo(fifo_.c_str(), 0600);
    input_ = popen(("TMPDIR='" + temp.path().string() + "' '" + host + "' " + arguments + " - > '" + fifo_ + "' 2>&1")
                       .c_str(),
                   "w");
    // Opens once the shell opened the pipe for the host's output.
    if (input_ != nullptr) output_.open(fifo_);
  }
  ~HostSession() {
    Finish();
    std::signal(SIGPIPE, previousPipeSignal_);
  }
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  void Send(const std::string& lines) {
    if (input_ == nullptr) return;
    std::fputs(lines.c_str(), input_);
    std::fflush(input_);
  }
  // Reads the output until a line holds `text`; false when the host ended first.
  bool WaitFor(const std::string& text) {
    for (std::string line; std::getline(output_, line);) {
      output += line + "\n";
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Ends the script and waits for the host; its exit code.
  int Finish() {
    if (input_ == nullptr) return code_;
    Send("quit\n");
    for (std::string line; std::getline(output_, line);) output += line + "\n";
    const int status = pclose(input_);
    input_ = nullptr;
    std::filesystem::remove(fifo_);
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
  }

  std::string output;

 private:
  std::string fifo_;
  void (*previousPipeSignal_)(int);
  FILE* input_ = nullptr;
  std::ifstream output_;
  int code_ = -1;
};

}  // namespace plugintest
