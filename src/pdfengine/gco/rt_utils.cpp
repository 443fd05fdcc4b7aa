/*
 * Works on raw character buffers: it counts, cuts, searches, parses, compares and joins narrow and
 * 16-bit text, and keeps no state between calls. The integer readers rest on ReadInteger, which
 * parses into 64 bits so that its callers can check their own range, and the duplicating functions
 * rest on CopyWithZeros. The appending functions first measure what the destination holds, then
 * copy what fits and terminate it. Broken preconditions go to rt_Check, while unreadable numbers
 * and failed searches show in the return value.
 */
#include "pdfengine/gco/rt_utils.h"

#include <charconv>
#include <cstring>

#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

namespace {

constexpr int32_t kWideStringMax = 0x0FFFFFFF;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

const char* SkipBlanks(const char* text) {
  while (*text && IsBlank(*text)) ++text;
  return text;
}

// Text after the digits is ignored, so "12ab" in base 10 gives 12. On failure out stays untouched.
template <class T>
bool ReadInteger(const char* text, T* out, int base) {
  const char* p = SkipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  // from_chars accepts a minus by itself, so a second sign must be refused here, or "--5" and
  // "0x-5" would be read.
  if (*p == '+' || *p == '-') return false;
  int64_t value = 0;
  auto [end, error] = std::from_chars(p, p + std::strlen(p), value, base);
  if (error != std::errc() || end == p) return false;
  // The digits were read without a sign, so value is 0 or more and negating it cannot overflow.
  if (negative) value = -value;
  *out = static_cast<T>(value);
  return true;
}

char* CopyWithZeros(const void* source, int64_t bytes) {
  // Rounds to an even size with at least two spare bytes: 3 bytes give 6, and 4 bytes also give 6.
  // Nothing below writes the terminator, so it depends on rt_clalloc returning zeroed memory.
  int64_t size = (bytes + 2 + 1) & ~int64_t{1};
  rt_Check(size <= INT32_MAX, "rt_allocX: count overflow");
  char* copy = static_cast<char*>(rt_clalloc(static_cast<int32_t>(size)));
  std::memcpy(copy, source, static_cast<size_t>(bytes));
  return copy;
}

}  // namespace

int rt_strcount(const char* text, char c) {
  rt_Check(text != nullptr, "assert: buf");
  int count = 0;
  for (; *text; ++text) count += *text == c;
  return count;
}

char* rt_skipspace(char* text) {
  rt_Check(text != nullptr, "assert: p");
  for (; *text; ++text) {
    if (!IsBlank(*text)) return text;
  }
  return nullptr;
}

char* rt_skiptospace(char* text) {
  rt_Check(text != nullptr, "assert: s");
  for (; *text; ++text) {
    if (IsBlank(*text)) return text;
  }
  return nullptr;
}

// The result may lie past the start of text, so a heap buffer must still be freed through the
// original pointer.
char* rt_strtrim(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && IsBlank(text[length - 1])) text[--length] = 0;
  while (*text && IsBlank(*text)) ++text;
  return text;
}

// The last word is terminated even when maximum is reached, and the text behind it stays uncut: "a
// bc d" with maximum 2 gives "a" and "bc".
int rt_strsplit(char* text, char** words, int maximum) {
  int count = 0;
  char* p = text;
  while (count < maximum) {
    while (*p && IsBlank(*p)) ++p;
    if (!*p) break;
    words[count++] = p;
    while (*p && !IsBlank(*p)) ++p;
    if (!*p) break;
    *p++ = 0;
  }
  return count;
}

const uint8_t* rt_memfind(const uint8_t* bytes, int32_t length, const char* text) {
  rt_Check(length >= 0, "SIZE_TOO_BIG");
  size_t n = std::strlen(text);
  // Without this test the end of the run minus n would lie before its start. An empty text passes
  // and matches at once.
  if (n > static_cast<size_t>(length)) return nullptr;
  for (const uint8_t* at = bytes; at + n <= bytes + length; ++at) {
    if (std::memcmp(at, text, n) == 0) return at;
  }
  return nullptr;
}

const uint8_t* rt_memrfind(const uint8_t* bytes, int32_t length, const char* text) {
  rt_Check(length >= 0, "SIZE_TOO_BIG");
  size_t n = std::strlen(text);
  if (n > static_cast<size_t>(length)) return nullptr;
  // Starts at the last position where n bytes still fit. The start is tested before stepping back,
  // so at never moves in front of bytes.
  for (const uint8_t* at = bytes + length - n;; --at) {
    if (std::memcmp(at, text, n) == 0) return at;
    if (at == bytes) return nullptr;
  }
}

