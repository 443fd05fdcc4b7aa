#include "pdfengine/gco/rt_printf.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pdfengine {

namespace {

constexpr int kMaxRealPrecision = 16;

// Characters go to the buffer while they fit; the length counts them all.
class Output {
 public:
  Output(char* buffer, int size) : fBuffer(buffer), fSize(buffer ? size : 0) {}
  void Put(char c) {
    if (fLength < fSize) fBuffer[fLength] = c;
    ++fLength;
  }
  void Put(const char* text, int n) {
    for (int i = 0; i < n; ++i) Put(text[i]);
  }
  void Pad(char c, int n) {
    for (int i = 0; i < n; ++i) Put(c);
  }
  int Finish() {
    if (fSize > 0) fBuffer[fLength < fSize ? fLength : fSize - 1] = 0;
    return fLength;
  }
  int Length() const { return fLength; }

 private:
  char* fBuffer;
  int fSize;
  int fLength = 0;
};

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool zero = false;
  int width = 0;
  int precision = -1;
  int length = 0;  // 'h', 'l', 'L' or 'q' for "ll"
};

// Sign, padding and digits as integers and reals share them. `counted` is the size the padding is
// computed with (reals count their decimal point even when they print none).
void Emit(Output& out, const Spec& spec, char sign, const char* body, int bodyLength, int counted) {
  int total = counted + (sign ? 1 : 0);
  int pad = spec.width > total ? spec.width - total : 0;
  if (!spec.left && !spec.zero) out.Pad(' ', pad);
  if (sign) out.Put(sign);
  if (!spec.left && spec.zero) out.Pad('0', pad);
  out.Put(body, bodyLength);
  if (spec.left) out.Pad(' ', pad);
}

char SignOf(bool negative, const Spec& spec) {
  if (negative) return '-';
  if (spec.plus) return '+';
  if (spec.space) return ' ';
  return 0;
}

void FormatInteger(Output& out, const Spec& spec, uint64_t magnitude, bool negative, int base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char reversed[64];
  int n = 0;
  do {
    reversed[n++] = digits[magnitude % base];
    magnitude /= base;
  } while (magnitude);
  char body[128];
  int length = 0;
  int precision = spec.precision > 64 ? 64 : spec.precision;
  for (int i = n; i < precision; ++i) body[length++] = '0';
  while (n) body[length++] = reversed[--n];
  Emit(out, spec, SignOf(negative, spec), body, length, length);
}

void FormatReal(Output& out, const Spec& spec, double value) {
  int precision = spec.precision < 0 ? 6 : (spec.precision > kMaxRealPrecision ? kMaxRealPrecision : spec.precision);
  bool negative = value < 0;
  double magnitude = std::fabs(value);
  char body[400];
  if (!std::isfinite(magnitude)) {
    const char* word = std::isnan(magnitude) ? "nan" : "inf";
    Emit(out, spec, SignOf(negative, spec), word, 3, 3);
    return;
  }
  double whole = std::floor(magnitude);
  double scale = std::pow(10.0, precision);
  double fraction = std::floor((magnitude - whole) * scale + 0.5);
  if (fraction >= scale) {
    whole += 1;
    fraction -= scale;
  }
  // The integer part's exact digits: at most 309 for any finite double.
  auto [end, error] = std::to_chars(body, body + 320, whole, std::chars_format::fixed, 0);
  int length = error == std::errc() ? static_cast<int>(end - body) : 0;
  int counted = length + 1 + precision;
  if (precision > 0) {
    body[length++] = '.';
    uint64_t digits = static_cast<uint64_t>(fraction);
    for (int i = precision - 1; i >= 0; --i) {
      body[length + i] = static_cast<char>('0' + digits % 10);
      digits /= 10;
    }
    length += precision;
  }
  Emit(out, spec, SignOf(negative, spec), body, length, counted);
}

void FormatText(Output& out, const Spec& spec, const char* text) {
  int limit;
  if (!text) {
    text = "<NULL>";
    limit = spec.width > spec.precision ? spec.width : spec.precision;
    if (limit < 0) limit = 0;
  } else {
    limit = spec.precision;
  }
  int length = 0;
  while (text[length] && (limit < 0 || length < limit)) ++length;
  Spec plain = spec;
  plain.zero = false;
  Emit(out, plain, 0, text, length, length);
}

int ReadNumber(const char*& p) {
  int value = 0;
  while (*p >= '0' && *p <= '9') {
    if (value < 100000) value = value * 10 + (*p - '0');
    ++p;
  }
  return value;
}

}  // namespace

