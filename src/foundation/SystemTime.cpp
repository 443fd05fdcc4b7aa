/*
 * Turns the system clock into 32-bit seconds, a whole-hour UTC offset and local time as text.
 * GetUtcOffsetHours splits a single clock reading both ways, so UtcOffsetHours compares one and
 * the same moment.
 */
#include "foundation/SystemTime.h"

#include "platform/crt16/wide_time.h"

namespace OXU::System {

uint32_t GetTime32() { return static_cast<uint32_t>(std::time(nullptr)); }

// Local 31 January 20:00 is UTC 1 February 01:00: day 1 is below 30, so UTC is a day ahead, its
// hour counts as 25, and the result is 20 - 25 = -5.
int UtcOffsetHours(const struct tm& local, const struct tm& utc) {
  int utcHour = utc.tm_hour;
  if (local.tm_mday != utc.tm_mday) {
    // A month boundary shows as a UTC day far below the local one.
    const bool utcNextDay = utc.tm_mday == local.tm_mday + 1 || utc.tm_mday < local.tm_mday - 1;
    utcHour += utcNextDay ? 24 : -24;
  }
  return local.tm_hour - utcHour;
}

int GetUtcOffsetHours() {
  const time_t now = std::time(nullptr);
  struct tm local {};
  struct tm utc {};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  return UtcOffsetHours(local, utc);
}

void FormatLocalTime(int64_t time, char16_t* buffer) {
  constexpr size_t kBufferSize = 256;
  buffer[0] = u'\0';
  const time_t seconds = static_cast<time_t>(time);
  struct tm local {};
  if (localtime_r(&seconds, &local) == nullptr) return;
  // A result of 0 leaves the buffer's content undefined, so it is emptied again.
  if (wcsftime(buffer, kBufferSize, u"%#c", &local) == 0) buffer[0] = u'\0';
}

}  // namespace OXU::System
