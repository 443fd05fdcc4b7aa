// Text on a page built by a loader: laid out as it arrives, and burnt by redaction areas so that
// the characters under them are gone from the page and from the page file written afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageTextRedaction.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

TEST(PageText, LoaderTextIsLaidOutAsItArrives) {
  ZODPage page;
  page.CreateLoadingContext();
  ZODDrawTruetypeText* text = InsertText(page, u"abcd", {0, 0});
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->IsLaidOut());
  EXPECT_EQ(text->GetAdvances(), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_FALSE(page.HoldsCJKText());
  InsertText(page, u"\u4E2D\u6587", {0, 20});
  EXPECT_TRUE(page.HoldsCJKText());

  // Text without characters never reaches the page.
  const int count = page.GetDisplayList().GetCount();
  DLInsertTruetypeText empty{0, u"", 0, 0, 0, 0, {0, 0, 0}, 0, nullptr};
  page.InsertRecord(TypeCode::kTruetypeText, &empty);
  EXPECT_EQ(page.GetDisplayList().GetCount(), count);
}

TEST(PageText, BurningRemovesTheCoveredCharacters) {
  ZODPage page;
  page.CreateLoadingContext();
  ZODDrawTruetypeText* top = InsertText(page, u"abcd", {0, 0});
  ZODDrawTruetypeText* bottom = InsertText(page, u"efgh", {0, 20});
  // Character centres lie half a unit along and 4 above the baseline; the kept area saves "f".
  const DLPoint areas[8] = {{0.8f, -1}, {2.9f, -1}, {2.9f, 30}, {0.8f, 30},
                            {1.0f, 19}, {1.9f, 19}, {1.9f, 30}, {1.0f, 30}};
  BurnAreas(page, areas, 4, 4, 0);
  EXPECT_EQ(top->GetText().Compare(u"a\uFFFF\uFFFFd"), 0);
  EXPECT_EQ(bottom->GetText().Compare(u"ef\uFFFFh"), 0);
  EXPECT_EQ(top->GetAdvances(), (std::vector<float>{1, 3, 3, 4}));
  EXPECT_EQ(page.GetDisplayList().GetCount(), 2);
}

TEST(PageText, FindsAndErasesByRunningIndex) {
  ZODPage page;
  page.CreateLoadingContext();
  ZODDrawTruetypeText* top = InsertText(page, u"abcd", {0, 0});
  ZODDrawTruetypeText* bottom = InsertText(page, u"efgh", {0, 20});
  const DLPoint quad[4] = {{2.1f, -1}, {9, -1}, {9, 30}, {2.1f, 30}};
  std::vector<int> starts, ends;
  FindTextInQuads(page.GetDisplayList(), quad, 4, starts, ends);
  EXPECT_EQ(starts, (std::vector<int>{2, 6}));
  EXPECT_EQ(ends, (std::vector<int>{3, 7}));
  EraseTextRange(page.GetDisplayList(), 3, 4);
  EXPECT_EQ(top->GetText().Compare(u"abc\uFFFF"), 0);
  EXPECT_EQ(bottom->GetText().Compare(u"\uFFFFfgh"), 0);
}

// A run taken for a shadow copy is not page text: erasing a range of the page text leaves it,
// and a burn takes only the characters its area covers, whatever the run it was taken to copy.
TEST(PageText, ShadowsLoseOnlyWhatAnAreaCovers) {
  ZODPage page;
  page.CreateLoadingContext();
  ZODDrawTruetypeText* shadow = InsertText(page, u"wxyz", {0, 40});
  shadow->MarkAsShadow(true);
  ZODDrawTruetypeText* text = InsertText(page, u"abcd", {0, 0});
  EraseTextRange(page.GetDisplayList(), 0, 1);
  EXPECT_EQ(text->GetText().Compare(u"\uFFFF\uFFFFcd"), 0);
  EXPECT_EQ(shadow->GetText().Compare(u"wxyz"), 0);
  // Over "c" of the text only: the shadow's "y", at the same index but elsewhere, stays.
  const DLPoint area[4] = {{2.1f, -1}, {2.9f, -1}, {2.9f, 30}, {2.1f, 30}};
  BurnAreas(page, area, 4, 0, 0);
  EXPECT_EQ(text->GetText().Compare(u"\uFFFF\uFFFF\uFFFFd"), 0);
  EXPECT_EQ(shadow->GetText().Compare(u"wxyz"), 0);
}

}  // namespace
}  // namespace OXU::testing
