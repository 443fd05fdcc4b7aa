// The page's text made to read as the page shows it: shadow copies, vertical columns, line ends
// and the gaps between words on one baseline.
#include <gtest/gtest.h>

#include <string>

#include "PageDrawing.h"
#include "PageTestSupport.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageTextCleanup.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

// A page being built, its text 8 units high.
void StartTextPage(ZODPage& page) {
  page.CreateLoadingContext();
  float height = 8;
  page.InsertRecord(TypeCode::kTextHeight, &height);
}

std::u16string PageText(ZODPage& page) {
  DLString text;
  page.GetDisplayList().AppendText(text);
  return std::u16string(text.GetData(), text.GetLength());
}

TEST(PageTextCleanup, AShadowCopyLeavesThePageTextAndLinesAndWordsStayApart) {
  ZODPage page;
  StartTextPage(page);
  ZODDrawTruetypeText* hello = InsertText(page, u"Hello", {10, 50}, 5);
  ZODDrawTruetypeText* shadow = InsertText(page, u"Hello", {10.5f, 50.5f}, 5);  // the offset copy
  InsertText(page, u"there", {45, 50}, 5);  // on the same baseline, a word gap further
  InsertText(page, u"next", {10, 20}, 5);
  page.ReleaseLoadingContext();
  const std::vector<uint8_t> before = DrawPage(page, 120, 80);

  int shadows = -1;
  CleanUpPageText(page, true, &shadows);
  EXPECT_EQ(shadows, 1);
  EXPECT_FALSE(hello->IsShadow());
  EXPECT_TRUE(shadow->IsShadow());
  EXPECT_EQ(PageText(page), u"Hello there\nnext\n");
  // The space spans the gap: "there" starts where the run now ends.
  EXPECT_FLOAT_EQ(hello->GetBaselineLength(), 35.0f);
  EXPECT_EQ(DescribeDifference(DrawPage(page, 120, 80), before, 120, 80), "same");

  // Once clean, the text stays as it is.
  CleanUpPageText(page, true, &shadows);
  EXPECT_EQ(shadows, 0);
  EXPECT_EQ(PageText(page), u"Hello there\nnext\n");
}

TEST(PageTextCleanup, DifferentTextOrTextApartIsNoShadow) {
  ZODPage page;
  StartTextPage(page);
  InsertText(page, u"Hello", {10, 50}, 5);
  ZODDrawTruetypeText* other = InsertText(page, u"Jelly", {10.5f, 50.5f}, 5);
  ZODDrawTruetypeText* apart = InsertText(page, u"Hello", {10, 30}, 5);
  int shadows = -1;
  CleanUpPageText(page, true, &shadows);
  EXPECT_EQ(shadows, 0);
  EXPECT_FALSE(other->IsShadow());
  EXPECT_FALSE(apart->IsShadow());
}

// A line that ends in a hyphen goes on in the next line, with or without a blank after the
// hyphen; any other line ends in a line feed, and a page's last line too, unless it ends in a
// hyphen: its text then runs on into the next page's.
TEST(PageTextCleanup, ALineBrokenAfterAHyphenGoesOnInTheNext) {
  struct Case {
    std::u16string upper, lower, text;
  } cases[] = {
      {u"SSN 456-78-", u"9012 here", u"SSN 456-78-9012 here\n"},
      {u"SSN 456-78- ", u"9012 here", u"SSN 456-78-9012 here\n"},
      {u"well-", u"known", u"well-known\n"},
      {u"SSN 456-78", u"9012 here", u"SSN 456-78\n9012 here\n"},
      {u"first", u"SSN 456-78-", u"first\nSSN 456-78-"},
  };
  for (const Case& c : cases) {
    ZODPage page;
    StartTextPage(page);
    InsertText(page, c.upper, {10, 50}, 5);
    InsertText(page, c.lower, {10, 20}, 5);
    CleanUpPageText(page, true);
    EXPECT_EQ(PageText(page), c.text) << std::string(c.upper.begin(), c.upper.end());
  }
}

TEST(PageTextCleanup, ColumnsOfEastAsianCharactersAreVerticalLines) {
  ZODPage page;
  StartTextPage(page);
  ZODDrawTruetypeText* top = InsertText(page, u"\u4E2D", {10, 80}, 8);
  ZODDrawTruetypeText* middle = InsertText(page, u"\u6587", {10, 72}, 8);
  ZODDrawTruetypeText* foot = InsertText(page, u"\u5B57", {10, 64}, 8);
  ZODDrawTruetypeText* across = InsertText(page, u"\u4E2D\u6587\u5B57", {40, 20}, 8);
  ASSERT_TRUE(page.HoldsCJKText());
  CleanUpPageText(page, true);
  EXPECT_TRUE(top->IsVerticalLine() && middle->IsVerticalLine() && foot->IsVerticalLine());
  EXPECT_FALSE(across->IsVerticalLine());
  // The column reads as one line.
  EXPECT_EQ(PageText(page), u"\u4E2D\u6587\u5B57\n\u4E2D\u6587\u5B57\n");
}

}  // namespace
}  // namespace OXU::testing
