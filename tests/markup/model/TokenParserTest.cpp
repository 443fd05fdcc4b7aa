// The stamp token parser over the banner token language: collecting distinct tokens and
// expanding texts from the collected values.
#include <gtest/gtest.h>

#include "MarkupFakes.h"
#include "markup/model/CTokenParser.h"

using namespace OXU;
using namespace markuptest;

namespace {

TEST(TokenParserTest, CollectingKeepsEachDistinctTokenOnceInOrder) {
  std::vector<StampToken> tokens;
  CTokenParser::CollectTokens(tokens, u"Approved %date+3 by %User, %USER and %user(x) on %Date+3 %date-3 %%date");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(Utf8(tokens[0].name), "date");
  EXPECT_EQ(tokens[0].number, 3);
  EXPECT_EQ(Utf8(tokens[1].name), "User");
  EXPECT_EQ(Utf8(tokens[2].parameter), "x");
  EXPECT_EQ(tokens[3].number, -3);  // another number is another token
  for (const StampToken& token : tokens) EXPECT_EQ(token.value.GetLength(), 0);

  // An entry without a name is never added.
  StampToken nameless;
  CTokenParser::AddUnique(tokens, nameless);
  EXPECT_EQ(tokens.size(), 4u);
}

TEST(TokenParserTest, ExpandingAnswersFromTheListOnly) {
  std::vector<StampToken> tokens;
  CTokenParser::CollectTokens(tokens, u"%date+3 %user");
  tokens[0].value = u"2026-12-21";
  tokens[1].value = u"alice";
  EXPECT_EQ(Utf8(CTokenParser::ExpandText(tokens, u"Due %DATE+3 for %User")), "Due 2026-12-21 for alice");
  // A different number or argument finds no value and expands to nothing.
  EXPECT_EQ(Utf8(CTokenParser::ExpandText(tokens, u"[%date+4][%user(x)]")), "[][]");
  // A value longer than the answer buffer is cut to it.
  tokens[1].value = DLString(std::u16string(5000, u'v').c_str());
  EXPECT_EQ(CTokenParser::ExpandText(tokens, u"%user").GetLength(), CDLUICallback::kTokenBufferCapacity - 1);
}

}  // namespace
