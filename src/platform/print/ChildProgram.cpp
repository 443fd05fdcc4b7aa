#include "platform/print/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

extern char** environ;

namespace oxu::print {

namespace {

constexpr size_t kMaxOutput = 1 << 20;
// Without a descriptor that tells the child's end, it is looked for this often.
constexpr int kPollMilliseconds = 50;

// A descriptor that becomes readable when the child ends, so that the wait ends with it rather
// than at the next look; -1 where the kernel has none.
int ExitDescriptor(pid_t child) { return static_cast<int>(::syscall(SYS_pidfd_open, child, 0)); }

}  // namespace

ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeLimitSeconds, bool captureOutput) {
  ChildOutcome outcome;
  if (arguments.empty()) return outcome;
  int pipeEnds[2] = {-1, -1};
  if (captureOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (captureOutput) {
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own: the office program starts helpers, and a kill must reach them all.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (captureOutput) {
    ::close(pipeEnds[1]);
    // Helpers of the program may hold the pipe open after it ended: reading never waits.
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
  }
  if (spawned != 0) {
    if (captureOutput) ::close(pipeEnds[0]);
    return outcome;
  }
  outcome.started = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
  const int exitDescriptor = ExitDescriptor(child);
  int status = 0;
  bool readOpen = captureOutput;
  for (;;) {
    pollfd ready[2] = {{pipeEnds[0], POLLIN, 0}, {exitDescriptor, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int wait = exitDescriptor < 0 ? kPollMilliseconds
                                        : static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, 1000 * 3600));
    // A closed pipe end is left out by its negative descriptor.
    if (!readOpen) ready[0].fd = -1;
    ::poll(ready, 2, wait);
    if (readOpen) {
      if (ready[0].revents != 0) {
        char buffer[4096];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
          readOpen = false;
        } else if (n > 0 && outcome.output.size() < kMaxOutput) {
          outcome.output.append(buffer, static_cast<size_t>(n));
        }
      }
    }
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child && !readOpen) break;
    if (ended == child) {
      // Gone: what is left in the pipe is read below.
      while (readOpen) {
        char buffer[4096];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        if (outcome.output.size() < kMaxOutput) outcome.output.append(buffer, static_cast<size_t>(n));
      }
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-child, SIGKILL);
      ::waitpid(child, &status, 0);
      outcome.timedOut = true;
      break;
    }
  }
  if (captureOutput) ::close(pipeEnds[0]);
  if (exitDescriptor >= 0) ::close(exitDescriptor);
  // Helpers the program left behind go with it.
  ::kill(-child, SIGKILL);
  if (!outcome.timedOut && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

}  // namespace oxu::print
