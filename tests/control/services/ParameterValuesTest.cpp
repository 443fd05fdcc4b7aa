// How parameter values read, by form: a table of values for each reader.
#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "control/services/ParameterValues.h"

namespace OXU {
namespace {

// Runs each parameter reader over a table of literal UTF-16 texts and compares the result with a
// value written beside it, so a changed reading rule shows up as a failing row. No state passes
// between the tests. The number, colour and key readers answer text they cannot use with a
// fallback value rather than an error. The date format check and the time zone reader report
// validity as a bool instead, and the zone's fields are compared only in rows expected to be
// valid.
TEST(ParameterValues, TrueTests) {
  struct Case {
    const char16_t* value;
    // Holds for the whole word in whatever case, so "tRuE" counts but "Trueish" and " true" do
    // not.
    bool flag;
    // Looks at the start only, but is strict about case: "Trueish" and "TRUE!" pass, while "tRuE",
    // a full match for the other reader, fails.
    bool prefix;
  };
  const Case cases[] = {
      {u"true", true, true},      {u"TRUE", true, true},       {u"tRuE", true, false},
      {u"Trueish", false, true},  {u"tRUEish", false, false},  {u"1", false, false},
      {u"on", false, false},      {u"yes", false, false},      {u"", false, false},
      {u" true", false, false},   {u"TRUE!", false, true},     {u"tru", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFlag(c.value), c.flag) << DLString(c.value).GetLength();
    EXPECT_EQ(ParsePrefixFlag(c.value), c.prefix);
  }
}

TEST(ParameterValues, IntegerRuleAndColours) {
  const std::pair<const char16_t*, int32_t> numbers[] = {
      {u"0x10", 16}, {u"0XfF", 255}, {u"12abc", 12}, {u"", 0},      {u"  -7", -7},
      {u"abc", 0},   {u"0", 0},      {u"+42", 42},   {u"0x", 0},    {u"x10", 0},
  };
  // Leading blanks and a sign are accepted, 0x switches to hexadecimal, and reading stops at the
  // first character that is no digit: "12abc" gives 12. Without a usable digit, as in "0x" or
  // "x10", the result is 0.
  for (const auto& [value, number] : numbers) EXPECT_EQ(ParseInteger(value), number);

  struct Colour {
    const char16_t* value;
    DLColor colour;
  };
  const Colour colours[] = {
      {u"128|192|255", {128, 192, 255}}, {u"255|0", {255, 0, 0}}, {u"", {0, 0, 0}},
      {u"256|0x10|7", {0, 16, 7}},       {u"|5|", {0, 5, 0}},      {u"1|2|3|4", {1, 2, 3}},
  };
  for (const Colour& c : colours) {
    // Each field follows the integer rule, so "0x10" is 16. Missing or empty fields are 0, a
    // fourth one is ignored, and 256 comes out as 0 rather than being held at 255.
    const DLColor read = ParseRgbText(c.value);
    EXPECT_EQ(read.red, c.colour.red);
    EXPECT_EQ(read.green, c.colour.green);
    EXPECT_EQ(read.blue, c.colour.blue);
  }
}

// An expiry date reads its leading digits; "0" (or no digits) is the end of tomorrow, never the
// first moment of 1970; thirty digits stay at the largest time instead of wrapping into the past.
TEST(ParameterValues, ExpiryDatesReadTheirDigitsAndZeroIsTomorrow) {
  const int64_t now = std::time(nullptr);
  for (const char16_t* tomorrow : {u"0", u"", u"soon"}) {
    const int64_t expiry = ParseExpirationDate(tomorrow);
    EXPECT_GT(expiry, now);
    // The end of tomorrow lies about 24 hours ahead just before midnight and about 48 hours ahead
    // just after it, hence the bound of two days.
    EXPECT_LE(expiry, now + 2 * 86400);
  }
  EXPECT_EQ(ParseExpirationDate(u"12abc"), 12);
  EXPECT_EQ(ParseExpirationDate(u" 1767225600"), 1767225600);
  EXPECT_EQ(ParseExpirationDate(u"999999999999999999999999999999"), std::numeric_limits<int64_t>::max());
  // Twenty nines exceed even an unsigned 64-bit integer. Wrapped, they would give
  // 7766279631452241919, still positive, so looking for a negative result would not notice the
  // overflow.
  EXPECT_EQ(ParseExpirationDate(u"99999999999999999999"), std::numeric_limits<int64_t>::max());
}

TEST(ParameterValues, EnumeratedKeysFallToTheirLastCode) {
  EXPECT_EQ(ParseColorMode(u"OneColor"), 0);
  EXPECT_EQ(ParseColorMode(u"grayscale"), 1);
  EXPECT_EQ(ParseColorMode(u"fullcolor"), 2);
  EXPECT_EQ(ParseLayerMode(u"single"), 1);
  EXPECT_EQ(ParseLayerMode(u"ALL"), 2);
  EXPECT_EQ(ParseLayerMode(u"visible"), 3);
  EXPECT_EQ(ParseLayerMode(u"none"), 0);
  // These codes are the values of the Compression tag in the TIFF format, so they cannot be
  // renumbered freely.
  EXPECT_EQ(ParseTiffCompression(u"ccittfax4"), 4);
  EXPECT_EQ(ParseTiffCompression(u"JPG"), 7);
  EXPECT_EQ(ParseTiffCompression(u"Packbits"), 32773);
  EXPECT_EQ(ParseTiffCompression(u"LZW"), 5);
  const std::pair<const char16_t*, int> modes[] = {
      {u"Overlay", 1},      {u"side-by-side", 3}, {u"Deletions", 8},     {u"Additions", 7},
      {u"Unchanged", 9},    {u"Open File", 5},    {u"Compare File", 6},  {u"Text Compare", 10},
      {u"Overlay Differences", 2}, {u"", 2},
  };
  // The empty name shares code 2 with "Overlay Differences", which makes that view the fallback.
  for (const auto& [name, code] : modes) EXPECT_EQ(ParseCompareViewMode(name), code);
  EXPECT_EQ(ParseFitMode(u"FitWidth"), 1);
  EXPECT_EQ(ParseFitMode(u"fitall"), 2);
  // A mere beginning of "FitWidth" or "fitall" matches neither and gives 0.
  EXPECT_EQ(ParseFitMode(u"fit"), 0);
}

TEST(ParameterValues, DateFormats) {
  const std::pair<const char16_t*, bool> formats[] = {
      {u"%d.%m.%Y", true}, {u"", true},        {u"100%%", true}, {u"%Q", false},
      {u"%d %", false},    {u"%#d", false},    {u"plain", true}, {u"%%%", false},
      {u"%a %A %b %B %c %H %I %j %M %p %S %U %w %W %x %X %y %z %Z", true},
  };
  // A percent sign must begin a known conversion or a "%%" pair. In "%%%" the first two pair up
  // and the third is left alone, which makes the format invalid, as does the flag in "%#d".
  for (const auto& [format, valid] : formats) EXPECT_EQ(IsValidDateFormat(format), valid);
}

TEST(ParameterValues, TimeZones) {
  struct Case {
    const char16_t* text;
    bool valid;
    const char16_t* name;
    int32_t offset;
  };
  const Case cases[] = {
      {u"EST-5:00:00", true, u"EST", -18000}, {u"CET1", true, u"CET", 3600},
      {u"IST5:30", true, u"IST", 19800},      {u"XYZ0:-30", true, u"XYZ", -1800},
      {u"UTC", true, u"UTC", 0},              {u"BAD25", false, u"", 0},
      {u"BAD1:60", false, u"", 0},            {u"LONG1:00:00:00:0000", false, u"", 0},
      {u"", false, u"", 0},
  };
  for (const Case& c : cases) {
    ParameterTimeZone zone;
    // The offset is added up from hours, minutes and seconds: "IST5:30" is 5 * 3600 + 30 * 60 =
    // 19800. A positive number lies east of UTC, the reverse of the POSIX TZ convention. Minutes
    // can carry their own sign, so "XYZ0:-30" is -1800.
    EXPECT_EQ(ParseTimeZone(c.text, zone), c.valid) << DLString(c.text).GetLength();
    if (!c.valid) continue;
    EXPECT_TRUE(zone.name.EqualsNoCase(c.name));
    EXPECT_EQ(zone.offsetSeconds, c.offset);
  }
}

}  // namespace
}  // namespace OXU
