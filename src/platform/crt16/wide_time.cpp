/*
 * Converts time values to local calendar time and formats times and error messages as UTF-16. The
 * formatter takes its format apart itself and sends one conversion at a time through Convert,
 * which composes the forms that differ from the C library and leaves the rest to strftime. Output
 * is gathered in full before the size check, so the caller's buffer gets the whole text or an
 * empty one; error messages are cut to fit instead.
 */
#include "platform/crt16/wide_time.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr int64_t kLastTime = INT64_C(32535215999);  // 3000-12-31 23:59:59 UTC

std::string Strftime(const char* format, const struct tm* time) {
  char out[256];
  size_t n = std::strftime(out, sizeof out, format, time);
  return std::string(out, n);
}

// One conversion, with the '#' flag when alternate is set.
std::string Convert(char c, bool alternate, const struct tm* time) {
  switch (c) {
    case 'c':
      return alternate ? Convert('x', true, time) + " " + Strftime("%H:%M:%S", time)
                       : Strftime("%m/%d/%y %H:%M:%S", time);
    case 'x':
      // The day goes through to_string because %d would pad it: the 5th prints as "5", not "05".
      return alternate ? Strftime("%A, %B ", time) + std::to_string(time->tm_mday) +
                             Strftime(", %Y", time)
                       : Strftime("%m/%d/%y", time);
    case 'X': return Strftime("%H:%M:%S", time);
    default: break;
  }
  const char format[] = {'%', c, 0};
  std::string text = Strftime(format, time);
  if (alternate && std::strchr("dHIjmMSUwWy", c)) {
    size_t zeros = 0;
    while (zeros + 1 < text.size() && text[zeros] == '0') ++zeros;
    text.erase(0, zeros);
  }
  return text;
}

}  // namespace

errno_t _localtime64_s(struct tm* result, const int64_t* time) {
  if (!result) return EINVAL;
  if (!time || *time < 0 || *time > kLastTime) {
    // Filling with 0xFF bytes sets every int field to -1.
    std::memset(result, 0xFF, sizeof *result);  // the runtime marks the result unusable
    return EINVAL;
  }
  time_t t = static_cast<time_t>(*time);
  if (!localtime_r(&t, result)) return EINVAL;
  return 0;
}

size_t wcsftime(char16_t* buffer, size_t size, const char16_t* format, const struct tm* time) {
  if (!buffer || size == 0 || !format || !time) return 0;
  std::u16string out;
  for (const char16_t* f = format; *f; ++f) {
    // A '%' that ends the format is copied as it is.
    if (*f != u'%' || !f[1]) {
      out += *f;
      continue;
    }
    ++f;
    bool alternate = *f == u'#';
    if (alternate && !*++f) break;
    if (*f == u'%') {
      out += u'%';
      continue;
    }
    if (*f > 0x7F) continue;
    std::string text = Convert(static_cast<char>(*f), alternate, time);
    out.append(text.begin(), text.end());
  }
  // The terminator needs a place: the 8 characters of "%X" take a size of 9.
  if (out.size() + 1 > size) {
    buffer[0] = 0;
    return 0;
  }
  out.copy(buffer, out.size());
  buffer[out.size()] = 0;
  return out.size();
}

errno_t _wcserror_s(char16_t* buffer, size_t size, int error) {
  if (!buffer || size == 0) return EINVAL;
  char text[256];
  // This form of strerror_r returns the message and may not use text at all, so only the returned
  // pointer is read.
  const char* message = strerror_r(error, text, sizeof text);
  size_t n = 0;
  // The unsigned cast keeps bytes from 0x80 up from being sign-extended into units such as 0xFFE9.
  for (; message[n] && n + 1 < size; ++n) buffer[n] = static_cast<unsigned char>(message[n]);
  buffer[n] = 0;
  return 0;
}
