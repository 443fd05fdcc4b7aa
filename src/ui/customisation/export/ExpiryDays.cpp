/*
 * Turns a day into the second at which it ends, by filling in a local calendar time and letting
 * mktime convert it.
 */
#include "ui/customisation/export/ExpiryDays.h"

#include <ctime>

namespace OXU::ExpiryDays {

int64_t ToExpirationTime(int days) {
  if (days < 1) days = 1;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = 23;
  local.tm_min = 59;
  local.tm_sec = 59;
  local.tm_isdst = 0;
  return static_cast<int64_t>(std::mktime(&local)) + static_cast<int64_t>(days) * 86400;
}

int64_t ToExpirationTime(int year, int month, int day) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0: 15 March 2024 goes in as 124, 2 and 15.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 23;
  local.tm_min = 59;
  local.tm_sec = 59;
  local.tm_isdst = 0;
  return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace OXU::ExpiryDays
