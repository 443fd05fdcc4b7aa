// Date-times in ISO 8601 text ("2021-03-04T05:06:07Z") as XML attributes carry them.
#pragma once

#include "foundation/DLString.h"
#include "platform/kernel/clock.h"

namespace OXU::System {

class DateTimeIso8601 {
 public:
  // The text as UTC: fields may stop after any complete one; a zone offset is applied. False
  // for null or malformed text and for times outside the years 1970 to 3000. Milliseconds
  // become 0; the day of the week is left as it was.
  static bool Parse(const char16_t* text, SYSTEMTIME& out);
  // Year (space-filled to four positions), month, day, hour, minute, second, always 'Z'.
  static DLString Format(const SYSTEMTIME& time);
};

}  // namespace OXU::System
