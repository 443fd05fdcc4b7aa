// The current time as the system uses it: 32-bit seconds, the whole-hour offset of local time,
// and local time as text.
#pragma once

#include <cstdint>
#include <ctime>

namespace OXU::System {

// The low 32 bits of the current time in seconds since 1970.
uint32_t GetTime32();
// Local hour minus UTC hour now (minutes of the offset dropped).
int GetUtcOffsetHours();
// The rule behind GetUtcOffsetHours for one moment given as local and UTC time: when the dates
// differ, the UTC hour counts 24 more (UTC is a day ahead) or 24 less (a day behind).
int UtcOffsetHours(const struct tm& local, const struct tm& utc);
// The local time in the long date-and-time form of the current locale, in a buffer of 256
// characters.
void FormatLocalTime(int64_t time, char16_t* buffer);

}  // namespace OXU::System
