// Text on a page built by a loader: laid out as it arrives, and burnt by redaction areas so that
// the characters under them are gone from the page and from the page file written afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/document/ZODPageTextRedaction.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODHeader.h"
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

// Closing what a burn erased: each run of erased characters leaves one space whatever its
// length, so that words of any length burn to the same text, and the characters after it keep
// their places.
TEST(PageText, ClosedRunsLeaveOneSpaceWhateverTheirLength) {
  for (const std::u16string word : {u"Thornbury", u"Zanzibar"}) {
    ZODPage page;
    page.CreateLoadingContext();
    ZODDrawTruetypeText* text = InsertText(page, u"met " + word + u" at noon", {0, 0});
    const std::vector<float> before = text->GetAdvances();
    const int length = static_cast<int>(word.size());
    EraseTextRange(page.GetDisplayList(), 4, 3 + length);
    page.CloseErasedText();
    EXPECT_EQ(text->GetText().Compare(u"met   at noon"), 0);
    const std::vector<float> after = text->GetAdvances();
    ASSERT_EQ(after.size(), 13u);
    EXPECT_FLOAT_EQ(after[4], before[3 + length]) << "the space ends where the word did";
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(after[5 + i], before[4 + length + i]);
    DLString pageText;
    page.GetText(pageText);
    EXPECT_GE(pageText.Find(u"met   at noon"), 0);
  }
}

// A page read from its file holds its advances in steps of its runs' largest advance; a burn that
// leaves a space wider than those steps hold keeps the run's advances whole in the page file it
// writes, so that the page read back draws every character it kept where the first one did.
TEST(PageText, APageReadBackAfterABurnKeepsItsCharactersWhereTheyWere) {
  TempFile original("original.dl"), burnt("burnt.dl");
  {
    ZODPage built;
    built.CreateLoadingContext();
    const float corners[4] = {0, 0, 40, 20};
    DLInsertHeader header{corners, 0.5f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
    built.InsertRecord(TypeCode::kHeader, &header);
    InsertText(built, u"Call Thornbury at noon", {0, 0}, 1.37f);
    const char16_t* none = u"";
    built.InsertRecord(TypeCode::kEnd, &none);
    ASSERT_TRUE(SavePageFile(built, original.Name(), ZODWriteOptions{}));
  }
  ZODPage read;
  ASSERT_TRUE(LoadPageFile(read, original.Name()));
  // Over "Thornbury": its characters' centres lie between 7.5 and 18.5.
  const DLPoint area[4] = {{6.9f, -1}, {19.0f, -1}, {19.0f, 30}, {6.9f, 30}};
  read.LayOutText(nullptr);
  BurnAreas(read, area, 4, 0, 0);
  read.CloseErasedText();
  ZODPage unburnt;
  ASSERT_TRUE(LoadPageFile(unburnt, original.Name()));
  unburnt.LayOutText(nullptr);
  ASSERT_TRUE(SavePageFile(read, burnt.Name(), ZODWriteOptions{}));
  EXPECT_NE(DumpPageFile(burnt.Name()).find("Text = Call   at noon"), std::string::npos) << DumpPageFile(burnt.Name());
  ZODPage again;
  ASSERT_TRUE(LoadPageFile(again, burnt.Name()));
  again.LayOutText(nullptr);
  const auto textOf = [](ZODPage& page) -> const ZODDrawTruetypeText* {
    for (auto it = page.GetDisplayList().GetBeginNode(); it != page.GetDisplayList().GetEndNode(); ++it)
      if ((*it)->GetTypeCode() == TypeCode::kTruetypeText) return static_cast<const ZODDrawTruetypeText*>(*it);
    return nullptr;
  };
  const ZODDrawTruetypeText* was = textOf(unburnt);
  const ZODDrawTruetypeText* now = textOf(again);
  ASSERT_NE(was, nullptr);
  ASSERT_NE(now, nullptr);
  ASSERT_EQ(now->GetText().Compare(u"Call   at noon"), 0);
  const std::vector<float>& before = was->GetAdvances();
  const std::vector<float>& after = now->GetAdvances();
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(after[i], before[i]) << i;
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(after[6 + i], before[14 + i]) << i;
}

}  // namespace
}  // namespace OXU::testing
