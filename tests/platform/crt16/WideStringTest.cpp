/*
 * Checks the wide string functions for case mapping, character classes, searching, bounded copying
 * and collation. Comparisons assert only the sign or zero of a result, not its size. The copy test
 * reuses one small buffer, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crt16/wide_collation.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/crt16/wide_string.h"

namespace {

TEST(WideString, CaseFoldingKnowsEveryScript) {
  EXPECT_EQ(_wcsicmp(u"Stra\u00C4e", u"stra\u00E4E"), 0);
  EXPECT_EQ(_wcsicmp(u"\u0391\u0392", u"\u03B1\u03B2"), 0);  // Greek
  // By code unit B (0x42) would come before a (0x61); folding case first puts a ahead.
  EXPECT_LT(_wcsicmp(u"a", u"B"), 0);
  EXPECT_EQ(_wcsnicmp(u"ABCx", u"abcy", 3), 0);
  EXPECT_NE(_wcsnicmp(u"ABCx", u"abcy", 4), 0);
  char16_t text[] = u"\u00C9COLE";
  // The size counts units with the terminator: five letters and the zero.
  _wcslwr_s(text, 6);
  EXPECT_EQ(std::u16string(text), u"\u00E9cole");
  EXPECT_EQ(towupper(u'\u00FF'), u'\u0178');
}

TEST(WideString, ClassesComeFromTheCharacterDatabase) {
  for (char16_t c : {u' ', u'\t', u'\n', u'\v', u'\f', u'\r', u'\u00A0', u'\u3000'}) {
    EXPECT_TRUE(iswspace(c)) << static_cast<int>(c);
  }
  EXPECT_FALSE(iswspace(u'x'));
  EXPECT_TRUE(iswalpha(u'\u05D0'));
  EXPECT_TRUE(iswdigit(u'7'));
  EXPECT_FALSE(iswdigit(u'x'));
}

TEST(WideString, SearchAndBoundedCopies) {
  const char16_t* text = u"abcabc";
  EXPECT_EQ(wcsstr(text, u"ca"), text + 2);
  EXPECT_EQ(wcsstr(text, u""), text);
  EXPECT_EQ(wcsrchr(text, u'a'), text + 3);
  EXPECT_EQ(wcschr(text, u'\0'), text + 6);
  EXPECT_LT(wcscmp(u"a", u"\xFFFF"), 0);  // unsigned units
  char16_t small[4];
  // Four letters need five units, so the copy fails and leaves an empty string, not a cut one.
  EXPECT_NE(wcscpy_s(small, 4, u"abcd"), 0);
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(wcscpy_s(small, 4, u"ab"), 0);
  // Appending needs the "ab" of the line before; with c and the terminator it fills the four units
  // exactly.
  EXPECT_EQ(wcscat_s(small, 4, u"c"), 0);
  EXPECT_EQ(std::u16string(small), u"abc");
}

// Collation orders letters as a reader does, not by their code units, even in the classic
// locale: small before capital of one letter, accents after the plain letter.
TEST(WideString, CollationOrdersAsAReaderDoes) {
  EXPECT_LT(wcscoll(u"apple", u"Banana"), 0);
  EXPECT_LT(wcscoll(u"a", u"A"), 0);
  EXPECT_EQ(_wcsicoll(u"a", u"A"), 0);
  // Ignoring case does not ignore accents: they still break the tie between equal letters.
  EXPECT_LT(_wcsicoll(u"resume", u"r\u00E9sum\u00E9"), 0);
  EXPECT_GT(_wcsicoll(u"Zeta", u"alpha"), 0);
}

}  // namespace
