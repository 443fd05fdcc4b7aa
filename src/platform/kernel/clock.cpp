/*
 * Answers tick queries from the monotonic clock or from a stepped counter, as virtualClock says at
 * each call. Calendar time is read from CLOCK_REALTIME and ignores that switch.
 */
#include "platform/kernel/clock.h"

#include <time.h>

#include <atomic>

namespace {

std::atomic<bool> virtualClock{false};
std::atomic<ULONGLONG> virtualNow{0};

ULONGLONG RealTicks() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 5 s and 250,000,000 ns give 5250; parts of a millisecond are cut off.
  return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

void FillSystemTime(SYSTEMTIME* out, bool local) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  if (local) {
    localtime_r(&now.tv_sec, &parts);
  } else {
    gmtime_r(&now.tv_sec, &parts);
  }
  out->wYear = static_cast<WORD>(parts.tm_year + 1900);
  out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out->wDay = static_cast<WORD>(parts.tm_mday);
  out->wHour = static_cast<WORD>(parts.tm_hour);
  out->wMinute = static_cast<WORD>(parts.tm_min);
  out->wSecond = static_cast<WORD>(parts.tm_sec);
  out->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

}  // namespace

ULONGLONG GetTickCount64() { return virtualClock ? virtualNow.load() : RealTicks(); }

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void GetLocalTime(SYSTEMTIME* time) { FillSystemTime(time, true); }
void GetSystemTime(SYSTEMTIME* time) { FillSystemTime(time, false); }

void kernel::UseVirtualClock() {
  // A repeated call keeps the time stepped so far. The start value is stored before the flag, so a
  // thread that sees the flag set does not read a stale counter.
  if (!virtualClock) virtualNow = RealTicks();
  virtualClock = true;
}

void kernel::UseRealClock() { virtualClock = false; }

bool kernel::IsClockVirtual() { return virtualClock; }

void kernel::AdvanceVirtualClock(ULONGLONG milliseconds) {
  if (virtualClock) virtualNow += milliseconds;
}
