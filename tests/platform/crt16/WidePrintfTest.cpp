/*
 * Checks the printf family on wide and narrow formats: argument widths, padding, the locale's
 * decimal point and the answers of the bounded buffer functions. Two variadic helpers hand their
 * arguments to crt16::VFormat and return the text, so most cases are one comparison. The buffer
 * functions are called directly, since their return values matter as much as their text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/crt16/wide_printf.h"
#include "platform/crt16/wide_string.h"
#include "platform/crt16/runtime_locale.h"
#include "NumericLocale.h"

namespace {

std::u16string F(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string s = crt16::VFormat(format, args);
  va_end(args);
  return s;
}

std::string FA(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = crt16::VFormat(format, args);
  va_end(args);
  return s;
}

TEST(WidePrintf, StringsFollowTheRuntimeRules) {
  // Plain %s takes text of the format's own width and %S the other one; h and l force narrow and
  // wide whatever the format is.
  EXPECT_EQ(F(u"%s|%S|%hs|%ls", u"wide", "narrow", "short", u"long"), u"wide|narrow|short|long");
  EXPECT_EQ(F(u"%c%c%hc", u'\x20AC', u'x', 'y'), u"\x20ACxy");
  EXPECT_EQ(F(u"[%5s][%-5s][%.2s]", u"ab", u"ab", u"abcd"), u"[   ab][ab   ][ab]");
  EXPECT_EQ(F(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
  // Narrow text passes through the ANSI code page.
  EXPECT_EQ(F(u"%S", "\x80"), u"\x20AC");
  EXPECT_EQ(FA("%s|%S|%ls", "narrow", u"wide", u"\x20AC"), "narrow|wide|\x80");
}

TEST(WidePrintf, IntegerSizesAreThoseOfTheRuntime) {
  // %ld is 32 bits: the following argument is read from its own slot.
  EXPECT_EQ(F(u"%ld %d", static_cast<int32_t>(-5), 7), u"-5 7");
  EXPECT_EQ(F(u"%I64d %lld", INT64_C(-9000000000), INT64_C(9000000000)),
            u"-9000000000 9000000000");
  EXPECT_EQ(F(u"%Iu %zu", SIZE_MAX, static_cast<size_t>(3)), u"18446744073709551615 3");
  // Values are cut to the named size: 70000 - 65536 = 4464 and 300 - 256 = 44.
  EXPECT_EQ(F(u"%hd %hu %hhd", 70000, 70000, 300), u"4464 4464 44");
  // With a precision the 0 flag no longer pads: 255 becomes 0ff, and blanks fill the width of 8.
  EXPECT_EQ(F(u"%08.3x|%X|%#o|%+d|% d", 255, 0xABCu, 8u, 5, 5), u"     0ff|ABC|010|+5| 5");
  EXPECT_EQ(F(u"%*d|%-*d|%.*d", 4, 1, 3, 2, 3, 4), u"   1|2  |004");
  EXPECT_EQ(F(u"%p", reinterpret_cast<void*>(0xABC)), u"0000000000000ABC");
  // An unknown conversion loses its percent sign, prints its letter and takes no argument.
  EXPECT_EQ(F(u"100%% %q"), u"100% q");
}

TEST(WidePrintf, RealsUseTheLocaleDecimalPoint) {
  EXPECT_EQ(F(u"%.2f %e %g", 2.5, 1500.0, 0.5), u"2.50 1.500000e+03 0.5");
  NumericLocale german(u"de-DE");
  EXPECT_EQ(F(u"%.2f %g", 2.5, 0.25), u"2,50 0,25");
  EXPECT_EQ(FA("%.1f", 3.0), "3,0");
}

TEST(WidePrintf, BufferFunctionsReportWhatDidNotFit) {
  char16_t buffer[8];
  EXPECT_EQ(swprintf_s(buffer, 8, u"%d", 1234567), 7);
  EXPECT_EQ(std::u16string(buffer), u"1234567");
  // Eight digits need nine units with the terminator, so the call fails and empties the buffer.
  EXPECT_EQ(swprintf_s(buffer, 8, u"%d", 12345678), -1);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(_snwprintf(buffer, 3, u"abcd"), -1);
  // The three units are filled without a terminator, hence the explicit length.
  EXPECT_EQ(std::u16string(buffer, 3), u"abc");
  EXPECT_EQ(_scwprintf(u"%s-%d", u"ab", 12), 5);
}

}  // namespace
