#include "foundation/PageBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace OXU {

namespace {

// The mappings lent on this thread: a thread reads at most a page and the next one at a time.
struct GuardedRange {
  char* begin;
  char* end;
  volatile sig_atomic_t* spoiled;
};
constexpr int kGuardedRanges = 4;
thread_local GuardedRange tGuarded[kGuardedRanges] = {};

void Guard(char* begin, size_t length, volatile sig_atomic_t* spoiled) {
  for (GuardedRange& range : tGuarded) {
    if (range.begin != nullptr) continue;
    range = {begin, begin + length, spoiled};
    return;
  }
}

void Unguard(char* begin) {
  for (GuardedRange& range : tGuarded)
    if (range.begin == begin) range = {};
}

// A fault inside a range lent on the faulting thread: the file's pages from the faulting one to
// the range's end become zero pages, and the holder is told; the faulting read then goes on.
// Any other fault ends the process as it would have.
void OnBusError(int signal, siginfo_t* info, void*) {
  char* address = static_cast<char*>(info->si_addr);
  for (GuardedRange& range : tGuarded) {
    if (range.begin == nullptr || address < range.begin || address >= range.end) continue;
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    char* page = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(address) / pageSize * pageSize);
    const size_t rest = static_cast<size_t>(range.end - page);
    if (mmap(page, rest, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      *range.spoiled = 1;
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
