// printf-style formatting with the runtime's rules: in the wide functions %s and %c take wide
// text (char16_t) and %S, %hs, %hc narrow text; in the narrow functions the other way round
// (%S, %ls, %lc wide). %ld is 32 bits wide (the runtime's long); %I64d, %lld, %zd and %Id are 64.
// Reals use the decimal point of the runtime's current locale. %n writes nothing. A null string
// argument prints "(null)". Narrow text converts through the ANSI code page.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

int _vscwprintf(const char16_t* format, va_list args);
int _scwprintf(const char16_t* format, ...);
// Writes at most count characters; the terminator only when there is room. Returns the length,
// or -1 when the text was cut.
int _vsnwprintf(char16_t* buffer, size_t count, const char16_t* format, va_list args);
int _snwprintf(char16_t* buffer, size_t count, const char16_t* format, ...);
// The whole text and its terminator must fit: otherwise the buffer becomes empty and -1 results.
int vswprintf_s(char16_t* buffer, size_t size, const char16_t* format, va_list args);
int swprintf_s(char16_t* buffer, size_t size, const char16_t* format, ...);

int _vscprintf(const char* format, va_list args);
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args);
int vsprintf_s(char* buffer, size_t size, const char* format, va_list args);
int sprintf_s(char* buffer, size_t size, const char* format, ...);

namespace crt16 {
// The formatted text as a whole (what the functions above copy out).
std::u16string VFormat(const char16_t* format, va_list args);
std::string VFormat(const char* format, va_list args);
}  // namespace crt16
