// Number readers of the wide C runtime. They skip leading white space, take an optional sign
// and stop at the first character they cannot use. `long` is the runtime's 32-bit long; results
// out of range are clamped (errno ERANGE). The real readers take the decimal point of the
// runtime's current locale (runtime_locale.h).
#pragma once

// The standard library's own declarations come first so that its std:: names keep meaning the
// wchar_t functions.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include <cstdint>

#include "platform/wintypes.h"

int _wtoi(const char16_t* s);
LONG _wtol(const char16_t* s);
int64_t _wtoi64(const char16_t* s);
double _wtof(const char16_t* s);
LONG wcstol(const char16_t* s, char16_t** end, int base);
ULONG wcstoul(const char16_t* s, char16_t** end, int base);
int64_t _wcstoi64(const char16_t* s, char16_t** end, int base);
uint64_t _wcstoui64(const char16_t* s, char16_t** end, int base);
double wcstod(const char16_t* s, char16_t** end);
