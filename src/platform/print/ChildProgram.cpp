#include "platform/print/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/run_cleanup.h"

extern char** environ;

namespace oxu::print {

namespace {

constexpr size_t kMaxOutput = 1 << 20;
// Without a descriptor that tells the child's end, it is looked for this often.
constexpr int kPollMilliseconds = 50;
constexpr int kNotStarted = 127;

// A descriptor that becomes readable when the child ends, so that the wait ends with it rather
// than at the next look; -1 where the kernel has none.
int ExitDescriptor(pid_t child) { return static_cast<int>(::syscall(SYS_pidfd_open, child, 0)); }

// The program's file: a name with a slash as it stands, else the first executable of that name
// along PATH, as a shell finds it. Looked up before the fork: the child may take no memory.
std::string FindProgram(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  const std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::string();
}

// The process's environment with the entries of `replaced` in place of those of their names.
std::vector<char*> Environment(const std::vector<std::string>& replaced) {
  std::vector<char*> entries;
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    const size_t name = equals ? static_cast<size_t>(equals - *entry) + 1 : std::strlen(*entry);
    const bool kept = std::none_of(replaced.begin(), replaced.end(),
                                   [&](const std::string& other) { return other.compare(0, name, *entry, name) == 0; });
    if (kept) entries.push_back(*entry);
  }
  for (const std::string& entry : replaced) entries.push_back(const_cast<char*>(entry.c_str()));
  entries.push_back(nullptr);
  return entries;
}

// After the fork, in the child: system calls only. Its own group, killed when the thread that
// started it dies, standard input and error on /dev/null, output to `output` or /dev/null.
[[noreturn]] void BecomeProgram(const std::string& file, char* const argv[], char* const envp[], int output,
                                pid_t parent, const sigset_t& mask, int report) {
  kernel::ResetSignalsInChild();
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent died before the request was made: nothing would kill this child later.
  if (::getppid() != parent) ::_exit(kNotStarted);
  // Closed by the exec: the program gets its three streams and nothing else.
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in < 0 || out < 0) ::_exit(kNotStarted);
  ::dup2(in, 0);
  ::dup2(output >= 0 ? output : out, 1);
  ::dup2(out, 2);
  ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  ::execve(file.c_str(), argv, envp);
  const int error = errno;
  [[maybe_unused]] const ssize_t told = ::write(report, &error, sizeof error);
  ::_exit(kNotStarted);
}

// Starts the program with its group listed for the run's clean-up (`place`); -1 when it could
// not be started. No signal reaches either side until the group is listed.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int output,
                   int& place) {
  place = -1;
  const std::string file = FindProgram(arguments[0]);
  if (file.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::vector<char*> envp = Environment(environment);
  // The exec's failure comes back through this pipe; a successful exec closes it.
  int report[2] = {-1, -1};
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) BecomeProgram(file, argv.data(), envp.data(), output, parent, before, report[1]);
  if (child > 0) {
    // Set on both sides, so that the group exists whichever runs first.
    ::setpgid(child, child);
    place = kernel::ListChildGroup(child);
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(report[1]);
  int error = 0;
  ssize_t n = -1;
  if (child > 0) {
    do n = ::read(report[0], &error, sizeof error);
    while (n < 0 && errno == EINTR);
  }
  ::close(report[0]);
  if (child > 0 && n == static_cast<ssize_t>(sizeof error)) {
    ::waitpid(child, nullptr, 0);
    kernel::UnlistChildGroup(place);
    place = -1;
    return -1;
  }
  return child > 0 ? child : -1;
}

}  // namespace

ChildOutcome RunChild(const std::vector<std::string>& arguments, int timeLimitSeconds, bool captureOutput,
                      const std::vector<std::string>& environment) {
  ChildOutcome outcome;
  if (arguments.empty()) return outcome;
  int pipeEnds[2] = {-1, -1};
  if (captureOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0) return outcome;
  int place = -1;
  const pid_t child = StartProgram(arguments, environment, captureOutput ? pipeEnds[1] : -1, place);
  if (captureOutput) {
    ::close(pipeEnds[1]);
    // Helpers of the program may hold the pipe open after it ended: reading never waits.
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
  }
  if (child < 0) {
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
  kernel::UnlistChildGroup(place);
  if (!outcome.timedOut && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

}  // namespace oxu::print
