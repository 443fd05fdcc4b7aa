// The find-all search a document keeps: the markup view has the markup controller run it again
// over each page it comes to, and over every page when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "displaylist/document/SelectionGroup.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "displaylist/document/ZODTextSearchDocument.h"
#include "view/ViewFixture.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace OXU::testing {
namespace {

// Joins a real view and controller over the pages that AddSearchPages adds. The tests rely on
// their text: "beta" stands at offset 6 of page 0 and at the start of page 2, and page 1 does not
// contain it.
class MarkupViewSearchTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    AddSearchPages();
    OpenMainView(markupView);
    controller.SetOwner(&app);
    controller.AttachView(&markupView);
    controller.AttachRedlineableView(&markupView);
  }
  // Takes the links apart before the base fixture goes: the controller releases the view in the
  // reverse order of attaching, then the view releases the document.
  void TearDown() override {
    controller.DetachRedlineableView(&markupView);
    controller.DetachView(&markupView);
    markupView.DetachDocument(&document);
    ViewTest::TearDown();
  }
  // (page, first, last) of every markup text highlight.
  std::vector<std::vector<int>> Hits() {
    // Builds a new list on each call, in the order the view keeps its highlights, so the
    // comparisons below check order as well as content.
    std::vector<std::vector<int>> hits;
    for (const ZODTextHighlight& hit : markupView.GetMarkupTextHighlights()) hits.push_back({hit.page, hit.first, hit.last});
    return hits;
  }

  ZODRedlineableView markupView;
  ZODRedlineableController controller;
};

TEST_F(MarkupViewSearchTest, TheKeptSearchMarksThePagesTheViewComesTo) {
  controller.GotoPage(2);
  EXPECT_TRUE(Hits().empty()) << "nothing is kept yet";

  // The query and its colour are stored on the document, and nothing is marked by that alone.
  // Going to a page afterwards is what runs the search.
  TextSearchQuery search;
  search.expressions.push_back(DLString(u"beta"));
  document.StoreFindAllQuery(search, DLColor(0, 200, 0));
  controller.GotoPage(0);
  ASSERT_FALSE(Hits().empty());
  for (const std::vector<int>& hit : Hits()) EXPECT_NE(hit[0], 1) << "the page without the word has no hit";
  EXPECT_NE(std::find(Hits().begin(), Hits().end(), std::vector<int>{0, 6, 9}), Hits().end());
  EXPECT_EQ(markupView.GetMarkupTextHighlights()[0].colour, DLColor(0, 200, 0));

  markupView.ApplyDocumentSearchToAllPages();
  // Ends are inclusive: "beta" after "alpha " covers 6 to 9, and at the start of page 2 it covers
  // 0 to 3. Page 0 was already searched on arrival, so the exact match also shows that its hit is
  // not listed twice.
  EXPECT_EQ(Hits(), (std::vector<std::vector<int>>{{0, 6, 9}, {2, 0, 3}}));
}

TEST_F(MarkupViewSearchTest, PageTextsAndLiteralPatterns) {
  DLString text(u"left over");
  controller.GetPageText(3, text, 1);
  EXPECT_EQ(text.ToMultiByte(), std::string("beta delta\n")) << "page 3 less the offset of 1";
  // Page 0 less the offset of 1 is no page, and the text from the call before must be cleared
  // rather than left standing.
  controller.GetPageText(0, text, 1);
  EXPECT_EQ(text.GetLength(), 0);
  EXPECT_EQ(controller.GetPageTextLength(2), 0) << "no page is shown yet";
  controller.GotoPage(0);
  EXPECT_EQ(controller.GetPageTextLength(2), 11);
  // A controller with no view attached answers 0 instead of failing.
  ZODRedlineableController detached;
  EXPECT_EQ(detached.GetPageTextLength(2), 0);

  struct Case {
    const char16_t* text;
    const char* pattern;
  };
  // Characters with a meaning in a regular expression get a backslash, a space or tab becomes \s,
  // and a hyphen stays as it is. The backslashes are doubled here only because these are C++
  // literals.
  for (const Case& c : {Case{u"a.b c", "a\\.b\\sc"}, Case{u"x-y", "x-y"}, Case{u"#$()*+./?[\\]^{|}", "\\#\\$\\(\\)\\*\\+\\.\\/\\?\\[\\\\\\]\\^\\{\\|\\}"},
                        Case{u"tab\there", "tab\\shere"}}) {
    // Starts with other text so that a result appended to it, instead of replacing it, would show.
    DLString pattern(u"old");
    controller.MakeSearchPattern(DLString(c.text), pattern);
    EXPECT_EQ(pattern.ToMultiByte(), std::string(c.pattern));
  }
  EXPECT_FALSE(controller.RedactTextLikeSelection()) << "nothing redacts yet";
}

