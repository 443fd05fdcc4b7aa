/*
 * Turns parameter texts into flags, numbers, colours, codes and time offsets. The colour and time
 * zone parsers read their numbers through ParseInteger, so a part such as "0x1F" counts as
 * hexadecimal there. Parsers that look up a word give a fixed code for one they do not know, while
 * ParseTimeZone and NormalizeColorText return false and leave their output argument untouched.
 */
#include "control/services/ParameterValues.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/crt16/wide_numbers.h"
#include "ui/customisation/export/ExpiryDays.h"

namespace OXU {

namespace {

// The escapes a date format may use after "%".
constexpr char16_t kDateEscapes[] = u"aAbBcdHIjmMpSUwWxXyYzZ%";

bool IsDateEscape(char16_t c) {
  for (const char16_t* escape = kDateEscapes; *escape != u'\0'; ++escape) {
    if (*escape == c) return true;
  }
  return false;
}

// The integer rule on the characters from `start` up to `end` (not included).
int32_t IntegerPart(const DLString& text, int start, int end) {
  // Covers a part that is absent: in "EST-5" the minutes would start at 6 and end at 5.
  if (start >= end) return 0;
  return ParseInteger(text.Mid(start, end - start));
}

}  // namespace

bool ParseFlag(const DLString& value) { return value.EqualsNoCase(u"true"); }

bool ParsePrefixFlag(const DLString& value) {
  // Only these three spellings count, with anything allowed after them: "true,1" passes, "tRUE"
  // does not.
  return value.StartsWith(u"true") != nullptr || value.StartsWith(u"TRUE") != nullptr ||
         value.StartsWith(u"True") != nullptr;
}

int32_t ParseInteger(const DLString& value) {
  if (value.GetLength() == 0) return 0;
  const char16_t* text = value.GetData();
  if (value.GetLength() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    return static_cast<int32_t>(wcstol(text, nullptr, 16));
  }
  return _wtoi(text);
}

DLColor ParseRgbText(const DLString& value) {
  uint8_t parts[3] = {0, 0, 0};
  int start = 0;
  // Missing parts stay 0: after "255|128" start is 8, beyond the length of 7, so blue is not read.
  for (int part = 0; part < 3 && start <= value.GetLength(); ++part) {
    int end = start;
    while (end < value.GetLength() && value.GetData()[end] != u'|') ++end;
    parts[part] = static_cast<uint8_t>(IntegerPart(value, start, end));
    start = end + 1;
  }
  return DLColor(parts[0], parts[1], parts[2]);
}

int ParseColorMode(const DLString& value) {
  if (value.EqualsNoCase(u"onecolor")) return 0;
  if (value.EqualsNoCase(u"grayscale")) return 1;
  return 2;
}

int64_t ParseExpirationDate(const DLString& value) {
  const int64_t time = _wtoi64(value.GetData());
  // Text without a number also reads as 0, so "abc" and "0" both get the time for 1.
  return time != 0 ? time : ExpiryDays::ToExpirationTime(1);
}

int ParseLayerMode(const DLString& value) {
  if (value.EqualsNoCase(u"single")) return 1;
  if (value.EqualsNoCase(u"visible")) return 3;
  if (value.EqualsNoCase(u"all")) return 2;
  return 0;
}

int ParseTiffCompression(const DLString& value) {
  if (value.EqualsNoCase(u"CCITTFAX4")) return 4;
  if (value.EqualsNoCase(u"JPEG") || value.EqualsNoCase(u"JPG")) return 7;
  if (value.EqualsNoCase(u"Packbits")) return 32773;
  // LZW in the TIFF numbering; the name "LZW" is not compared and arrives here like an unknown
  // one.
  return 5;
}

int ParseCompareViewMode(const DLString& value) {
  struct Mode {
    const char16_t* name;
    int code;
  };
  static constexpr Mode kModes[] = {{u"Overlay", 1},   {u"Side-By-Side", 3}, {u"Deletions", 8},
                                    {u"Additions", 7}, {u"Unchanged", 9},    {u"Open File", 5},
                                    {u"Compare File", 6}, {u"Text Compare", 10}};
  for (const Mode& mode : kModes) {
    if (value.EqualsNoCase(mode.name)) return mode.code;
  }
  // "Overlay Differences", the default of compareviewmode, has no row above and gets its code
  // here.
  return 2;
}

int ParseFitMode(const DLString& value) {
  if (value.EqualsNoCase(u"fitwidth")) return 1;
  if (value.EqualsNoCase(u"fitall")) return 2;
  return 0;
}

bool IsValidDateFormat(const DLString& format) {
  const char16_t* text = format.GetData();
  for (int i = 0; i < format.GetLength(); ++i) {
    if (text[i] != u'%') continue;
    if (i + 1 >= format.GetLength() || !IsDateEscape(text[i + 1])) return false;
    // Without this step the second "%" of "%%" would start a new escape, and a format ending in
    // "%%" would be refused.
    ++i;  // the escape, "%" of "%%" included
  }
  return true;
}

bool ParseTimeZone(const DLString& text, ParameterTimeZone& zone) {
  const int length = text.GetLength();
  if (length < 1 || length > 18) return false;
  // The first three characters are the name whatever they are, so a colon among them does not
  // separate anything.
  const int nameLength = length < 3 ? length : 3;
  int firstColon = nameLength;
  while (firstColon < length && text.GetData()[firstColon] != u':') ++firstColon;
  int secondColon = firstColon < length ? firstColon + 1 : length;
  while (secondColon < length && text.GetData()[secondColon] != u':') ++secondColon;
  const int32_t hours = IntegerPart(text, nameLength, firstColon);
  const int32_t minutes = IntegerPart(text, firstColon + 1, secondColon);
  const int32_t seconds = IntegerPart(text, secondColon + 1, length);
  if (hours < -24 || hours > 24 || minutes < -59 || minutes > 59 || seconds < -59 || seconds > 59) return false;
  const int32_t sign = hours < 0 || minutes < 0 || seconds < 0 ? -1 : 1;
  zone.name = text.Left(nameLength);
  // The parts are added without their signs and the sign is applied once: "EST-5:30" gives -(60 *
  // (30 + 60 * 5)) = -19800, where adding signed parts would give -16200.
  zone.offsetSeconds = sign * (std::abs(seconds) + 60 * (std::abs(minutes) + 60 * std::abs(hours)));
  return true;
}

bool NormalizeColorText(DLString& text) {
  std::u16string hex = u"0x";
  const std::u16string_view whole(text.GetData(), text.GetLength());
  size_t start = 0;
  while (start <= whole.size()) {
    // With no space left, find returns npos, and min turns that into the end of the text.
    const size_t space = std::min(whole.find(u' ', start), whole.size());
    const DLString part(whole.substr(start, space - start).data(), static_cast<int>(space - start));
    const int32_t value = ParseInteger(part);
    if (part.GetLength() > 3 || value > 255) break;
    char digits[16];
    std::snprintf(digits, sizeof digits, value < 16 ? "0%x" : "%x", static_cast<unsigned>(value));
    for (const char* digit = digits; *digit != '\0'; ++digit) hex += static_cast<char16_t>(*digit);
    start = space + 1;
  }
  // "0x" and two digits for each of three parts: "255 0 16" becomes "0xff0010". A lone "-1" fails
  // here too, as it prints as "0ffffffff".
  if (hex.size() != 8) return false;
  text = DLString(hex.c_str());
  return true;
}

}  // namespace OXU
