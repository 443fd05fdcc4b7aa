#include "foundation/MappedFileGuard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace OXU {

namespace {

// The mappings guarded, whichever thread made them: a page's holder may serve a search on one
// thread and then another, and a file mapped on one thread may be read on another.
struct GuardedRange {
  std::atomic<bool> taken{false};
  std::atomic<char*> begin{nullptr};  // set once the rest is, cleared before the entry is free
  std::atomic<char*> end{nullptr};
  std::atomic<int> protection{PROT_READ};
  std::atomic<volatile sig_atomic_t*> cutShort{nullptr};
};
// Room for every page held by a search on all its threads, and the files the readers hold open.
constexpr int kGuardedRanges = 256;
GuardedRange gGuarded[kGuardedRanges];

struct sigaction gPrevious {};
std::once_flag gInstalled;

// Gives a fault that is not in a guarded range to the handler that was there before.
void PassOn(int signal, siginfo_t* info, void* context) {
  if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
    gPrevious.sa_sigaction(signal, info, context);
    return;
  }
  if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
    gPrevious.sa_handler(signal);
    return;
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// A fault inside a guarded range: the file's pages from the faulting one to the range's end
// become zero pages, and the owner is told; the faulting read then goes on. An entry that
// changes while it is read belongs to another range.
void OnBusError(int signal, siginfo_t* info, void* context) {
  char* address = static_cast<char*>(info->si_addr);
  for (GuardedRange& range : gGuarded) {
    char* const begin = range.begin.load(std::memory_order_acquire);
    char* const end = range.end.load(std::memory_order_relaxed);
    const int protection = range.protection.load(std::memory_order_relaxed);
    volatile sig_atomic_t* const cutShort = range.cutShort.load(std::memory_order_relaxed);
    if (begin == nullptr || range.begin.load(std::memory_order_acquire) != begin) continue;
    if (address < begin || address >= end) continue;
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    char* page = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(address) / pageSize * pageSize);
    const size_t rest = static_cast<size_t>(end - page);
    if (mmap(page, rest, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      *cutShort = 1;
      return;
    }
    break;
  }
  PassOn(signal, info, context);
}

}  // namespace

void InstallMappedFileGuard() {
  std::call_once(gInstalled, [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &gPrevious);
  });
}

bool GuardMappedRange(void* begin, size_t length, int protection, volatile sig_atomic_t* cutShort) {
  InstallMappedFileGuard();
  char* const first = static_cast<char*>(begin);
  for (GuardedRange& range : gGuarded) {
    bool free = false;
    if (!range.taken.compare_exchange_strong(free, true, std::memory_order_acquire)) continue;
    range.end.store(first + length, std::memory_order_relaxed);
    range.protection.store(protection, std::memory_order_relaxed);
    range.cutShort.store(cutShort, std::memory_order_relaxed);
    range.begin.store(first, std::memory_order_release);
    return true;
  }
  return false;
}

void UnguardMappedRange(void* begin) {
  for (GuardedRange& range : gGuarded) {
    if (range.begin.load(std::memory_order_acquire) != begin) continue;
    range.begin.store(nullptr, std::memory_order_release);
    range.taken.store(false, std::memory_order_release);
    return;
  }
}

}  // namespace OXU
