// Tick count and calendar time.
#pragma once

#include "platform/wintypes.h"

// Milliseconds since the system started, from the process's tick source; wraps after 49.7 days
// as on Windows.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

namespace kernel {

// The tick source that GetTickCount, message times, timers and double-click and hover timing
// read: the system's monotonic clock, or a virtual clock that moves only when stepped, so that
// tests and scripted hosts see the same times on every run.
void UseVirtualClock();  // starts where the real clock stands now
void UseRealClock();
bool IsClockVirtual();
// Steps the virtual clock forward; the real clock ignores it.
void AdvanceVirtualClock(ULONGLONG milliseconds);

}  // namespace kernel

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);