int rt_vsnprintf(char* buffer, int size, const char* format, va_list args) {
  Output out(buffer, size);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out.Put(*p);
      continue;
    }
    ++p;
    Spec spec;
    for (;; ++p) {
      if (*p == '-') spec.left = true;
      else if (*p == '+') spec.plus = true;
      else if (*p == ' ') spec.space = true;
      else if (*p == '0') spec.zero = true;
      else if (*p != '#') break;
    }
    if (*p == '*') {
      spec.width = va_arg(args, int);
      if (spec.width < 0) {
        spec.left = true;
        spec.width = -spec.width;
      }
      ++p;
    } else {
      spec.width = ReadNumber(p);
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        spec.precision = va_arg(args, int);
        ++p;
      } else {
        spec.precision = ReadNumber(p);
      }
    }
    if (spec.left) spec.zero = false;
    if (*p == 'h' || *p == 'L') {
      spec.length = *p++;
    } else if (*p == 'l') {
      spec.length = 'l';
      if (*++p == 'l') {
        spec.length = 'q';
        ++p;
      }
    }
    switch (*p) {
      case 'd':
      case 'i': {
        int64_t value = spec.length == 'q'   ? va_arg(args, long long)
                        : spec.length == 'l' ? va_arg(args, long)
                                             : va_arg(args, int);
        if (spec.length == 'h') value = static_cast<short>(value);
        uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        FormatInteger(out, spec, magnitude, value < 0, 10, false);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        uint64_t value = spec.length == 'q'   ? va_arg(args, unsigned long long)
                         : spec.length == 'l' ? va_arg(args, unsigned long)
                                              : va_arg(args, unsigned);
        if (spec.length == 'h') value = static_cast<unsigned short>(value);
        int base = *p == 'u' ? 10 : (*p == 'o' ? 8 : 16);
        Spec unsignedSpec = spec;
        unsignedSpec.plus = unsignedSpec.space = false;
        FormatInteger(out, unsignedSpec, value, false, base, *p == 'X');
        break;
      }
      case 'p': {
        auto value = reinterpret_cast<intptr_t>(va_arg(args, void*));
        uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        FormatInteger(out, spec, magnitude, value < 0, 16, false);
        break;
      }
      case 'c':
        out.Put(static_cast<char>(va_arg(args, int)));
        break;
      case 's':
        FormatText(out, spec, va_arg(args, const char*));
        break;
      case 'f':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        FormatReal(out, spec, va_arg(args, double));
        break;
      case 'n':
        if (spec.length == 'h') {
          *va_arg(args, short*) = static_cast<short>(out.Length());
        } else if (spec.length == 'q') {
          *va_arg(args, long long*) = out.Length();
        } else if (spec.length == 'l') {
          *va_arg(args, long*) = out.Length();
        } else {
          *va_arg(args, int*) = out.Length();
        }
        break;
      case '%':
        out.Put('%');
        break;
      case 'w':
        if (p[1]) ++p;
        break;
      case 0:
        --p;  // a "%" at the very end prints nothing
        break;
      default:
        break;
    }
  }
  return out.Finish();
}

int rt_snprintf(char* buffer, int size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = rt_vsnprintf(buffer, size, format, args);
  va_end(args);
  return length;
}

void rt_ftoa(int decimals, char* out, double value, int size) {
  if (!(std::fabs(value) <= 999999999.0)) {
    rt_snprintf(out, size, "%g", value);
    return;
  }
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxRealPrecision) decimals = kMaxRealPrecision;
  char text[64];
  int length = 0;
  if (value < 0) {
    text[length++] = '-';
    value = -value;
  }
  double scale = std::pow(10.0, decimals);
  value += 0.5 / scale;
  long whole = static_cast<long>(value);
  length += rt_snprintf(text + length, static_cast<int>(sizeof text) - length, "%ld", whole);
  auto fraction = static_cast<uint64_t>((value - static_cast<double>(whole)) * scale);
  if (fraction > 0) {
    char digits[kMaxRealPrecision + 1];
    for (int i = decimals - 1; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    int kept = decimals;
    while (kept > 0 && digits[kept - 1] == '0') --kept;
    text[length++] = '.';
    std::memcpy(text + length, digits, kept);
    length += kept;
  }
  text[length] = 0;
  rt_snprintf(out, size, "%s", text);
}

}  // namespace pdfengine
