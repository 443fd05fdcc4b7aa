/*
 * Reports physical memory and, as fractions, how much the process uses and how much is left,
 * measuring against at most 2 GiB.
 */
#include "foundation/MemoryShare.h"

#include <algorithm>

#include "platform/kernel/memory_status.h"

namespace OXU::System {
namespace {

constexpr uint64_t kTwoGiB = 1ull << 31;

bool ReadMemoryStatus(MEMORYSTATUSEX& status) {
  status = {};
  // GlobalMemoryStatusEx requires the structure's size to be set before the call.
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) != FALSE;
}

}  // namespace

uint64_t GetTotalPhysicalMemory() {
  MEMORYSTATUSEX status;
  return ReadMemoryStatus(status) ? status.ullTotalPhys : 0;
}

// A working set of 512 MiB on an 8 GiB machine gives 0.25. If a query fails, the answer is 1, as
// if all were used.
float GetProcessMemoryShare() {
  PROCESS_MEMORY_COUNTERS counters{};
  const uint64_t total = GetTotalPhysicalMemory();
  if (total == 0 || !GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    return 1.0f;
  }
  return static_cast<float>(static_cast<double>(counters.WorkingSetSize) /
                            static_cast<double>(std::min(total, kTwoGiB)));
}

float GetAvailableMemoryShare() {
  MEMORYSTATUSEX status;
  if (!ReadMemoryStatus(status)) return 1.0f - GetProcessMemoryShare();
  // Up to 2 GiB the system's own available figure counts; above that, a process share of 0.25
  // gives 0.75.
  if (status.ullTotalPhys <= kTwoGiB) {
    return static_cast<float>(static_cast<double>(status.ullAvailPhys) /
                              static_cast<double>(status.ullTotalPhys));
  }
  return 1.0f - GetProcessMemoryShare();
}

}  // namespace OXU::System
