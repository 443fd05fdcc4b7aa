// A stand-in for the desktop's opener (xdg-open) first on PATH for the life of the object: it
// writes the arguments it gets, one per line, to a file of its folder, so a test sees exactly
// what the system would have opened without opening anything.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/ScratchFolder.h"

namespace testsupport {

class FakeOpener {
 public:
  FakeOpener() {
    const std::string script = folder_.Native("xdg-open");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + Partial() +
                                 "\"\nmv \"" + Partial() + "\" \"" + folder_.Native("args") + "\"\n";
    ::chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    ::setenv("PATH", (folder_.path().string() + ":" + savedPath_).c_str(), 1);
  }
  ~FakeOpener() { ::setenv("PATH", savedPath_.c_str(), 1); }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // What the opener was given; empty when it has not run within a generous wait.
  std::string WaitForArguments() const {
    for (int i = 0; i < 500 && !Ran(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(folder_.Native("args"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Whether it has run (an opener is started before the call that starts it returns).
  bool Ran() const { return std::filesystem::exists(folder_.Native("args")); }

 private:
  std::string Partial() const { return folder_.Native("args.tmp"); }

  ScratchFolder folder_;
  std::string savedPath_;
};

}  // namespace testsupport
