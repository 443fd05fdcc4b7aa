// Time conversion and formatting of the wide C runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "platform/crt16/wide_string.h"

// Local time of a time value in seconds since 1970; EINVAL for values before 1970 or after the
// year 3000, which the runtime does not convert.
errno_t _localtime64_s(struct tm* result, const int64_t* time);

// Formats a time as the runtime does in the "C" locale: %c is "%m/%d/%y %H:%M:%S", %x and %X
// its date and time halves; the '#' flag gives the long forms of %c and %x and drops leading
// zeros of numbers. Returns the characters written, 0 when the text and its terminator do not fit.
size_t wcsftime(char16_t* buffer, size_t size, const char16_t* format, const struct tm* time);

// The runtime's message for an error number.
errno_t _wcserror_s(char16_t* buffer, size_t size, int error);
