// The texts of the markup properties bar: numbers typed into its boxes are read exactly or
// refused, the host's font sizes are filtered and cut, and colour parameters accept only the
// colour names and hexadecimal digits.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/markup/CMrkPropsCtrlValues.h"

namespace OXU {
namespace {

// Checks plain functions that turn text into values and back, without creating the bar or a
// window. The parsers have to cope with whatever a user or host supplies: a single number or
// colour that cannot be read gives an empty optional, while a list of font sizes just loses its
// bad entries. The tables pair each text with its expected value, and the text is streamed into
// the failure message.
TEST(MarkupPropsValues, TypedNumbersReadExactlyOrAreRefused) {
  struct Case {
    std::u16string text;
    std::optional<double> value;
  };
  // Five hundred nines exceed the largest double, about 1.8e308, so plain digits can overflow just
  // as 1e400 does.
  const std::u16string manyDigits(500, u'9');
  const Case cases[] = {
      {u"60", 60.0},     {u"2.5", 2.5},    {u"2,5", 2.5},          {u" 12 ", 12.0},      {u"-3", -3.0},
      {u".5", 0.5},      {u"0", 0.0},      {u"1e400", std::nullopt}, {u"nan", std::nullopt},
      {u"inf", std::nullopt}, {u"abc", std::nullopt}, {u"", std::nullopt}, {u"1.2.3", std::nullopt},
      {u"4-", std::nullopt}, {u"0x10", std::nullopt}, {manyDigits, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTypedNumber(DLString(c.text.c_str())), c.value) << std::string(c.text.begin(), c.text.end());
}

TEST(MarkupPropsValues, FontSizesKeepTheValuesInRangeAndALongListIsCut) {
  const auto heights = [](const std::u16string& text) { return ParseTextHeights(DLString(text.c_str())); };
  // The unreadable abc and the too large 15 are skipped, and the remaining sizes keep their order.
  EXPECT_EQ(heights(u"0.2|abc|15|0.4"), (std::vector<double>{0.2, 0.4}));
  EXPECT_TRUE(heights(u"20|30").empty());
  EXPECT_TRUE(heights(u"").empty());
  // The range excludes 0 and includes 10, while 10.001 is already outside.
  EXPECT_EQ(heights(u"0|10|10.001|1e400|nan"), (std::vector<double>{10.0}));
  std::u16string huge;
  // Each entry is valid, so only the limit on the count can shorten this list.
  for (int i = 0; i < 100000; ++i) huge += u"0.5|";
  EXPECT_EQ(heights(huge).size(), static_cast<size_t>(kMaxTextHeights));
}

TEST(MarkupPropsValues, ColourParametersAreNamesOrTheirLastSixHexDigits) {
  struct Case {
    std::u16string text;
    std::optional<COLORREF> color;
  };
  // COLORREF holds blue in the high byte and red in the low one, so 123456 with red 12, green 34
  // and blue 56 becomes 0x563412. Longer texts count by their last six digits, so 1FF0000 reads as
  // FF0000, but F00 is too short. Names must match wholly, so reddish is no colour.
  const Case cases[] = {
      {u"Red", 0x0000FF},       {u"red", 0x0000FF},       {u"RED", 0x0000FF},  {u"ff0000", 0x0000FF},
      {u"#FF0000", 0x0000FF},   {u"0xFF0000", 0x0000FF},  {u"1FF0000", 0x0000FF}, {u"00FF00", 0x00FF00},
      {u"123456", 0x563412},    {u"", std::nullopt},      {u"F00", std::nullopt}, {u"zzzzzz", std::nullopt},
      {u"12345g", std::nullopt}, {u"reddish", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseColorParameter(DLString(c.text.c_str())), c.color) << std::string(c.text.begin(), c.text.end());
}

TEST(MarkupPropsValues, NumbersShowWithTheirDecimals) {
  EXPECT_EQ(std::u16string(FormatBarNumber(50.0, 1, false).GetData()), u"50.0");
  // With the last argument true, trailing zeros go: three decimals give 0.010, shown as 0.01, and
  // 10.000 loses its point as well.
  EXPECT_EQ(std::u16string(FormatBarNumber(0.01, 3, true).GetData()), u"0.01");
  EXPECT_EQ(std::u16string(FormatBarNumber(10.0, 3, true).GetData()), u"10");
}

}  // namespace
}  // namespace OXU
