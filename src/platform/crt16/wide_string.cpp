/*
 * Implements searching, comparing, copying and case changes over terminated UTF-16 text, one code
 * unit at a time. The unbounded comparisons and wcscpy_s call their bounded forms with the largest
 * size_t as the limit, so the rules live in one place. The bounded copies check the length before
 * they write, which lets them fail without leaving partial text.
 */
#include "platform/crt16/wide_string.h"

#include <cerrno>

#include "platform/crt16/wide_ctype.h"

size_t wcslen(const char16_t* s) {
  const char16_t* p = s;
  while (*p) ++p;
  return static_cast<size_t>(p - s);
}

size_t wcsnlen(const char16_t* s, size_t max) {
  size_t n = 0;
  while (n < max && s[n]) ++n;
  return n;
}

int wcscmp(const char16_t* a, const char16_t* b) { return wcsncmp(a, b, static_cast<size_t>(-1)); }

int wcsncmp(const char16_t* a, const char16_t* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // Units compare as unsigned numbers, not as code points: a surrogate pair sorts before U+FF01
    // although its code point is higher.
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (!a[i]) return 0;
  }
  return 0;
}

int _wcsicmp(const char16_t* a, const char16_t* b) {
  return _wcsnicmp(a, b, static_cast<size_t>(-1));
}

namespace crt16 {
// Compares folded units over the common length; if those agree, the shorter text comes first.
// Folding to lower case also fixes the order around letters: '_' (0x5F) sorts before 'A', which
// counts as 'a' (0x61).
int CompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
  // Names are nearly always ASCII: those fold here, the rest through the case rules.
  const auto lower = [](char16_t c) -> char16_t {
    if (c >= 0x80) return towlower(c);
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  };
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t ca = lower(a[i]);
    const char16_t cb = lower(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace crt16

int _wcsnicmp(const char16_t* a, const char16_t* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char16_t ca = towlower(a[i]);
    char16_t cb = towlower(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
  return 0;
}

const char16_t* wcschr(const char16_t* s, char16_t c) {
  for (;; ++s) {
    // The match is tested before the end, so searching for 0 finds the terminator instead of
    // returning null.
    if (*s == c) return s;
    if (!*s) return nullptr;
  }
}
char16_t* wcschr(char16_t* s, char16_t c) {
  // The cast to const selects the other overload; without it this function would call itself.
  return const_cast<char16_t*>(wcschr(static_cast<const char16_t*>(s), c));
}

const char16_t* wcsrchr(const char16_t* s, char16_t c) {
  const char16_t* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (!*s) return found;
  }
}
char16_t* wcsrchr(char16_t* s, char16_t c) {
  return const_cast<char16_t*>(wcsrchr(static_cast<const char16_t*>(s), c));
}

const char16_t* wcsstr(const char16_t* s, const char16_t* pattern) {
  if (!*pattern) return s;
  size_t n = wcslen(pattern);
  for (; *s; ++s) {
    // The comparison stops at the terminator of s, so a pattern longer than the remaining text is
    // not read past its end.
    if (*s == *pattern && wcsncmp(s, pattern, n) == 0) return s;
  }
  return nullptr;
}
char16_t* wcsstr(char16_t* s, const char16_t* pattern) {
  return const_cast<char16_t*>(wcsstr(static_cast<const char16_t*>(s), pattern));
}

errno_t wcsncpy_s(char16_t* dest, size_t size, const char16_t* src, size_t count) {
  if (!dest || size == 0) return EINVAL;
  if (!src) {
    dest[0] = 0;
    return EINVAL;
  }
  size_t n = wcsnlen(src, count);
  // Equality fails too, as the terminator needs a place: size 4 holds "abc" but not "abcd".
  if (n >= size) {
    dest[0] = 0;
    return ERANGE;
  }
  for (size_t i = 0; i < n; ++i) dest[i] = src[i];
  dest[n] = 0;
  return 0;
}

errno_t wcscpy_s(char16_t* dest, size_t size, const char16_t* src) {
  return wcsncpy_s(dest, size, src, static_cast<size_t>(-1));
}

errno_t wcscat_s(char16_t* dest, size_t size, const char16_t* src) {
  if (!dest || size == 0) return EINVAL;
  size_t used = wcsnlen(dest, size);
  // No terminator within size means there is no end to append to; dest is left as it was.
  if (used == size) return EINVAL;
  errno_t rc = wcscpy_s(dest + used, size - used, src);
  // The failed copy emptied only the part from the join onwards, so the old text is cleared here
  // as well.
  if (rc) dest[0] = 0;
  return rc;
}

// The mapping is a template argument, so one loop serves both directions. Reaching size without a
// terminator is not an error.
template <char16_t (*Map)(char16_t)>
static errno_t MapInPlace(char16_t* s, size_t size) {
  if (!s) return EINVAL;
  for (size_t i = 0; i < size && s[i]; ++i) s[i] = Map(s[i]);
  return 0;
}

errno_t _wcslwr_s(char16_t* s, size_t size) { return MapInPlace<towlower>(s, size); }
errno_t _wcsupr_s(char16_t* s, size_t size) { return MapInPlace<towupper>(s, size); }
