// The wide string functions of the C runtime, over UTF-16 text. Case-insensitive comparison
// folds each code unit to lower case with the Unicode simple case mapping, as the runtime does
// in a Unicode-aware locale.
#pragma once

// The standard library's own declarations come first so that its std:: names keep meaning the
// wchar_t functions.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

#include <cstddef>

#include "platform/wintypes.h"

using errno_t = int;

size_t wcslen(const char16_t* s);
size_t wcsnlen(const char16_t* s, size_t max);
int wcscmp(const char16_t* a, const char16_t* b);
int wcsncmp(const char16_t* a, const char16_t* b, size_t n);
int _wcsicmp(const char16_t* a, const char16_t* b);
namespace crt16 {
// _wcsicmp over counted texts (embedded NULs compare like any unit).
int CompareIgnoringCase(std::u16string_view a, std::u16string_view b);
inline bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}
// The order of CompareIgnoringCase, for maps keyed by names in any letter case.
struct NoCaseLess {
  bool operator()(std::u16string_view a, std::u16string_view b) const { return CompareIgnoringCase(a, b) < 0; }
};
}  // namespace crt16
int _wcsnicmp(const char16_t* a, const char16_t* b, size_t n);
const char16_t* wcschr(const char16_t* s, char16_t c);
char16_t* wcschr(char16_t* s, char16_t c);
const char16_t* wcsrchr(const char16_t* s, char16_t c);
char16_t* wcsrchr(char16_t* s, char16_t c);
const char16_t* wcsstr(const char16_t* s, const char16_t* pattern);
char16_t* wcsstr(char16_t* s, const char16_t* pattern);

// Bounded copies: on overflow the destination becomes empty and ERANGE is returned
// (never a partly copied text without its terminator).
errno_t wcscpy_s(char16_t* dest, size_t size, const char16_t* src);
errno_t wcsncpy_s(char16_t* dest, size_t size, const char16_t* src, size_t count);
errno_t wcscat_s(char16_t* dest, size_t size, const char16_t* src);

// In-place case changes over the first `size` units or up to the terminator.
errno_t _wcslwr_s(char16_t* s, size_t size);
errno_t _wcsupr_s(char16_t* s, size_t size);
