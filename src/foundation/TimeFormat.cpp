#include "foundation/TimeFormat.h"

#include "foundation/Exceptions.h"
#include "platform/crt16/crt16.h"

namespace OXU::System {

namespace {
constexpr size_t kTextSize = 512;
}

std::u16string format_time_struct(const struct tm* time, const char16_t* format) {
  if (!time) {
    throw argument_null_exception("OXU::System::format_time_struct",
                                  u"Time Struct Pointer is null");
  }
  if (!format || !*format) format = u"%c";
  char16_t text[kTextSize];
  size_t n = wcsftime(text, kTextSize, format, time);
  return std::u16string(text, n);
}

std::u16string TimeFormatLocal(int64_t time, const char16_t* format) {
  struct tm local {};
  errno_t error = _localtime64_s(&local, &time);
  if (error) ThrowTimeConversionError("OXU::System::TimeFormatLocal", error);
  return format_time_struct(&local, format);
}

void ThrowTimeConversionError(const char* where, int error) {
  char16_t cause[kTextSize];
  _wcserror_s(cause, kTextSize, error);
  throw argument_range_exception(where, std::u16string(u"failed to convert time value") + u", " +
                                            u"cause " + u"'" + cause + u"'");
}

}  // namespace OXU::System
