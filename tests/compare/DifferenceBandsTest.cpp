// Display lines and bands of the compare panes: wrapping, which lines each band takes, folding
// and its timing on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/CDifferenceGroup.h"
#include "compare/ZODTextCompareManager.h"
#include "platform/kernel/clock.h"

namespace OXU {
namespace {

// At ten units a line, a band's height divided by ten is the number of rows it shows.
constexpr int kLineHeight = 10;

// Copies each line by its count, so the comparison covers exactly the characters the line claims,
// line feeds included.
std::vector<std::u16string> LineTexts(const TextCompareLines& lines) {
  std::vector<std::u16string> out;
  for (const auto& line : lines) out.emplace_back(line->text, static_cast<size_t>(line->count));
  return out;
}

TextCompareLines Wrap(const std::u16string& text, int32_t maxWidth, bool wrap) {
  // Static, so the widths still exist when the caller reads the returned lines. The next call
  // overwrites them, so lines from two calls must not be used side by side.
  static std::vector<int32_t> widths;
  widths.assign(text.size(), 10);
  TextCompareLines lines;
  // The whole text is passed as a single page, so no page boundary affects where lines end.
  WrapCompareText(lines, text.data(), static_cast<int32_t>(text.size()), {static_cast<int32_t>(text.size())},
                  widths.data(), maxWidth, wrap);
  return lines;
}

TEST(DifferenceBands, Wrapping) {
  struct Case {
    const char* name;
    std::u16string text;
    int32_t width;
    bool wrap;
    std::vector<std::u16string> expected;
  };
  // Every character is 10 wide. A width of 35 holds three characters (30) but not four (40), and
  // 55 holds five. "ab cdef" would therefore break inside the word after "ab cd", so the break
  // moves back to the space.
  const Case cases[] = {
      {"off: no line feed, one line", u"a long line without any line feed", 50, false,
       {u"a long line without any line feed"}},
      {"off: line feeds end lines", u"ab\ncd\n\n", 50, false, {u"ab\n", u"cd\n", u"\n"}},
      {"on: a word wider than the pane breaks at it", u"abcdefghij", 35, true, {u"abc", u"def", u"ghi", u"j"}},
      {"on: a word crossing the width moves whole", u"ab cdef", 55, true, {u"ab ", u"cdef"}},
      {"on: a line feed after text is a line of its own", u"ab\n", 55, true, {u"ab", u"\n"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LineTexts(Wrap(c.text, c.width, c.wrap)), c.expected) << c.name;
}

// A band's `unchanged` is a pointer to a record, so the records are kept beside the bands and must
// live as long as they do.
struct Panes {
  ZODTextCompareManager manager;
  TextDifferenceList records;
  std::vector<int32_t> widths1, widths2;
  TextCompareLines lines1, lines2;
  std::vector<CDifferenceGroup> bands;
};

// Runs the whole path from two one-page texts to bands: compare, wrap both sides, build. The fatal
// assertion leaves only this function, so after a failed comparison the caller goes on with empty
// bands; the tests check the band count before they index.
void Lay(const std::u16string& first, const std::u16string& second, Panes& panes) {
  TextPageSource pages1({{first, {}}}), pages2({{second, {}}});
  ASSERT_EQ(panes.manager.CompareSources(pages1, pages2, nullptr), 0);
  panes.records = panes.manager.GetDifferences();
  const std::u16string& text1 = panes.manager.GetFirstText().text;
  const std::u16string& text2 = panes.manager.GetSecondText().text;
  // Sized from the manager's text and not from the argument, because the wrapping needs one width
  // for each character of the text it is given.
  panes.widths1.assign(text1.size(), 10);
  panes.widths2.assign(text2.size(), 10);
  WrapCompareText(panes.lines1, text1.data(), static_cast<int32_t>(text1.size()),
                  panes.manager.GetFirstText().pageLengths, panes.widths1.data(), 1000, false);
  WrapCompareText(panes.lines2, text2.data(), static_cast<int32_t>(text2.size()),
                  panes.manager.GetSecondText().pageLengths, panes.widths2.data(), 1000, false);
  // Two context lines stay visible at each end of a folded band. The band's and the record's fold
  // state read by the tests start here.
  panes.bands = BuildDifferenceGroups(panes.lines1, panes.lines2, panes.records, 2, true, kLineHeight, u" lines");
}

// Each line gets its own letter, so no two lines are equal; up to 26 lines the letters run from a
// to z.
std::u16string NumberedLines(int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) text += u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"\n";
  return text;
}

// The differing last line has no line feed and forms the second band; the unchanged lines before
// it form the first. Only their number decides whether that band can fold.
TEST(DifferenceBands, TenUnchangedLinesDoNotFoldElevenDo) {
  Panes ten;
  Lay(NumberedLines(10) + u"old", NumberedLines(10) + u"new", ten);
  ASSERT_EQ(ten.bands.size(), 2u);
  EXPECT_EQ(ten.bands[0].lines1.size(), 10u);
  EXPECT_EQ(ten.bands[0].foldable, 0);
  EXPECT_EQ(ten.bands[0].height1, 10 * kLineHeight);

  Panes eleven;
  Lay(NumberedLines(11) + u"old", NumberedLines(11) + u"new", eleven);
  ASSERT_EQ(eleven.bands.size(), 2u);
  const CDifferenceGroup& band = eleven.bands[0];
  EXPECT_EQ(band.foldable, 1);
  EXPECT_EQ(band.folded, 1);  // the manager hides unchanged text
  // Eleven lines less two context lines at each end leave seven hidden.
  EXPECT_EQ(band.hidden1, 7);
  EXPECT_EQ(band.hidden2, 7);
  // Five rows: two context lines, one marker row, two context lines.
  EXPECT_EQ(band.height1, 5 * kLineHeight);
  EXPECT_EQ(band.label1, u"7 lines");
  std::vector<bool> hidden;
  for (int i = 0; i < 11; ++i) hidden.push_back(band.IsLineHidden(i));
  EXPECT_EQ(hidden, (std::vector<bool>{false, false, true, true, true, true, true, true, true, false, false}));
  EXPECT_EQ(eleven.bands[1].differenceNumber, 1);
  EXPECT_EQ(eleven.bands[1].kindMask, 4);
}

// The texts differ only from "beta" and "gamma" on, yet the whole third line belongs to the
// difference band. The unchanged band before it keeps two lines, although its equal text may reach
// into the third.
TEST(DifferenceBands, ADifferenceStartingMidLineTakesTheLineIntoItsBand) {
  Panes panes;
  Lay(u"first line\nsecond line\nalpha beta\nlast line one\nlast line two\n",
      u"first line\nsecond line\nalpha gamma\nlast line one\nlast line two\n", panes);
  ASSERT_EQ(panes.bands.size(), 3u);
  EXPECT_EQ(panes.bands[0].lines1.size(), 2u);
  EXPECT_EQ(panes.bands[1].differenceBand, 1);
  ASSERT_EQ(panes.bands[1].lines1.size(), 1u);
  EXPECT_EQ(std::u16string(panes.bands[1].lines1[0]->text, 11), u"alpha beta\n");
  EXPECT_EQ(panes.bands[2].differenceBand, 0);
  // A line's group is the index of its band, counted from zero.
  EXPECT_EQ(panes.lines1[2]->group, 1);
  // The changed record's lines count from its band's first line.
  for (const TextDifference& r : panes.records) {
    if (r.kind != DifferenceKind::kChanged) continue;
    EXPECT_EQ(r.group, 1);
    // Counted from the top of the pane this would be 2.
    EXPECT_EQ(r.firstLine1, 0);
  }
}

// The texts share no word, so nothing unchanged separates the differences and there is nothing to
// split the bands at.
TEST(DifferenceBands, WithoutUnchangedRecordsOneBandHoldsEveryLine) {
  Panes panes;
  Lay(u"abc\ndef", u"xyz\nuvw", panes);
  ASSERT_EQ(panes.bands.size(), 1u);
  EXPECT_EQ(panes.bands[0].differenceBand, 1);
  EXPECT_EQ(panes.bands[0].lines1.size(), panes.lines1.size());
  EXPECT_EQ(panes.bands[0].lines2.size(), panes.lines2.size());
}

// The expected values follow 100 milliseconds plus 20 for each row, capped at 500. Three rows give
// 160 and twenty give exactly 500; twenty-one would give 520 and are held at the cap.
TEST(DifferenceBands, FoldDurations) {
  EXPECT_FLOAT_EQ(CDifferenceGroup::FoldDuration(0), 100.0f);
  EXPECT_FLOAT_EQ(CDifferenceGroup::FoldDuration(3), 160.0f);
  EXPECT_FLOAT_EQ(CDifferenceGroup::FoldDuration(20), 500.0f);
  EXPECT_FLOAT_EQ(CDifferenceGroup::FoldDuration(21), 500.0f);
  EXPECT_FLOAT_EQ(CDifferenceGroup::FoldDuration(40), 500.0f);
}

TEST(DifferenceBands, FoldingAnimatesOverItsDuration) {
  // Switched before the animation starts, so its start and its steps are read from the same clock
  // and only the explicit advances move time.
  kernel::UseVirtualClock();
  Panes panes;
  Lay(NumberedLines(11) + u"old", NumberedLines(11) + u"new", panes);
  CDifferenceGroup& band = panes.bands[0];
  TextDifference* record = band.unchanged;
  ASSERT_NE(record, nullptr);
  // Unfolding 5 rows to 11: 6 rows, 220 milliseconds.
  band.StartExpand(kLineHeight);
  EXPECT_FLOAT_EQ(band.animationDuration, 220.0f);
  kernel::AdvanceVirtualClock(110);
  EXPECT_TRUE(band.StepAnimation(GetTickCount(), true, 2, kLineHeight));
  // Half the time gives half the way from 50 to 110, which is 80. Of these eight rows one is the
  // marker, and the other seven leave room for three whole context lines at each end.
  EXPECT_EQ(band.height1, 80);
  EXPECT_EQ(band.contextLines, 3);
  EXPECT_EQ(band.folded, 1);
  kernel::AdvanceVirtualClock(110);
  // The step that reaches the full 220 milliseconds returns false, and only then does the band
  // stop counting as folded; halfway it was still folded.
  EXPECT_FALSE(band.StepAnimation(GetTickCount(), true, 2, kLineHeight));
  EXPECT_EQ(band.folded, 0);
  // The record follows the band's state, so the choice is kept outside the band too.
  EXPECT_EQ(record->foldable, 0);
  EXPECT_EQ(band.height1, 11 * kLineHeight);
  EXPECT_EQ(band.foldStateChanged, 1);
  // Without smooth scrolling a fold ends at its first step.
  band.StartCollapse(2, kLineHeight);
  EXPECT_FALSE(band.StepAnimation(GetTickCount(), false, 2, kLineHeight));
  EXPECT_EQ(band.folded, 1);
  EXPECT_EQ(record->foldable, 1);
  EXPECT_EQ(band.contextLines, 2);
  EXPECT_EQ(band.height2, 5 * kLineHeight);
  // No object restores the clock at the end of the scope, so it is handed back by hand for the
  // tests that follow.
  kernel::UseRealClock();
}

}  // namespace
}  // namespace OXU
