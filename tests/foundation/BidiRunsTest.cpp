/*
 * Checks how text is split into runs in display order and how the advances follow their
 * characters. SplitText gives the characters the advances 1, 2, 3 and so on, so each advance found
 * in a run tells which place in the source text it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DLString.h"

using OXU::DLString;

namespace {

struct Split {
  bool hasRightToLeft;
  std::vector<std::u16string> runs;
  std::vector<std::vector<float>> advances;
};

Split SplitText(const char16_t* text) {
  DLString s(text);
  std::vector<float> advances;
  for (int i = 0; i < s.GetLength(); ++i) advances.push_back(static_cast<float>(i + 1));
  std::vector<DLString> runs;
  Split split;
  split.hasRightToLeft = OXU::SplitBidiRuns(s, advances.data(), runs, split.advances);
  for (const DLString& r : runs) split.runs.emplace_back(r.GetData(), r.GetLength());
  return split;
}

TEST(BidiRuns, LeftToRightTextKeepsItsOrder) {
  Split split = SplitText(u"ab cd");
  EXPECT_FALSE(split.hasRightToLeft);
  EXPECT_EQ(split.runs, (std::vector<std::u16string>{u"ab", u" ", u"cd"}));
  EXPECT_EQ(split.advances, (std::vector<std::vector<float>>{{1, 2}, {3}, {4, 5}}));
}

TEST(BidiRuns, MostlyRightToLeftTextComesInReverse) {
  // Hebrew word, space, Hebrew word: the space between right-to-left runs joins them.
  Split split = SplitText(u"\u05E9\u05DC \u05D5\u05DD x");
  EXPECT_TRUE(split.hasRightToLeft);
  EXPECT_EQ(split.runs,
            (std::vector<std::u16string>{u"x", u" ", u"\u05D5\u05DD", u" ", u"\u05E9\u05DC"}));
  // Only the order of the runs is reversed: the first word comes last, yet its advances still read
  // 1, 2.
  EXPECT_EQ(split.advances.back(), (std::vector<float>{1, 2}));

  // Without the Latin letter the blank no longer splits the text, and all three characters share
  // one run.
  Split joined = SplitText(u"\u05E9 \u05DC");
  EXPECT_EQ(joined.runs, (std::vector<std::u16string>{u"\u05E9 \u05DC"}));
  EXPECT_EQ(joined.advances, (std::vector<std::vector<float>>{{1, 2, 3}}));
}

TEST(BidiRuns, MostlyLeftToRightTextWithARightToLeftWord) {
  Split split = SplitText(u"abc \u05E9\u05DC");
  EXPECT_TRUE(split.hasRightToLeft);
  // Two Hebrew letters against three Latin ones do not turn the order of the runs.
  EXPECT_EQ(split.runs, (std::vector<std::u16string>{u"abc", u" ", u"\u05E9\u05DC"}));
}

}  // namespace
