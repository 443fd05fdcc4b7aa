#include "foundation/DateTimeIso8601.h"

#include <ctime>

namespace OXU::System {

namespace {

// The runtime's 64-bit time functions cover 1970-01-01 to 3000-12-31 23:59:59 UTC.
constexpr int64_t kLatestTime = 32535215999;

class Reader {
 public:
  explicit Reader(const char16_t* text) : m_at(text) {}
  bool AtEnd() const { return *m_at == 0; }
  bool Take(char16_t c) {
    if (*m_at != c) return false;
    ++m_at;
    return true;
  }
  bool Digits(int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++m_at) {
      if (*m_at < u'0' || *m_at > u'9') return false;
      value = value * 10 + (*m_at - u'0');
    }
    return true;
  }
  void SkipDigits() {
    while (*m_at >= u'0' && *m_at <= u'9') ++m_at;
  }

 private:
  const char16_t* m_at;
};

struct Fields {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int offsetMinutes = 0;  // to subtract from the given time to reach UTC
};

// Each step is optional but only in order; the text may end after any complete field.
bool ReadFields(const char16_t* text, Fields& f) {
  Reader in(text);
  if (!in.Digits(4, f.year)) return false;
  if (in.AtEnd()) return true;
  if (!in.Take(u'-') || !in.Digits(2, f.month) || f.month < 1 || f.month > 12) return false;
  if (in.AtEnd()) return true;
  if (!in.Take(u'-') || !in.Digits(2, f.day) || f.day < 1 || f.day > 31) return false;
  if (in.AtEnd()) return true;
  if (!in.Take(u'T') || !in.Digits(2, f.hour)) return false;
  if (in.AtEnd()) return true;
  if (!in.Take(u':') || !in.Digits(2, f.minute)) return false;
  if (in.AtEnd()) return true;
  if (!in.Take(u':') || !in.Digits(2, f.second)) return false;
  if (in.AtEnd() || in.Take(u'Z')) return in.AtEnd();
  if (in.Take(u'.')) {
    in.SkipDigits();
    if (in.AtEnd() || in.Take(u'Z')) return in.AtEnd();
  }
  const bool ahead = in.Take(u'+');
  if (!ahead && !in.Take(u'-')) return false;
  int hours = 0, minutes = 0;
  if (!in.Digits(2, hours) || !in.Take(u':') || !in.Digits(2, minutes) || !in.AtEnd())
    return false;
  f.offsetMinutes = (ahead ? 1 : -1) * (hours * 60 + minutes);
  return true;
}

}  // namespace

bool DateTimeIso8601::Parse(const char16_t* text, SYSTEMTIME& out) {
  Fields f;
  if (!text || !ReadFields(text, f)) return false;
  std::tm given{};
  given.tm_year = f.year - 1900;
  given.tm_mon = f.month - 1;
  given.tm_mday = f.day;
  given.tm_hour = f.hour;
  given.tm_min = f.minute;
  given.tm_sec = f.second;
  const int64_t asUtc = timegm(&given);
  if (asUtc < 0 || asUtc > kLatestTime) return false;
  const std::time_t utc = static_cast<std::time_t>(asUtc - int64_t{f.offsetMinutes} * 60);
  if (utc < 0 || utc > kLatestTime) return false;
  std::tm broken{};
  if (!gmtime_r(&utc, &broken)) return false;
  out.wYear = static_cast<WORD>(broken.tm_year + 1900);
  out.wMonth = static_cast<WORD>(broken.tm_mon + 1);
  out.wDay = static_cast<WORD>(broken.tm_mday);
  out.wHour = static_cast<WORD>(broken.tm_hour);
  out.wMinute = static_cast<WORD>(broken.tm_min);
  out.wSecond = static_cast<WORD>(broken.tm_sec);
  out.wMilliseconds = 0;
  return true;
}

DLString DateTimeIso8601::Format(const SYSTEMTIME& time) {
  DLString text;
  text.Format(u"%4d-%02d-%02dT%02d:%02d:%02dZ", time.wYear, time.wMonth, time.wDay, time.wHour,
              time.wMinute, time.wSecond);
  return text;
}

}  // namespace OXU::System
