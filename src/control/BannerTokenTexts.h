// The texts of banner and stamp tokens that do not depend on the control's state: which name a
// token has, Bates numbers, and the time tokens.
#pragma once

#include <cstdint>
#include <ctime>

#include "foundation/DLString.h"

namespace OXU {

// Whether a token is named `expected`. Names compare without regard to case, except "d", "D",
// "dbstring" and "DBSTRING": those match only as spelled, so "Dbstring" is none of them.
bool IsTokenName(const DLString& name, const char16_t* expected);

// The Bates number of a page: number + page - 1, padded on the left with "0" to the width the
// parameter's leading zeros give (their count, plus the digits of number, less one when number
// is 0). A longer number is not cut.
DLString BatesNumberText(const DLString& parameter, int32_t number, int page);

// Writes `now` moved by `days` whole days (negative goes back) as local time in the format
// into the buffer; an empty text when it does not fit or cannot be converted.
void FormatTokenTime(const char16_t* format, time_t now, int32_t days, char16_t* buffer, int capacity);

}  // namespace OXU
