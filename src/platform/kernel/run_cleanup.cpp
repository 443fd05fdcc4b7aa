#include "platform/kernel/run_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace kernel {
namespace {

constexpr int kMostGroups = 32;
constexpr int kMostFolders = 64;
constexpr size_t kPathCapacity = 4096;
// Deeper than any folder the system makes in the temporary folder (an office profile is six).
constexpr int kMostDepth = 24;
// Files a writer thread adds while the folder is emptied are taken on the next pass.
constexpr int kRemovalPasses = 4;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// A place of a table is taken when its mark is 1; the mark is set after the value is written and
// cleared before the place is given out again, so the handler reads only whole values.
std::atomic<pid_t> gGroups[kMostGroups];
std::atomic<int> gGroupUsed[kMostGroups];
char gFolders[kMostFolders][kPathCapacity];
std::atomic<int> gFolderUsed[kMostFolders];
std::atomic<int> gCleaning{0};
struct sigaction gPrevious[kSignalCount];
std::atomic<int> gHandled[kSignalCount];
std::mutex gTablesLock;
// The process that listed: a child forked without exec inherits the tables, never the clean-up.
std::atomic<pid_t> gOwner{0};

void OnSignal(int signal, siginfo_t* info, void* context);

int SignalIndex(int signal) {
  for (int i = 0; i < kSignalCount; ++i)
    if (kSignals[i] == signal) return i;
  return -1;
}

void AtExit() { CleanUpRun(); }

// On the first listing: the handlers go in for the signals the process does not ignore, and the
// clean-up runs at exit.
void InstallOnce() {
  static const bool installed = [] {
    gOwner.store(::getpid());
    for (int i = 0; i < kSignalCount; ++i) {
      struct sigaction action {};
      action.sa_sigaction = OnSignal;
      action.sa_flags = SA_SIGINFO | SA_RESTART;
      sigemptyset(&action.sa_mask);
      for (int other : kSignals) sigaddset(&action.sa_mask, other);
      struct sigaction before {};
      if (::sigaction(kSignals[i], nullptr, &before) != 0) continue;
      // An ignored signal (nohup's SIGHUP, a shell's background SIGINT) stays ignored.
      if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;
      gPrevious[i] = before;
      if (::sigaction(kSignals[i], &action, nullptr) == 0) gHandled[i] = 1;
    }
    std::atexit(AtExit);
    return true;
  }();
  (void)installed;
}

void OnSignal(int signal, siginfo_t* info, void* context) {
  const int saved = errno;
  CleanUpRun();
  const int index = SignalIndex(signal);
  const struct sigaction& before = gPrevious[index < 0 ? 0 : index];
  if (index >= 0 && (before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
    before.sa_sigaction(signal, info, context);
  } else if (index >= 0 && !(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
             before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  } else {
    // The default ends the process by this signal once the handler returns (it is blocked
    // until then).
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
  }
  errno = saved;
}

template <size_t N>
bool Join(char (&out)[N], const char* folder, const char* name) {
  const size_t a = std::strlen(folder), b = std::strlen(name);
  if (a + 1 + b + 1 > N) return false;
  std::memcpy(out, folder, a);
  out[a] = '/';
  std::memcpy(out + a + 1, name, b + 1);
  return true;
}

// The entries of one folder, read with the raw system call: readdir may take a lock or memory.
struct RawEntry {
  uint64_t inode;
  int64_t offset;
  unsigned short length;
  unsigned char type;
  char name[1];
};

bool RemoveContents(int folder, int depth);

bool RemoveEntry(int folder, const char* name, unsigned char type, int depth) {
  if (type != DT_DIR && ::unlinkat(folder, name, 0) == 0) return true;
  if (type != DT_DIR && type != DT_UNKNOWN && errno != EISDIR) return errno == ENOENT;
  if (depth >= kMostDepth) return false;
  const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (inner < 0) return errno == ENOENT ? true : ::unlinkat(folder, name, 0) == 0;
  const bool emptied = RemoveContents(inner, depth + 1);
  ::close(inner);
  return (::unlinkat(folder, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && emptied;
}

bool RemoveContents(int folder, int depth) {
  alignas(8) char buffer[2048];
  bool whole = true;
  for (;;) {
    const long read = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
    if (read <= 0) return whole && read == 0;
    for (long at = 0; at < read;) {
      const auto* entry = reinterpret_cast<const RawEntry*>(buffer + at);
      at += entry->length;
      if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0) continue;
      if (!RemoveEntry(folder, entry->name, entry->type, depth)) whole = false;
    }
  }
}

// The first free place of a table, its value written by `fill` before the place is marked; -1
// when the table is full.
template <typename Fill>
int TakePlace(std::atomic<int>* used, int size, Fill fill) {
  InstallOnce();
  const std::lock_guard<std::mutex> lock(gTablesLock);
  for (int place = 0; place < size; ++place) {
    if (used[place].load()) continue;
    fill(place);
    used[place].store(1);
    return place;
  }
  return -1;
}

void GiveBack(std::atomic<int>* used, int size, int place) {
  if (place < 0 || place >= size) return;
  const std::lock_guard<std::mutex> lock(gTablesLock);
  used[place].store(0);
}

}  // namespace

bool RemoveTree(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  if (::unlink(path) == 0 || errno == ENOENT) return true;
  for (int pass = 0; pass < kRemovalPasses; ++pass) {
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return errno == ENOENT;
    RemoveContents(folder, 1);
    ::close(folder);
    if (::rmdir(path) == 0 || errno == ENOENT) return true;
    if (errno != ENOTEMPTY && errno != EEXIST) return false;
  }
  return false;
}

int ListChildGroup(pid_t group) {
  return TakePlace(gGroupUsed, kMostGroups, [group](int place) { gGroups[place].store(group); });
}

void UnlistChildGroup(int place) { GiveBack(gGroupUsed, kMostGroups, place); }

int ListRunFolder(const std::string& path) {
  if (path.empty() || path.size() >= kPathCapacity) return -1;
  return TakePlace(gFolderUsed, kMostFolders,
                   [&path](int place) { std::memcpy(gFolders[place], path.c_str(), path.size() + 1); });
}

void UnlistRunFolder(int place) { GiveBack(gFolderUsed, kMostFolders, place); }

void CleanUpRun() {
  if (::getpid() != gOwner.load()) return;
  // One clean-up at a time: a second signal's handler, or the exit after one, finds it done.
  if (gCleaning.exchange(1)) return;
  for (int i = 0; i < kMostGroups; ++i) {
    if (gGroupUsed[i].exchange(0)) ::kill(-gGroups[i].load(), SIGKILL);
  }
  for (int i = 0; i < kMostFolders; ++i) {
    if (gFolderUsed[i].load()) {
      RemoveTree(gFolders[i]);
      gFolderUsed[i].store(0);
    }
  }
  gCleaning.store(0);
}

void ResetSignalsInChild() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (!gHandled[i].load()) continue;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(kSignals[i], &fallback, nullptr);
  }
}

}  // namespace kernel
