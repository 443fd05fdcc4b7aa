// Expiry moments counted in days: the end (23:59:59 local time) of the day `days` after today.
#pragma once

#include <cstdint>

namespace OXU::ExpiryDays {

// Seconds since 1970-01-01 00:00 UTC; a count below 1 counts as 1.
int64_t ToExpirationTime(int days);
// The end (23:59:59 local time, daylight saving not in effect) of a calendar day.
int64_t ToExpirationTime(int year, int month, int day);

}  // namespace OXU::ExpiryDays
