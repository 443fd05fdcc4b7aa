/*
 * Checks how numbers and booleans become text in DLString and are read back. Reals are tried under
 * the "C" and German locales, because AppendReal follows the runtime's decimal separator while the
 * invariant forms keep the point. NumericLocale switches the locale for one scope, and Real is a
 * short way to write one value into a fresh string.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/DLString.h"
#include "platform/crt16/runtime_locale.h"

using OXU::DLString;

namespace {

std::u16string Text(const DLString& s) { return std::u16string(s.GetData(), s.GetLength()); }

// The runtime locale is shared by the whole process. The destructor sets "C" and not the locale
// found before, so these objects must not be nested.
class NumericLocale {
 public:
  explicit NumericLocale(const char16_t* name) { _wsetlocale(LC_ALL, name); }
  ~NumericLocale() { _wsetlocale(LC_ALL, u"C"); }
};

std::u16string Real(double v) {
  DLString s;
  s.AppendReal(v);
  return Text(s);
}

TEST(DLStringNumbers, RealsKeepAboutSixDigits) {
  // Digits before the decimal point are kept in full, as in 123456789, and the fraction is
  // rounded: 12345.678 gives 12345.7. Trailing zeros go, and small values never switch to an
  // exponent.
  struct Case {
    double value;
    const char16_t* text;
  } cases[] = {{0, u"0"},           {1, u"1"},           {2.5, u"2.5"},
               {100, u"100"},       {12345.678, u"12345.7"}, {0.5, u"0.5"},
               {0.000012345, u"0.000012"}, {0.0000001, u"0.0000001"}, {-3.25, u"-3.25"},
               {123456789.0, u"123456789"}, {1.0 / 3.0, u"0.333333"}, {10.5, u"10.5"}};
  for (const Case& c : cases) EXPECT_EQ(Real(c.value), c.text) << c.value;
}

// Reals are written by one rule under the runtime's locale and read back whichever decimal
// separator the text carries.
TEST(DLStringNumbers, RealsRoundTripUnderEitherSeparator) {
  const double values[] = {2.5, -0.125, 12345.7, 0.000012};
  for (const char16_t* locale : {u"C", u"de-DE"}) {
    NumericLocale use(locale);
    for (double v : values) {
      DLString written;
      written.AppendReal(v);
      DLString invariant(v, true);
      EXPECT_EQ(Text(invariant).find(u','), std::u16string::npos);
      EXPECT_DOUBLE_EQ(written.ToDouble(), v);
      EXPECT_DOUBLE_EQ(invariant.ToDouble(), v);
    }
    EXPECT_DOUBLE_EQ(DLString(u"2,5").ToDouble(), 2.5);
    EXPECT_DOUBLE_EQ(DLString(u"2.5").ToDouble(), 2.5);
    EXPECT_DOUBLE_EQ(DLString(u"1,234.5").ToDouble(), 1.234);  // no thousands separators
  }
  NumericLocale german(u"de-DE");
  EXPECT_EQ(Real(2.5), u"2,5");
  EXPECT_EQ(Text(DLString(2.5, true)), u"2.5");
  // The comma already in the string must survive; only the separator of the number being added has
  // to be a point.
  DLString appended(u"x,");
  appended.AppendRealInvariant(0.5);
  EXPECT_EQ(Text(appended), u"x,0.5");
}

TEST(DLStringNumbers, IntegersAndBooleans) {
  EXPECT_EQ(DLString(u"0x1A").ToInt(), 26);
  EXPECT_EQ(DLString(u"0x").ToInt(), 0);
  EXPECT_EQ(DLString(u"12abc").ToInt(), 12);
  EXPECT_EQ(DLString(u" -7").ToInt(), -7);
  EXPECT_EQ(DLString().ToInt(), 0);
  EXPECT_EQ(DLString(u"4000000000").ToUInt(), 4000000000u);
  EXPECT_EQ(DLString().ToDouble(), 0.0);
  // ToBool accepts three spellings, lower case, upper case and capitalised, and lets other text
  // follow, as in "True!". IsTrueText ignores case but wants the whole text to match.
  for (const char16_t* t : {u"true", u"TRUE", u"True", u"True!"}) EXPECT_TRUE(DLString(t).ToBool());
  for (const char16_t* t : {u"tRUE", u"t", u"", u"yes"}) EXPECT_FALSE(DLString(t).ToBool());
  EXPECT_TRUE(IsTrueText(u"tRuE"));
  EXPECT_FALSE(IsTrueText(u"True!"));
  EXPECT_FALSE(IsTrueText(nullptr));
  EXPECT_EQ(OXU::ParseHexByte(u"7f", 2), 0x7F);
  EXPECT_EQ(OXU::ParseHexByte(u"A0", 2), 0xA0);
  DLString n(u"n=");
  n += 5;
  n += 7u;
  // A char is added as a character, so this appends "z" and not 122.
  n += 'z';
  n += '\xE9';  // the byte's own number, not a code-page character
  EXPECT_EQ(Text(n), u"n=57z\u00E9");
}

}  // namespace
