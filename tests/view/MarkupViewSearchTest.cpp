// The find-all search a document keeps: the markup view has the markup controller run it again
// over each page it comes to, and over every page when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "displaylist/document/ZODTextSearchDocument.h"
#include "view/ViewFixture.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace OXU::testing {
namespace {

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
  void TearDown() override {
    controller.DetachRedlineableView(&markupView);
    controller.DetachView(&markupView);
    markupView.DetachDocument(&document);
    ViewTest::TearDown();
  }
  // (page, first, last) of every markup text highlight.
  std::vector<std::vector<int>> Hits() {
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

  TextSearchQuery search;
  search.expressions.push_back(DLString(u"beta"));
  document.StoreFindAllQuery(search, DLColor(0, 200, 0));
  controller.GotoPage(0);
  ASSERT_FALSE(Hits().empty());
  for (const std::vector<int>& hit : Hits()) EXPECT_NE(hit[0], 1) << "the page without the word has no hit";
  EXPECT_NE(std::find(Hits().begin(), Hits().end(), std::vector<int>{0, 6, 9}), Hits().end());
  EXPECT_EQ(markupView.GetMarkupTextHighlights()[0].colour, DLColor(0, 200, 0));

  markupView.ApplyDocumentSearchToAllPages();
  EXPECT_EQ(Hits(), (std::vector<std::vector<int>>{{0, 6, 9}, {2, 0, 3}}));
}

TEST_F(MarkupViewSearchTest, PageTextsAndLiteralPatterns) {
  DLString text(u"left over");
  controller.GetPageText(3, text, 1);
  EXPECT_EQ(text.ToMultiByte(), std::string("beta delta\n")) << "page 3 less the offset of 1";
  controller.GetPageText(0, text, 1);
  EXPECT_EQ(text.GetLength(), 0);
  EXPECT_EQ(controller.GetPageTextLength(2), 0) << "no page is shown yet";
  controller.GotoPage(0);
  EXPECT_EQ(controller.GetPageTextLength(2), 11);
  ZODRedlineableController detached;
  EXPECT_EQ(detached.GetPageTextLength(2), 0);

  struct Case {
    const char16_t* text;
    const char* pattern;
  };
  for (const Case& c : {Case{u"a.b c", "a\\.b\\sc"}, Case{u"x-y", "x-y"}, Case{u"#$()*+./?[\\]^{|}", "\\#\\$\\(\\)\\*\\+\\.\\/\\?\\[\\\\\\]\\^\\{\\|\\}"},
                        Case{u"tab\there", "tab\\shere"}}) {
    DLString pattern(u"old");
    controller.MakeSearchPattern(DLString(c.text), pattern);
    EXPECT_EQ(pattern.ToMultiByte(), std::string(c.pattern));
  }
  EXPECT_FALSE(controller.RedactTextLikeSelection()) << "nothing redacts yet";
}

}  // namespace
}  // namespace OXU::testing
