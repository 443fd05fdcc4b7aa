/*
 * Checks how report paragraphs are broken into lines and how a changemark's report is put together
 * from such lines. Wrapped runs the wrapper at height 10 and turns the result into plain strings,
 * so that tables of expected lines can be compared whole. The changemark test compares the
 * complete sequence of lines, blanks included, because the spacing is part of the report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "render/ChangemarkPrintReport.h"
#include "render/ReportLines.h"

namespace OXU {
namespace {

// Every character measures half the text height: at height 10 one character is 5 wide.
std::vector<std::string> Wrapped(const std::u16string& text, float width, bool small = false) {
  ReportLines lines;
  WrapParagraph(text.c_str(), static_cast<int>(text.size()), 10.0f, width, false, small, lines);
  std::vector<std::string> out;
  for (const ReportLine& line : lines) out.push_back(DLString(line.text).ToMultiByte());
  return out;
}

TEST(WrapParagraph, BreaksAndWidths) {
  // Width 30 holds six characters, so "aaa bbb" at 35 does not fit and the line breaks after the
  // space, which stays at its end. A word without spaces is cut after the character that crosses
  // the width: at 22 a line takes five characters, 25 wide.
  const struct {
    std::u16string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {u"abc", 100.0f, {"abc"}},
      {u"one\r\ntwo", 100.0f, {"one", "two"}},
      {u"one\n\ntwo", 100.0f, {"one", "", "two"}},
      {u"aaa bbb ccc", 30.0f, {"aaa ", "bbb ", "ccc"}},
      {u"abcdefghij", 22.0f, {"abcde", "fghij"}},
      {u"", 100.0f, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Wrapped(c.text, c.width), c.lines) << c.width;
  // Small paragraphs wrap at three quarters of the width.
  EXPECT_EQ(Wrapped(u"aaa bbb", 40.0f, true), (std::vector<std::string>{"aaa ", "bbb"}));
  // Seven characters need 35, which fits the full 40 but not three quarters of it, 30.
  EXPECT_EQ(Wrapped(u"aaa bbb", 40.0f, false), (std::vector<std::string>{"aaa bbb"}));
}

TEST(WrapParagraph, CopiedLinesPointToTheirOwnText) {
  ReportLines lines;
  const std::u16string text = u"one\ntwo";
  WrapParagraph(text.c_str(), 7, 10.0f, 100.0f, true, false, lines);
  const ReportLines copy = lines;
  // The source of a copied line has to point into the copy's own text, or it would depend on the
  // lifetime of the line it was copied from.
  EXPECT_EQ(copy.back().source, copy.back().text.GetData());
  EXPECT_EQ(copy.back().length, 3);
  EXPECT_TRUE(copy.back().bold);
}

TEST(ChangemarkReport, LinesOfAChangemarkWithReplies) {
  CChangemarkPrintReport report;
  report.number = 7;
  report.title = u"Door";
  report.author = u"ann";
  report.replies.emplace_back(0, DLString(u"bob"), DLString(u"ok"), DLString(), DLString());
  std::vector<std::string> texts;
  // This first call fixes the lines. The later call passes a width of 10, at which the texts would
  // wrap into many more lines, and still gets these 13.
  for (const ReportLine& line : report.BuildLines(10.0f, 1000.0f, nullptr))
    texts.push_back(DLString(line.text).ToMultiByte());
  const std::vector<std::string> expected = {"7  -  Door", "", "Created by: ann", "", "", "--------- 1 Reply ---------",
                                             "", "", "Reply by :bob", "", "ok", "", ""};
  EXPECT_EQ(texts, expected);
  EXPECT_TRUE(report.lines.front().bold);
  EXPECT_TRUE(report.lines.front().paragraphEnd);
  EXPECT_TRUE(std::next(report.lines.begin(), 2)->small);
  // A second call answers the same lines.
  EXPECT_EQ(report.BuildLines(20.0f, 10.0f, nullptr).size(), expected.size());

  CChangemarkPrintReport none;
  none.currentCategory = u"Open";
  ReportContext context;
  // The stub ignores the time it is given, so the expected text depends on neither clock nor time
  // zone.
  context.formatDate = [](int32_t) { return DLString(u"today"); };
  none.creationTime = 5;
  std::vector<std::string> lines;
  for (const ReportLine& line : none.BuildLines(10.0f, 1000.0f, &context)) lines.push_back(DLString(line.text).ToMultiByte());
  EXPECT_EQ(lines[2], "Status as of today");
  EXPECT_EQ(lines[3], "Type: Open");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "--------- 0 Replies ---------"), lines.end());
}

}  // namespace
}  // namespace OXU
