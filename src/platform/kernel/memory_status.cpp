/*
 * Answers memory queries by reading a /proc text file afresh on each call into a table of names
 * and byte counts, then copying chosen entries into the caller's structure. Both queries check
 * their arguments first and treat a zero or absent main entry as a failed read, setting the last
 * error before they return FALSE.
 */
#include "platform/kernel/memory_status.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/kernel/last_error.h"

namespace {

// "Name:   value kB" lines of a /proc file, in bytes.
std::map<std::string, ULONGLONG> ReadKilobyteTable(const char* path) {
  std::map<std::string, ULONGLONG> table;
  FILE* file = std::fopen(path, "re");
  if (file == nullptr) return table;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    char name[64];
    unsigned long long value = 0;
    // A line counts only when a name and a number are both found, so entries with text values are
    // left out. "MemTotal: 16 kB" is stored as 16384.
    if (std::sscanf(line, "%63[^:]: %llu", name, &value) == 2) table[name] = value * 1024u;
  }
  std::fclose(file);
  return table;
}

HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
constexpr ULONGLONG kUserAddressSpace = 1ull << 47;

}  // namespace

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
  if (status == nullptr || status->dwLength != sizeof(MEMORYSTATUSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto info = ReadKilobyteTable("/proc/meminfo");
  // Looking up a missing name yields 0, so a file that did not open ends here too, and the
  // division below has no zero divisor.
  if (info["MemTotal"] == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  status->ullTotalPhys = info["MemTotal"];
  status->ullAvailPhys = info.count("MemAvailable") ? info["MemAvailable"] : info["MemFree"];
  // Multiplied before dividing, as the integer quotient alone would be 0: 4 GiB available of 16
  // gives 100 - 25 = 75 percent in use.
  status->dwMemoryLoad =
      static_cast<DWORD>(100 - status->ullAvailPhys * 100 / status->ullTotalPhys);
  status->ullTotalPageFile = info["SwapTotal"];
  status->ullAvailPageFile = info["SwapFree"];
  status->ullTotalVirtual = kUserAddressSpace;
  status->ullAvailVirtual = kUserAddressSpace;
  status->ullAvailExtendedVirtual = 0;
  return TRUE;
}

HANDLE GetCurrentProcess() { return kCurrentProcess; }

BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS* counters, DWORD size) {
  if (process != kCurrentProcess || counters == nullptr || size < sizeof *counters) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto status = ReadKilobyteTable("/proc/self/status");
  if (status["VmRSS"] == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::memset(counters, 0, sizeof *counters);
  counters->cb = sizeof *counters;
  counters->WorkingSetSize = status["VmRSS"];
  counters->PeakWorkingSetSize = status["VmHWM"];
  counters->PagefileUsage = status["VmData"];
  counters->PeakPagefileUsage = status["VmPeak"];
  return TRUE;
}
