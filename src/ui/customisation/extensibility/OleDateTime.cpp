/*
 * Converts between calendar fields, OLE day numbers and ISO text, with whole seconds since 1970 as
 * the common middle form. Parsing collects fields, validates them by converting to seconds and
 * back, and then applies the zone offset to the seconds. Formatting goes from the day number
 * through seconds to fields. A value's status travels with it, and an invalid one is turned away
 * before its date is used.
 */
#include "ui/customisation/extensibility/OleDateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/kernel/clock.h"

namespace OXU::Extensibility {

namespace {

constexpr int kSecondsPerDay = 86400;

// Days since 1 January 1970 of a proleptic Gregorian date; months and days out of range roll
// over, which the round trip then reveals.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Month 14 of 2023 becomes February 2024; month 0 becomes December of the year before through
  // the branch below.
  year += (month - 1) / 12;
  month = (month - 1) % 12 + 1;
  if (month <= 0) {
    month += 12;
    --year;
  }
  // Years are counted from March here, which puts the leap day at the end, so January and February
  // belong to the previous year.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // With March as 0, the term (153 * m + 2) / 5 gives the days before a month: 0 for March, 31 for
  // April, 61 for May.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1 January 1970 era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + dayOfEra - 719468;
}

// Undoes DaysFromCivil. The month again counts from March, so values 10 and 11 are January and
// February and add one to the year.
void CivilFromDays(int64_t days, CalendarFields& fields) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  fields.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  fields.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  fields.year = static_cast<int>(yearOfEra + era * 400 + (fields.month <= 2));
}

const int64_t kOleEpochDays = DaysFromCivil(1899, 12, 30);

