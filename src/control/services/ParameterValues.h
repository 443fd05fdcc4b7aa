// How the control's parameter values read: the true tests, the integer rule, colours, the codes
// of the enumerated keys, expiry dates, date formats and time zones. Invalid values never fail: they read as
// false, 0, the last code of an enumeration or a fixed fallback.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

// True exactly when the whole value is "true" in any letter case ("1", "on", "yes" are false).
bool ParseFlag(const DLString& value);
// True when the value begins with "true", "TRUE" or "True"; other mixes of capitals are false.
bool ParsePrefixFlag(const DLString& value);
// 0 for an empty value; hexadecimal after "0x" or "0X"; else the leading decimal digits (with
// leading white space and a sign), 0 without any.
int32_t ParseInteger(const DLString& value);
// Three numbers joined by "|", red, green, blue, each cut to a byte; a missing part is 0.
DLColor ParseRgbText(const DLString& value);
// "onecolor" 0, "grayscale" 1, anything else 2.
int ParseColorMode(const DLString& value);
// "single" 1, "visible" 3, "all" 2, anything else 0.
int ParseLayerMode(const DLString& value);
// The TIFF compression codes: "CCITTFAX4" 4, "JPEG" or "JPG" 7, "Packbits" 32773, anything else 5.
int ParseTiffCompression(const DLString& value);
// The compare view mode codes; "Overlay Differences" and anything unknown 2.
int ParseCompareViewMode(const DLString& value);
// An expiry date: seconds since 1970 from the leading decimal digits (with leading white space
// and a sign); a number beyond 64 bits stays at the largest of its sign, so that an expiry never
// wraps round into the past. 0 (also an empty or wordy value) is the end of tomorrow.
int64_t ParseExpirationDate(const DLString& value);
// "fitwidth" 1, "fitall" 2, anything else 0.
int ParseFitMode(const DLString& value);
// A persisted colour of three numbers joined by spaces ("255 0 0") becomes "0xff0000"; false
// (the text unchanged) unless exactly three parts of at most three digits, each up to 255, read.
bool NormalizeColorText(DLString& text);

// Whether every "%" is followed by one of the allowed escapes ("%%" is a literal percent); a
// trailing lone "%" and flags such as "#" make a format invalid. An empty format is valid.
bool IsValidDateFormat(const DLString& format);

// A time zone text: three characters of zone name, then hours, ":" minutes, ":" seconds.
struct ParameterTimeZone {
  DLString name;
  int32_t offsetSeconds = 0;
};
// False when the text is empty or longer than 18 characters, or hours lie outside -24..24 or
// minutes or seconds outside -59..59. The offset is negative when any part is.
bool ParseTimeZone(const DLString& text, ParameterTimeZone& zone);

}  // namespace OXU