TEST_F(MarkupViewSearchTest, HitsComeWithTheWordsAroundThem) {
  std::vector<ZODTextHighlight> hits(2);
  hits[0].Set(0, 6, 9, DLColor());
  hits[1].Set(2, 0, 3, DLColor());
  DLString before, hit, after;
  // Asks for one word before and none after. The hits of one call are joined in the same strings:
  // "beta" twice gives "betabeta", while only the first hit has a word before it, since the second
  // starts its page. The result counts the hits that gave a context.
  EXPECT_EQ(controller.GetTextContext(hits, 1, 0, before, hit, after), 2);
  EXPECT_EQ(before.ToMultiByte(), std::string("alpha "));
  EXPECT_EQ(hit.ToMultiByte(), std::string("betabeta"));
  EXPECT_EQ(after.ToMultiByte(), std::string(""));
  // Emptied here so that nothing from the first call can pass for a result of the second.
  before = hit = after = DLString();
  hits[1].Set(2, 5, 400, DLColor());  // past the page's text: no context
  EXPECT_EQ(controller.GetTextContext(hits, 0, 1, before, hit, after), 1);
  EXPECT_EQ(hit.ToMultiByte(), std::string("beta"));
  ZODRedlineableController detached;
  EXPECT_EQ(detached.GetTextContext(hits, 1, 1, before, hit, after), 0);
}

TEST_F(MarkupViewSearchTest, HitsTravelAsSelectionGroupsAndComeBack) {
  controller.GotoPage(0);
  ZODTextHighlight beta;
  beta.Set(2, 0, 3, DLColor(255, 0, 0));
  markupView.SetHighlights({beta}, true, false);
  SelectionGroup group;
  group.GetSelections().emplace_back(DLString(u"stale"), SelectionRange());
  // With mask 0 nothing is exported although a highlight exists.
  EXPECT_EQ(controller.ExportSearchHits(group, 0, 0), 0);
  EXPECT_TRUE(group.GetSelections().empty()) << "the group is emptied first";

  // Mask 7 fills content, colour and range. Without the 0x8000 bit the range is an offset into the
  // whole document's text, and inclusive ends 0 and 3 become a length of 4.
  ASSERT_EQ(controller.ExportSearchHits(group, 7, 0), 1);
  const Selection& exported = group.GetSelections()[0];
  EXPECT_EQ(DLString(exported.GetContent()).ToMultiByte(), std::string("beta"));
  EXPECT_EQ(exported.GetColour(), std::optional<DLColor>(DLColor(255, 0, 0)));
  EXPECT_FALSE(exported.GetRange().IsOnPage());
  EXPECT_EQ(exported.GetRange().GetStart(), document.GetTextIndex()->PageToGlobalOffset(2, 0));
  EXPECT_EQ(exported.GetRange().GetLength(), 4);
  // The 0x8000 bit asks for a page range instead, and the last argument is added to the page: 2 +
  // 10 gives 12.
  ASSERT_EQ(controller.ExportSearchHits(group, 4 | 0x8000, 10), 1);
  const SelectionRange& onPage = group.GetSelections()[0].GetRange();
  EXPECT_EQ((std::vector<int>{onPage.IsOnPage(), onPage.GetPage(), onPage.GetStart(), onPage.GetLength()}),
            (std::vector<int>{1, 12, 0, 4}));

  // Back as markup hits: page ranges moved back and cut to the page's text, document ranges
  // split by page; ranges past the pages or their text are dropped.
  SelectionGroup back;
  // 12 - 10 is page 2, whose text has 11 characters, so a length of 100 from 6 is cut to end at
  // 10.
  back.GetSelections().emplace_back(DLString(), SelectionRange::OnPage(12, 6, 100));
  // The page offset of 10 does not touch a document range: it comes back as page 0, 6 to 9.
  back.GetSelections().emplace_back(DLString(), SelectionRange::InDocument(document.GetTextIndex()->PageToGlobalOffset(0, 6), 4),
                                    DLColor(0, 0, 255));
  // 13 - 10 is page 3, one past the last page.
  back.GetSelections().emplace_back(DLString(), SelectionRange::OnPage(13, 0, 2));
  // 11 - 10 is page 1, which exists, but its text ends before offset 50.
  back.GetSelections().emplace_back(DLString(), SelectionRange::OnPage(11, 50, 2));
  controller.ImportMarkupHits(back, 10);
  EXPECT_EQ(Hits(), (std::vector<std::vector<int>>{{2, 6, 10}, {0, 6, 9}}));
  // The first selection carried no colour, so it takes the default one; the second keeps its own.
  EXPECT_EQ(markupView.GetMarkupTextHighlights()[0].colour, SelectionGroup::kDefaultColour);
  EXPECT_EQ(markupView.GetMarkupTextHighlights()[1].colour, DLColor(0, 0, 255));

  // The group still holds the page range exported with 10 added, so importing with the same offset
  // returns the original highlight.
  controller.ImportSearchHits(group, 10);
  ASSERT_EQ(markupView.GetHighlights().size(), 1u);
  EXPECT_EQ((std::vector<int>{markupView.GetHighlights()[0].page, markupView.GetHighlights()[0].first,
                              markupView.GetHighlights()[0].last}),
            (std::vector<int>{2, 0, 3}));
  // Search hits and markup hits are separate lists, and each has its own clearing call.
  controller.ClearSearchHits();
  controller.ClearMarkupHits();
  EXPECT_TRUE(markupView.GetHighlights().empty());
  EXPECT_TRUE(Hits().empty());
}

}  // namespace
}  // namespace OXU::testing
