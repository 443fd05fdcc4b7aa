// Local-time text for logs, file properties and markup, with failures carried by the exception
// family.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace OXU::System {

// The time formatted by the runtime's wcsftime (at most 511 characters); a null or empty format
// means "%c". Throws argument_null_exception without a time.
std::u16string format_time_struct(const struct tm* time, const char16_t* format);

// A time value in seconds since 1970, as local time; throws argument_range_exception when the
// runtime cannot convert it (before 1970, for one).
std::u16string TimeFormatLocal(int64_t time, const char16_t* format);

// Throws argument_range_exception "failed to convert time value, cause '<runtime's message>'".
[[noreturn]] void ThrowTimeConversionError(const char* where, int error);

}  // namespace OXU::System