char* rt_strlwr(char* text) {
  rt_Check(text != nullptr, "assert: s");
  for (char* p = text; *p; ++p) {
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p + 32);
  }
  return text;
}

int rt_strdelchars(char* text, const char* characters) {
  char* to = text;
  int removed = 0;
  // The write position never overtakes from, so the text can be compacted in place. The loop stops
  // before the terminator, which strchr would find in any set.
  for (char* from = text; *from; ++from) {
    if (std::strchr(characters, *from)) {
      ++removed;
    } else {
      *to++ = *from;
    }
  }
  *to = 0;
  return removed;
}

bool rt_scanint(const char* text, int32_t* out) {
  int64_t value;
  // The range is tested in 64 bits before narrowing, so 2147483648 is refused rather than wrapped.
  if (!ReadInteger(text, &value, 10) || value < INT32_MIN || value > INT32_MAX) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

bool rt_scandouble(const char* text, double* out) {
  const char* p = SkipBlanks(text);
  // from_chars takes no leading plus, so it is skipped, except before a minus: "+-5" then fails at
  // the plus.
  if (*p == '+' && p[1] != '-') ++p;
  double value;
  auto [end, error] = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
  if (error != std::errc() || end == p) return false;
  *out = value;
  return true;
}

bool rt_scanshort(const char* text, int16_t* out) {
  int32_t value;
  if (!rt_scanint(text, &value)) return false;
  *out = static_cast<int16_t>(value);
  return true;
}

bool rt_scanhexshort(const char* text, uint16_t* out) {
  uint32_t value;
  if (!rt_scanhex(text, &value)) return false;
  *out = static_cast<uint16_t>(value);
  return true;
}

bool rt_scanhex(const char* text, uint32_t* out) {
  int64_t value;
  // Negative input is accepted and wraps in the cast below: "-1" gives 0xFFFFFFFF.
  if (!ReadInteger(text, &value, 16) || value > UINT32_MAX || value < -int64_t{UINT32_MAX}) return false;
  *out = static_cast<uint32_t>(value);
  return true;
}

void rt_zeropad(char* text, int n) {
  if (n <= 0) return;
  // Moves the terminator too, so the buffer needs room for n more characters: "7" with n 2 becomes
  // "007".
  std::memmove(text + n, text, std::strlen(text) + 1);
  std::memset(text, '0', n);
}

int rt_strfind(const char* text, const char* const* list, int count) {
  for (int i = 0; i < count; ++i) {
    // Null entries are passed over but still count in the index.
    if (list[i] && std::strcmp(text, list[i]) == 0) return i;
  }
  return -1;
}

int rt_strbsearch(const char* text, const char* const* list, int count) {
  int low = 0;
  int high = count - 1;
  while (low <= high) {
    int middle = (low + high) / 2;
    int order = std::strcmp(text, list[middle]);
    if (order == 0) return middle;
    if (order < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return -1;
}

char* rt_strdupz(const char* text) { return CopyWithZeros(text, static_cast<int64_t>(std::strlen(text))); }

int rt_strnicmp(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    char x = Upper(a[i]);
    char y = Upper(b[i]);
    // Ends at the first difference or at a shared terminator. Folding to upper case decides the
    // order against signs between Z and a: "a" against "_" gives 65 - 95 = -30.
    if (x != y || !x) return static_cast<unsigned char>(x) - static_cast<unsigned char>(y);
  }
  return 0;
}

int rt_stricmp(const char* a, const char* b) { return rt_strnicmp(a, b, INT32_MAX); }

char* rt_strtok(char* text, char** cursor) {
  constexpr const char* kSeparators = ", \t\n";
  // A non-null text starts a new scan; null resumes at the cursor.
  char* p = text ? text : *cursor;
  if (!p) return nullptr;
  p += std::strspn(p, kSeparators);
  if (!*p) {
    *cursor = p;
    return nullptr;
  }
  // Cutting overwrites the separator. At the end of the text the cursor stays on the terminator,
  // so the next call returns null.
  char* end = p + std::strcspn(p, kSeparators);
  if (*end) *end++ = 0;
  *cursor = end;
  return p;
}

char* rt_strncatz(char* destination, int size, const char* source, int n) {
  rt_Check(destination != nullptr, "assert: d");
  rt_Check(source != nullptr, "assert: s");
  rt_Check(size >= 0 && n >= 0, "SIZE_TOO_BIG");
  size_t length = strnlen(destination, static_cast<size_t>(size));
  // strnlen returns size when it finds no terminator, and size 0 fails here too, so room cannot
  // wrap below.
  rt_Check(length < static_cast<size_t>(size), "rt_strcatz destination already overflowed");
  // One byte is kept for the terminator: size 8 holding "abc" leaves room 4, and appending
  // "defghij" gives "abcdefg".
  size_t room = static_cast<size_t>(size) - 1 - length;
  size_t take = strnlen(source, static_cast<size_t>(n));
  if (take > room) take = room;
  std::memcpy(destination + length, source, take);
  destination[length + take] = 0;
  return destination;
}

char* rt_strcatz(char* destination, int size, const char* source) {
  return rt_strncatz(destination, size, source, INT32_MAX);
}

int rt_bomtype(const char* text) {
  auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 != 0xFE && b0 != 0xFF) return 0;
  // Read only after FE or FF, so an empty text is not read past its terminator.
  auto b1 = static_cast<unsigned char>(text[1]);
  if (b0 == 0xFE && b1 == 0xFF) return 1;
  if (b0 == 0xFF && b1 == 0xFE) return -1;
  return 0;
}

// A result equal to n means that no zero unit was found among the first n, which is what the
// checking callers test.
int32_t rt_wstrnlen(const char16_t* text, int32_t n) {
  int32_t length = 0;
  while (length < n && text[length]) ++length;
  return length;
}

int32_t rt_wstrlen(const char16_t* text) {
  rt_Check(text != nullptr, "assert: sp");
  int32_t length = rt_wstrnlen(text, kWideStringMax);
  rt_Check(length < kWideStringMax, "assert: c > 0 && c < WSTRING_MAX");
  return length;
}

int32_t rt_wstrlen_checked(const char16_t* text, int32_t n) {
  int32_t length = rt_wstrnlen(text, n);
  rt_Check(length < n, "invalid wstrlen");
  return length;
}

char16_t* rt_wstrcatz(char16_t* destination, int units, const char16_t* source) {
  rt_Check(destination != nullptr, "assert: d");
  rt_Check(source != nullptr, "assert: s");
  rt_Check(units >= 0, "SIZE_TOO_BIG");
  int32_t length = rt_wstrnlen(destination, units);
  rt_Check(length < units, "rt_wstrcatz destination already overflowed");
  int32_t at = length;
  for (int32_t i = 0; source[i] && at < units - 1; ++i) destination[at++] = source[i];
  destination[at] = 0;
  return destination;
}

char16_t* rt_wstrcpyz(char16_t* destination, int units, const char16_t* source) {
  rt_Check(units >= 1, "assert: maxSHORTs >= 1");
  // Emptying the destination first turns the append into a copy.
  destination[0] = 0;
  return rt_wstrcatz(destination, units, source);
}

char16_t* rt_widen(char16_t* destination, int bytes, const char* text) {
  // An odd byte is left unused: 7 bytes hold 3 units, two characters and the zero.
  int units = bytes / 2;
  if (units <= 0) return destination;
  int i = 0;
  // The unsigned cast keeps byte 0xE9 at 0x00E9; a signed char would give 0xFFE9.
  for (; text[i] && i < units - 1; ++i) destination[i] = static_cast<unsigned char>(text[i]);
  destination[i] = 0;
  return destination;
}

int32_t rt_wstrlen_bytes(const char* text) {
  // Both bytes of a unit must be zero to end the text, so the pair 00 41 counts as a unit.
  int32_t length = 0;
  while (length < kWideStringMax && (text[2 * length] || text[2 * length + 1])) ++length;
  rt_Check(length < kWideStringMax, "assert: c > 0 && c < WSTRING_MAX");
  return length;
}

char* rt_strdup16(const char* text) {
  if (rt_bomtype(text) == 0) return rt_strdupz(text);
  // The byte-order mark counts as the first unit, so it is copied as well.
  return CopyWithZeros(text, static_cast<int64_t>(rt_wstrlen_bytes(text)) * 2);
}

}  // namespace pdfengine