bool SameFields(const CalendarFields& a, const CalendarFields& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

// Seconds since 1970 of an OLE date, whose days before the epoch count down while their time
// of day still counts up.
bool SecondsFromOle(double date, int64_t& seconds) {
  // Refuses infinities, NaN and huge values before the cast to an integer, which would be
  // undefined for them.
  if (!std::isfinite(date) || std::fabs(date) > 3e6) return false;
  const double whole = std::trunc(date);
  // For -1.25 the day is -1 and the time 0.25, that is 29 December 1899 at 06:00.
  const double fraction = std::fabs(date - whole);
  // Rounding may give a full 86400, which the sum below carries into the next day.
  const int64_t daySeconds = std::llround(fraction * kSecondsPerDay);
  seconds = (static_cast<int64_t>(whole) + kOleEpochDays) * kSecondsPerDay + daySeconds;
  return true;
}

double OleFromSeconds(int64_t seconds) {
  const int64_t days = (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
  const int64_t daySeconds = seconds - days * kSecondsPerDay;
  const int64_t oleDays = days - kOleEpochDays;
  const double fraction = static_cast<double>(daySeconds) / kSecondsPerDay;
  return oleDays >= 0 ? static_cast<double>(oleDays) + fraction
                      : static_cast<double>(oleDays + (daySeconds ? 1 : 0)) - fraction;
}

int64_t SecondsFromFields(const CalendarFields& f) {
  return DaysFromCivil(f.year, f.month, f.day) * kSecondsPerDay +
         int64_t{f.hour} * 3600 + int64_t{f.minute} * 60 + f.second;
}

bool FieldsFromSeconds(int64_t seconds, CalendarFields& fields) {
  // Rounds down for negative values too: -1 gives day -1 and 86399 seconds, 23:59:59 on 31
  // December 1969. Plain division would give day 0 and a negative time.
  const int64_t days = (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
  const int64_t daySeconds = seconds - days * kSecondsPerDay;
  CivilFromDays(days, fields);
  fields.hour = static_cast<int>(daySeconds / 3600);
  fields.minute = static_cast<int>(daySeconds / 60 % 60);
  fields.second = static_cast<int>(daySeconds % 60);
  // The fields are filled in even when the year is out of range and the result is false.
  return fields.year >= 100 && fields.year <= 9999;
}

// Reads exactly `count` digits.
bool ReadDigits(const char16_t*& p, int count, int& out) {
  out = 0;
  for (int i = 0; i < count; ++i) {
    if (p[i] < u'0' || p[i] > u'9') return false;
    out = out * 10 + (p[i] - u'0');
  }
  p += count;
  return true;
}

}  // namespace

OleDateTime OleDateTimeFromFields(const CalendarFields& fields) {
  OleDateTime value;
  if (fields.year < 100 || fields.year > 9999) {
    value.status = OleDateTime::Invalid;
    return value;
  }
  const int64_t seconds = SecondsFromFields(fields);
  CalendarFields back;
  // Impossible fields roll over and come back different: 30 February 2023 returns as 2 March, and
  // hour 25 as hour 1 of the next day.
  if (!FieldsFromSeconds(seconds, back) || !SameFields(back, fields)) {
    value.status = OleDateTime::Invalid;
    return value;
  }
  value.date = OleFromSeconds(seconds);
  return value;
}

bool FieldsFromOleDateTime(const OleDateTime& value, CalendarFields& fields) {
  int64_t seconds = 0;
  if (value.status != OleDateTime::Valid || !SecondsFromOle(value.date, seconds)) return false;
  return FieldsFromSeconds(seconds, fields);
}

OleDateTime LocalToUtc(const OleDateTime& value) {
  CalendarFields local;
  if (!FieldsFromOleDateTime(value, local)) return value;
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // A negative value lets mktime work out whether daylight saving time applies.
  tm.tm_isdst = -1;
  const std::time_t utc = std::mktime(&tm);
  // -1 is mktime's error value but also the last second of 1969 in UTC; with a local year of 1969
  // it is taken as that second.
  if (utc == static_cast<std::time_t>(-1) && tm.tm_year != 69) return value;
  OleDateTime result;
  result.date = OleFromSeconds(static_cast<int64_t>(utc));
  return result;
}

// Takes the local clock and drops its milliseconds before converting.
OleDateTime UtcNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CalendarFields fields{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  return LocalToUtc(OleDateTimeFromFields(fields));
}

bool ParseIsoDateTime(const char16_t* text, OleDateTime& out) {
  if (!text) return false;
  const char16_t* p = text;
  CalendarFields fields;
  int sign = 0, offsetHours = 0, offsetMinutes = 0;
  // The only place that writes the result, so a rejected text leaves the caller's value untouched.
  auto accept = [&]() {
    OleDateTime value = OleDateTimeFromFields(fields);
    if (value.status == OleDateTime::Valid && sign) {
      const double offset = offsetHours / 24.0 + offsetMinutes / 1440.0;
      // The offset is applied to the seconds, so dates before 1900 move the same way.
      int64_t seconds = 0;
      SecondsFromOle(value.date, seconds);
      // A time ahead of UTC moves back: 2024-01-01T01:00:00+02:00 loses 7200 seconds and becomes
      // 2023-12-31T23:00:00.
      seconds -= sign * std::llround(offset * kSecondsPerDay);
      value.date = OleFromSeconds(seconds);
    }
    out = value;
    return true;
  };
  if (!ReadDigits(p, 4, fields.year)) return false;
  if (!*p) return accept();
  // Each field after the year: its separator, then two digits; the text may end after either.
  struct Step {
    char16_t separator;
    int* field;
  } const steps[] = {{u'-', &fields.month}, {u'-', &fields.day}, {u'T', &fields.hour},
                     {u':', &fields.minute}, {u':', &fields.second}};
  // Fields the text does not reach keep their defaults, so "2024-05" means 1 May 2024 at midnight.
  for (const Step& step : steps) {
    if (*p != step.separator) return false;
    ++p;
    if (!*p) return accept();
    if (!ReadDigits(p, 2, *step.field)) return false;
    // A month or day outside these ranges rejects the text, whereas 30 February or hour 25 gets
    // through and is made invalid by accept.
    if (step.field == &fields.month && (fields.month < 1 || fields.month > 12)) return false;
    if (step.field == &fields.day && (fields.day < 1 || fields.day > 31)) return false;
    if (!*p) return accept();
  }
  // Fractions of a second are skipped, not rounded.
  if (*p == u'.') {
    ++p;
    while (*p >= u'0' && *p <= u'9') ++p;
    if (!*p) return accept();
  }
  if (*p == u'Z') return accept();
  if (*p != u'+' && *p != u'-') return false;
  sign = *p == u'+' ? 1 : -1;
  ++p;
  if (!ReadDigits(p, 2, offsetHours) || *p != u':') return false;
  ++p;
  if (!ReadDigits(p, 2, offsetMinutes)) return false;
  return accept();
}

std::u16string FormatIsoDateTime(const OleDateTime& value) {
  if (value.status == OleDateTime::Null) return {};
  CalendarFields f;
  // Also catches a value marked valid whose date lies outside the supported years.
  if (!FieldsFromOleDateTime(value, f)) return u"Invalid DateTime";
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02dZ", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace OXU::Extensibility
