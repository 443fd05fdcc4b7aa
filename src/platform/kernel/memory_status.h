// Physical memory of the machine and the working set of a process, from /proc.
#pragma once

#include "platform/wintypes.h"

struct MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  ULONGLONG ullTotalPhys;
  ULONGLONG ullAvailPhys;
  ULONGLONG ullTotalPageFile;
  ULONGLONG ullAvailPageFile;
  ULONGLONG ullTotalVirtual;
  ULONGLONG ullAvailVirtual;
  ULONGLONG ullAvailExtendedVirtual;
};

// The caller sets dwLength to sizeof(MEMORYSTATUSEX). Physical memory comes from MemTotal and
// MemAvailable, the page file from SwapTotal and SwapFree; virtual address space is the
// 47-bit user space of x86-64.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

struct PROCESS_MEMORY_COUNTERS {
  DWORD cb;
  DWORD PageFaultCount;
  SIZE_T PeakWorkingSetSize;
  SIZE_T WorkingSetSize;
  SIZE_T QuotaPeakPagedPoolUsage;
  SIZE_T QuotaPagedPoolUsage;
  SIZE_T QuotaPeakNonPagedPoolUsage;
  SIZE_T QuotaNonPagedPoolUsage;
  SIZE_T PagefileUsage;
  SIZE_T PeakPagefileUsage;
};

// The pseudo handle of the calling process, for GetProcessMemoryInfo.
HANDLE GetCurrentProcess();
// The working set is the resident set (VmRSS, peak VmHWM), the page-file use the private
// data (VmData). Only the current process can be asked.
BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS* counters, DWORD size);
