/*
 * Reads numbers from UTF-16 text. The integer functions share one scan that yields sign, magnitude
 * and end position; a template then fits these to the target type and sets errno on overflow. Real
 * numbers are copied into a narrow string with '.' as the point and left to strtod_l. errno is not
 * cleared here, so callers that test it must reset it first.
 */
#include "platform/crt16/wide_numbers.h"

#include <unicode/uchar.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/crt16/runtime_locale.h"
#include "platform/crt16/wide_ctype.h"

namespace {

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  if (c > 0x7F && u_isdigit(c)) return u_charDigitValue(c);  // digits of other scripts
  return -1;
}

// Reads an integer as the runtime's readers do; the magnitude saturates at `limit` (the largest
// magnitude of the target type for the sign read) and sets `overflow`.
struct IntegerText {
  bool negative = false;
  bool overflow = false;
  uint64_t magnitude = 0;
  const char16_t* end = nullptr;
};

IntegerText ReadInteger(const char16_t* s, int base) {
  IntegerText r;
  // Stays at the start when no digits follow, so blanks or a lone sign are not consumed.
  r.end = s;
  if (!s || base < 0 || base == 1 || base > 36) return r;
  const char16_t* p = s;
  while (iswspace(*p)) ++p;
  if (*p == u'-' || *p == u'+') r.negative = (*p++ == u'-');
  // The prefix counts only with a hex digit after it: "0x1F" gives 31, but "0xg" reads as 0 and
  // ends at the x.
  if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') &&
      DigitValue(p[2]) >= 0 && DigitValue(p[2]) < 16) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = (p[0] == u'0') ? 8 : 10;
  }
  bool any = false;
  for (;; ++p) {
    int d = DigitValue(*p);
    if (d < 0 || d >= base) break;
    any = true;
    // Tested before multiplying, as the product itself could wrap. Later digits are still
    // consumed, so the end lies behind the whole number; the magnitude means nothing once overflow
    // is set.
    if (r.magnitude > (UINT64_MAX - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) {
      r.overflow = true;
    } else {
      r.magnitude = r.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
  }
  if (any) r.end = p;
  return r;
}

template <typename T>
T SignedResult(const IntegerText& r) {
  using Limits = std::numeric_limits<T>;
  // Two's complement reaches one further below zero: for a 32-bit int, -2147483648 fits, while
  // 2147483648 sets ERANGE and gives 2147483647.
  uint64_t maxMagnitude = r.negative ? static_cast<uint64_t>(Limits::max()) + 1
                                     : static_cast<uint64_t>(Limits::max());
  if (r.overflow || r.magnitude > maxMagnitude) {
    errno = ERANGE;
    return r.negative ? Limits::min() : Limits::max();
  }
  if (r.negative) return static_cast<T>(0 - r.magnitude);
  return static_cast<T>(r.magnitude);
}

template <typename T>
T UnsignedResult(const IntegerText& r) {
  if (r.overflow || r.magnitude > std::numeric_limits<T>::max()) {
    errno = ERANGE;
    return std::numeric_limits<T>::max();
  }
  T v = static_cast<T>(r.magnitude);
  // A minus sign wraps around rather than failing: "-1" gives the largest value of T and leaves
  // errno alone.
  return r.negative ? static_cast<T>(0 - v) : v;
}

void SetEnd(char16_t** end, const char16_t* p) {
  if (end) *end = const_cast<char16_t*>(p);
}

// Compares a prefix only; the word must be lower-case ASCII. The text's terminator is a mismatch,
// so reading stops there.
bool MatchNoCase(const char16_t* p, const char* word) {
  for (; *word; ++p, ++word) {
    if (towlower(*p) != static_cast<char16_t>(*word)) return false;
  }
  return true;
}

locale_t ClassicLocale() {
  static locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return classic;
}

}  // namespace

LONG wcstol(const char16_t* s, char16_t** end, int base) {
  IntegerText r = ReadInteger(s, base);
  SetEnd(end, r.end);
  return SignedResult<LONG>(r);
}

ULONG wcstoul(const char16_t* s, char16_t** end, int base) {
  IntegerText r = ReadInteger(s, base);
  SetEnd(end, r.end);
  return UnsignedResult<ULONG>(r);
}

int64_t _wcstoi64(const char16_t* s, char16_t** end, int base) {
  IntegerText r = ReadInteger(s, base);
  SetEnd(end, r.end);
  return SignedResult<int64_t>(r);
}

uint64_t _wcstoui64(const char16_t* s, char16_t** end, int base) {
  IntegerText r = ReadInteger(s, base);
  SetEnd(end, r.end);
  return UnsignedResult<uint64_t>(r);
}

int _wtoi(const char16_t* s) { return SignedResult<int>(ReadInteger(s, 10)); }
LONG _wtol(const char16_t* s) { return SignedResult<LONG>(ReadInteger(s, 10)); }
int64_t _wtoi64(const char16_t* s) { return SignedResult<int64_t>(ReadInteger(s, 10)); }

double wcstod(const char16_t* s, char16_t** end) {
  SetEnd(end, s);
  if (!s) return 0.0;
  const char16_t* p = s;
  while (iswspace(*p)) ++p;
  std::string text;
  if (*p == u'-' || *p == u'+') text += static_cast<char>(*p++);
  if (MatchNoCase(p, "inf") || MatchNoCase(p, "nan")) {
    size_t n = MatchNoCase(p, "infinity") ? 8 : 3;
    double v = (towlower(*p) == u'i') ? HUGE_VAL : std::nan("");
    SetEnd(end, p + n);
    return text == "-" ? -v : v;
  }
  // Digits, the locale's decimal point, digits, then an exponent only when it has digits.
  const char16_t point = crt16::DecimalPoint();
  // Counted on both sides of the point, so "5." and ".5" are numbers while a lone point is not.
  size_t digits = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p, ++digits) text += static_cast<char>(*p);
  if (*p == point) {
    text += '.';
    for (++p; *p >= u'0' && *p <= u'9'; ++p, ++digits) text += static_cast<char>(*p);
  }
  if (digits == 0) return 0.0;
  if (*p == u'e' || *p == u'E') {
    const char16_t* q = p + 1;
    // Collected apart so that an exponent without digits can be dropped: "2e+" gives 2 and ends at
    // the e.
    std::string exponent = "e";
    if (*q == u'-' || *q == u'+') exponent += static_cast<char>(*q++);
    if (*q >= u'0' && *q <= u'9') {
      for (; *q >= u'0' && *q <= u'9'; ++q) exponent += static_cast<char>(*q);
      text += exponent;
      p = q;
    }
  }
  SetEnd(end, p);
  // The text holds '.' whatever the locale, so it must be parsed in the C locale; "1,5" under a
  // decimal comma arrives here as "1.5".
  return strtod_l(text.c_str(), nullptr, ClassicLocale());
}

double _wtof(const char16_t* s) { return wcstod(s, nullptr); }
