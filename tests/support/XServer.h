// A private X server for one test process, and the X tools tests drive it with. Xvfb picks a
// free display number itself (-displayfd) and listens on its local socket only (-nolisten tcp),
// so tests behave alike on a desktop, in parallel ctest runs and in CI, and nothing outside is
// touched. A missing program skips the test with the Debian package that brings it, except when
// CI or OXU_REQUIRE_X11 is set: there it fails.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/WaitFor.h"

extern char** environ;

namespace testsupport {

inline bool HaveProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Whether a missing X program fails the test instead of skipping it.
inline bool X11Required() { return std::getenv("CI") || std::getenv("OXU_REQUIRE_X11"); }

// The reason a test cannot run for want of `program`; empty when it is there.
inline std::string MissingProgram(const std::string& program, const std::string& package) {
  return HaveProgram(program) ? std::string() : program + " is missing (Debian package " + package + ")";
}

// Skips the test (fails it when CI or OXU_REQUIRE_X11 is set) when a program is missing.
#define OXU_NEED_PROGRAM(program, package)                                       \
  do {                                                                           \
    const std::string missing = testsupport::MissingProgram(program, package);   \
    if (!missing.empty()) {                                                      \
      if (testsupport::X11Required()) FAIL() << missing;                         \
      GTEST_SKIP() << missing;                                                   \
    }                                                                            \
  } while (0)

// A program started without a shell, its standard output going to a file of its own.
class ChildProgram {
 public:
  // Its standard output is kept for Output(); with withErrors, its standard error too.
  explicit ChildProgram(const std::vector<std::string>& args, bool withErrors = false) {
    char pattern[] = "/tmp/oxu-x-output-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) return;
    ::close(fd);
    outputPath_ = pattern;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath_.c_str(), O_WRONLY | O_TRUNC, 0600);
    if (withErrors) posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProgram() {
    if (pid_ > 0 && !finished_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!outputPath_.empty()) std::filesystem::remove(outputPath_);
  }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  // Whether it has ended (without waiting for it).
  bool Finished() {
    if (pid_ <= 0 || finished_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      finished_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return finished_;
  }
  // Waits for it to end, on the kernel's notice of its exit, for at most `milliseconds`.
  bool WaitForExit(int milliseconds = kPatienceSeconds * 1000) {
    if (Finished()) return true;
    const int notice = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (notice < 0) return false;
    pollfd exited{notice, POLLIN, 0};
    const bool ended = ::poll(&exited, 1, milliseconds) == 1;
    ::close(notice);
    return ended && Finished();
  }
  pid_t Pid() const { return pid_; }
  int Status() const { return pid_ > 0 ? status_ : 127; }
  std::string Output() const {
    std::ifstream in(outputPath_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  pid_t pid_ = -1;
  bool finished_ = false;
  int status_ = -1;
  std::string outputPath_;
};

// Xvfb for this process; DISPLAY names it while it runs.
class XServer {
 public:
  XServer(int width = 1280, int height = 1024) {
    problem_ = MissingProgram("Xvfb", "xvfb");
    if (!problem_.empty()) return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      problem_ = "no pipe for Xvfb";
      return;
    }
    // Only the write end goes to the server, under a number of its own.
    const int reportFd = ::fcntl(fds[1], F_DUPFD, 10);
    ::close(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -noreset: the server stays as it is when its last client goes, so a program a test starts
    // next never meets it in the middle of a reset, when connections are refused.
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(reportFd), "-nolisten", "tcp",
                                     "-noreset", "-screen", "0", screen};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      // The server goes with the test process, even when that is killed, and holds none of its
      // output open.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execvp("Xvfb", argv.data());
      ::_exit(127);
    }
    ::close(reportFd);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c;
    while (pid_ > 0 && ::poll(&wait, 1, kPatienceSeconds * 1000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(fds[0]);
    if (number.empty()) {
      problem_ = "Xvfb did not start";
      return;
    }
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
  }
  ~XServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Running() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string problem_;
};

}  // namespace testsupport
