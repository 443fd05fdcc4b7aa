/*
 * Checks the wide number readers and the scanner: where reading stops, what comes back when
 * nothing can be read, and how overflow shows. The integer and scanner tests use fixed text only.
 * The test for reals starts with a decimal point, then switches to a German locale for the rest of
 * its scope.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "NumericLocale.h"
#include "platform/crt16/wide_numbers.h"

namespace {

TEST(WideNumbers, IntegerReaders) {
  EXPECT_EQ(_wtoi(u"  -42abc"), -42);
  EXPECT_EQ(_wtoi(u"+7"), 7);
  EXPECT_EQ(_wtoi(u"abc"), 0);
  EXPECT_EQ(_wtoi(u"99999999999"), INT_MAX);
  EXPECT_EQ(_wtoi(u"\x0663\x0664"), 34);  // Arabic-Indic digits are digits too
  char16_t* end = nullptr;
  const char16_t* text = u"0x1Fz";
  EXPECT_EQ(wcstol(text, &end, 16), 31);
  EXPECT_EQ(end, text + 4);
  EXPECT_EQ(wcstol(u"0x", &end, 16), 0);
  // Base 0 takes the base from the prefix: a leading 0 means octal, so 1 * 8 + 7 = 15.
  EXPECT_EQ(wcstol(u"017", nullptr, 0), 15);
  errno = 0;
  EXPECT_EQ(wcstol(u"3000000000", nullptr, 10), INT32_MAX);  // the runtime's long is 32 bits
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(wcstoul(u"-1", nullptr, 10), 0xFFFFFFFFu);
  EXPECT_EQ(_wtoi64(u"-9000000000"), INT64_C(-9000000000));
  const char16_t* none = u"  x";
  EXPECT_EQ(wcstol(none, &end, 10), 0);
  // Without digits the end pointer returns to the very start, before the skipped blanks.
  EXPECT_EQ(end, none);
}

TEST(WideNumbers, RealReaderTakesTheLocaleDecimalPoint) {
  char16_t* end = nullptr;
  const char16_t* text = u" 2.5e3x";
  EXPECT_DOUBLE_EQ(wcstod(text, &end), 2500.0);
  EXPECT_EQ(end, text + 6);
  EXPECT_DOUBLE_EQ(_wtof(u"2,5"), 2.0);
  EXPECT_DOUBLE_EQ(_wtof(u"-.5"), -0.5);
  // An exponent mark without digits is not part of the number, so reading ends after the 1.
  EXPECT_DOUBLE_EQ(_wtof(u"1e"), 1.0);
  EXPECT_EQ(_wtof(u",1"), 0.0);
  NumericLocale german(u"de-DE");
  EXPECT_DOUBLE_EQ(_wtof(u"2,5"), 2.5);
  // The comma is now the decimal point, so the dot ends the number.
  EXPECT_DOUBLE_EQ(_wtof(u"2.5"), 2.0);
  EXPECT_DOUBLE_EQ(_wtof(u",1"), 0.1);
}

}  // namespace

#include "platform/crt16/wide_scanf.h"

namespace {

TEST(WideScanf, IntegerFieldsWithWidths) {
  unsigned int a = 0, b = 0, c = 0;
  // With no separator between the first two fields, only the width of 4 splits 1234 from abcd.
  EXPECT_EQ(swscanf_s(u"1234abcd-ff", u"%04x%04x-%x", &a, &b, &c), 3);
  EXPECT_EQ(a, 0x1234u);
  EXPECT_EQ(b, 0xABCDu);
  EXPECT_EQ(c, 0xFFu);
  int d = 0;
  EXPECT_EQ(swscanf_s(u"  -12 x", u"%d x", &d), 1);
  EXPECT_EQ(d, -12);
  EXPECT_EQ(swscanf_s(u"12-zz", u"%d-%x", &a, &b), 1);  // stops at what it cannot read
  EXPECT_EQ(swscanf_s(u"", u"%d", &d), -1);
  EXPECT_EQ(swscanf_s(u"{7}", u"{%u}", &a), 1);
  EXPECT_EQ(a, 7u);
}

}  // namespace
