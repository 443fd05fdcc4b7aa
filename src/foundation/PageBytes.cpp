#include "foundation/PageBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace OXU {

namespace {

// The mappings lent, whichever thread lent them: a page's holder may serve a search on one
// thread and then another, and a page lent on one thread may be read on another.
struct GuardedRange {
  std::atomic<bool> taken{false};
  std::atomic<char*> begin{nullptr};  // set once the rest is, cleared before the entry is free
  std::atomic<char*> end{nullptr};
  std::atomic<volatile sig_atomic_t*> spoiled{nullptr};
};
// Room for every page held by a search on all its threads.
constexpr int kGuardedRanges = 64;
GuardedRange gGuarded[kGuardedRanges];

void Guard(char* begin, size_t length, volatile sig_atomic_t* spoiled) {
  for (GuardedRange& range : gGuarded) {
    bool free = false;
    if (!range.taken.compare_exchange_strong(free, true, std::memory_order_acquire)) continue;
    range.end.store(begin + length, std::memory_order_relaxed);
    range.spoiled.store(spoiled, std::memory_order_relaxed);
    range.begin.store(begin, std::memory_order_release);
    return;
  }
}

void Unguard(char* begin) {
  for (GuardedRange& range : gGuarded) {
    if (range.begin.load(std::memory_order_acquire) != begin) continue;
    range.begin.store(nullptr, std::memory_order_release);
    range.taken.store(false, std::memory_order_release);
    return;
  }
}

// A fault inside a range lent: the file's pages from the faulting one to the range's end
// become zero pages, and the holder is told; the faulting read then goes on. An entry that
// changes while it is read belongs to another range. Any other fault ends the process as it
// would have.
void OnBusError(int signal, siginfo_t* info, void*) {
  char* address = static_cast<char*>(info->si_addr);
  for (GuardedRange& range : gGuarded) {
    char* const begin = range.begin.load(std::memory_order_acquire);
    char* const end = range.end.load(std::memory_order_relaxed);
    volatile sig_atomic_t* const spoiled = range.spoiled.load(std::memory_order_relaxed);
    if (begin == nullptr || range.begin.load(std::memory_order_acquire) != begin) continue;
    if (address < begin || address >= end) continue;
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    char* page = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(address) / pageSize * pageSize);
    const size_t rest = static_cast<size_t>(end - page);
    if (mmap(page, rest, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      *spoiled = 1;
      return;
    }
    break;
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void InstallMappedFileGuard() {
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
}

PageBytes::~PageBytes() { GiveBack(); }

void PageBytes::TakeOwn(size_t length) {
  GiveBack();
  view_ = std::string_view(own_.Data(), length);
}

bool PageBytes::MapFile(int fd, size_t length) {
  if (length == 0) return false;
  void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (mapped == MAP_FAILED) return false;
  GiveBack();
  mapped_ = static_cast<char*>(mapped);
  mappedLength_ = length;
  Guard(mapped_, length, &spoiled_);
  view_ = std::string_view(mapped_, length);
  return true;
}

void PageBytes::GiveBack() {
  if (mapped_ == nullptr) return;
  Unguard(mapped_);
  munmap(mapped_, mappedLength_);
  mapped_ = nullptr;
  mappedLength_ = 0;
  spoiled_ = 0;
  view_ = {};
}

}  // namespace OXU
