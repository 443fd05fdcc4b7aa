/*
 * Reads integers out of UTF-16 text by walking a format and the text side by side. White space and
 * literal characters only move the two positions; a conversion has its width and size prefix
 * parsed, is read by ReadField into a 64-bit value and is written by Store through the next
 * pointer argument. The first mismatch ends the walk, and fields stored before it keep their
 * values.
 */
#include "platform/crt16/wide_scanf.h"

#include <cstdarg>
#include <cstdint>

#include "platform/crt16/wide_ctype.h"

namespace {

enum class Size { Char, Short, Int, Long64 };

// The 99 for a character that is no digit is above every base used, so the single test against the
// base in ReadField also ends the number.
int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return 99;
}

// Reads at most `width` characters of an integer in `base` (0: by its prefix); false when no
// digit was read.
bool ReadField(const char16_t*& p, int width, int base, uint64_t& value) {
  int left = width > 0 ? width : 1 << 30;
  bool negative = false;
  if (left > 0 && (*p == u'-' || *p == u'+')) {
    negative = *p == u'-';
    ++p;
    --left;
  }
  // Base 0 follows the prefix: "0x1F" is read in base 16, "017" in base 8 and "17" in base 10. A
  // lone "0" takes base 8 and still gives 0.
  if (base == 0) base = (*p == u'0') ? ((p[1] == u'x' || p[1] == u'X') ? 16 : 8) : 10;
  if (base == 16 && left >= 2 && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X')) {
    p += 2;
    left -= 2;
  }
  bool any = false;
  value = 0;
  while (left > 0 && DigitValue(*p) < base) {
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(*p));
    ++p;
    --left;
    any = true;
  }
  // Negation wraps modulo 2^64, and Store keeps the low bits, so "-5" arrives as -5 in a signed
  // target of any size.
  if (negative) value = 0 - value;
  return any;
}

// The list is taken by reference so that the caller's position moves on with each stored field.
// The pointer type sets how many bytes are written, so the size prefix must match the caller's
// variable.
void Store(va_list& args, Size size, uint64_t value) {
  switch (size) {
    case Size::Char: *va_arg(args, uint8_t*) = static_cast<uint8_t>(value); break;
    case Size::Short: *va_arg(args, uint16_t*) = static_cast<uint16_t>(value); break;
    case Size::Int: *va_arg(args, uint32_t*) = static_cast<uint32_t>(value); break;
    case Size::Long64: *va_arg(args, uint64_t*) = value; break;
  }
}

}  // namespace

int swscanf_s(const char16_t* text, const char16_t* format, ...) {
  if (!text || !format) return -1;
  va_list args;
  va_start(args, format);
  const char16_t* p = text;
  int assigned = 0;
  bool converted = false;
  for (const char16_t* f = format; *f;) {
    if (iswspace(*f)) {
      while (iswspace(*f)) ++f;
      while (iswspace(*p)) ++p;
      continue;
    }
    if (*f != u'%' || f[1] == u'%') {
      if (*f == u'%') ++f;
      if (*p != *f) break;
      ++p;
      ++f;
      continue;
    }
    ++f;
    int width = 0;
    while (*f >= u'0' && *f <= u'9') width = width * 10 + (*f++ - u'0');
    Size size = Size::Int;
    if (f[0] == u'h' && f[1] == u'h') {
      size = Size::Char;
      f += 2;
    } else if (f[0] == u'h') {
      size = Size::Short;
      ++f;
    } else if (f[0] == u'l' && f[1] == u'l') {
      size = Size::Long64;
      f += 2;
    } else if (f[0] == u'I' && f[1] == u'6' && f[2] == u'4') {
      size = Size::Long64;
      f += 3;
    } else if (f[0] == u'l') {
      ++f;  // the runtime's long is 32 bits
    }
    int base;
    switch (*f++) {
      case u'd':
      case u'u': base = 10; break;
      case u'i': base = 0; break;
      case u'x':
      case u'X': base = 16; break;
      case u'o': base = 8; break;
      default: va_end(args); return assigned;  // conversions this runtime does not read
    }
    while (iswspace(*p)) ++p;
    if (!*p) break;
    // Set once there is text to convert, even if it proves to be no number: "x" under "%d" returns
    // 0, while blank text leaves the loop just above and returns -1.
    converted = true;
    uint64_t value = 0;
    if (!ReadField(p, width, base, value)) break;
    Store(args, size, value);
    ++assigned;
  }
  va_end(args);
  return (!converted && assigned == 0 && !*p) ? -1 : assigned;
}
