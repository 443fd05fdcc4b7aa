// Date-times as the customisation documents hold them: days since 30 December 1899 with the
// time of day as the fraction, in UTC and whole seconds, and their ISO 8601 text.
#pragma once

#include <cstdint>
#include <string>

namespace OXU::Extensibility {

struct OleDateTime {
  enum Status : int32_t { Valid = 0, Invalid = 1, Null = 2 };
  double date = 0;
  Status status = Valid;
};

struct CalendarFields {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Invalid when the fields do not name that very moment (30 February, hour 25, year below 100).
OleDateTime OleDateTimeFromFields(const CalendarFields& fields);
// False for a value that is not valid or outside the years 100 to 9999.
bool FieldsFromOleDateTime(const OleDateTime& value, CalendarFields& fields);

// The value read as local time, converted to UTC by the system's time-zone rules; a value
// that is not valid, or that the rules cannot convert, comes back unchanged.
OleDateTime LocalToUtc(const OleDateTime& value);
// The current moment in UTC, in whole seconds.
OleDateTime UtcNow();

// The text read from its start: "YYYY[-MM[-DD[THH[:MM[:SS[.fff]]]]]]" with "Z" or "+HH:MM" or
// "-HH:MM" after the seconds; false when it is rejected. A date that does not exist is
// accepted and made invalid.
bool ParseIsoDateTime(const char16_t* text, OleDateTime& out);
// "%Y-%m-%dT%H:%M:%SZ"; empty for a null value, "Invalid DateTime" for an invalid one.
std::u16string FormatIsoDateTime(const OleDateTime& value);

}  // namespace OXU::Extensibility
