// Searches through the controller's search host: hits stepped through page by page become the
// view's text selection and are framed, find-all hits reach the markup side of the view, and
// the next search starts from the hit the view holds.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/CPointList.h"
#include "markup/tools/ZODRedlineSearch.h"
#include "view/ViewFixture.h"
#include "view/ZODController.h"
#include "view/ZODControllerSearchHost.h"
#include "view/ZODRedlineableView.h"

namespace OXU::testing {
namespace {

class ControllerSearchTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    AddSearchPages();
    OpenMainView(markupView);
    controller.SetOwner(&app);
    controller.AttachView(&markupView);
    controller.GotoPage(0);
  }
  void TearDown() override {
    markupView.DetachDocument(&document);
    ViewTest::TearDown();
  }

  // Where the view's text selection lies, and whether a search made it.
  std::vector<int> Selection() {
    int firstPage, firstStart, lastPage, lastEnd;
    host.GetTextSelectionExtent(firstPage, firstStart, lastPage, lastEnd);
    return {firstPage, firstStart, lastPage, lastEnd, host.IsHitSelected()};
  }

  int Find(const char16_t* query, bool forward, bool findAll = false) {
    SearchOptions options;
    options.fromCurrent = true;
    options.forward = forward;
    options.findAll = findAll;
    std::vector<HitRecord> results;
    return search.FindAndRedact(query, options, results);
  }

  ZODRedlineableView markupView;
  ZODController controller;
  ZODControllerSearchHost host{controller};
  ZODRedlineSearch search{{&app, nullptr, &host}};
};

TEST_F(ControllerSearchTest, FindNextAndPreviousStepThroughTheHitsInTheView) {
  // Zoomed in on the other end of the page.
  markupView.GetViewState().SetZoom(4.0f);
  markupView.GetViewState().SetCentre(DLPoint(180, 90));
  EXPECT_EQ(Find(u"beta", true), 3);
  EXPECT_EQ(controller.GetCurrentPage(), 0);
  EXPECT_EQ(Selection(), (std::vector<int>{0, 6, 0, 9, 1}));
  DLString text;
  ASSERT_TRUE(host.GetSelectedText(text));
  EXPECT_EQ(text.ToMultiByte(), std::string("beta"));
  // The page is a drawing: the hit is centred.
  markupView.FinishAnimation();
  CPointList corners;
  ASSERT_GT(document.ForwardPageCall(corners, 0, 6, 9), 0);
  DLRect box(corners.GetPoints()[0]);
  for (int i = 1; i < corners.GetCount(); ++i) box.AddPoint(corners.GetPoints()[i]);
  EXPECT_NEAR(markupView.GetViewState().GetCentre().x, (box.minX + box.maxX) / 2, 0.05f);
  EXPECT_NEAR(markupView.GetViewState().GetCentre().y, (box.minY + box.maxY) / 2, 0.05f);

  // On over the page without a hit to the last page, which is gone to.
  EXPECT_EQ(Find(u"beta", true), 3);
  EXPECT_EQ(controller.GetCurrentPage(), 2);
  EXPECT_EQ(Selection(), (std::vector<int>{2, 0, 2, 3, 1}));
  EXPECT_EQ(Find(u"beta", true), 2);
  EXPECT_EQ(controller.GetCurrentPage(), 2);

  EXPECT_EQ(Find(u"beta", false), 3);
  EXPECT_EQ(controller.GetCurrentPage(), 0);
  EXPECT_EQ(Selection(), (std::vector<int>{0, 6, 0, 9, 1}));
  EXPECT_EQ(Find(u"beta", false), 2);
}

TEST_F(ControllerSearchTest, FindAllHandsEveryHitToTheMarkupSide) {
  EXPECT_EQ(Find(u"anyof::beta gamma", true, true), 3);
  const std::vector<ZODTextHighlight>& shown = markupView.GetMarkupTextHighlights();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].page, 1);
  EXPECT_EQ(shown[2].first, 0);
  EXPECT_EQ(shown[2].last, 3);
  // The selection and page are left as they were.
  EXPECT_EQ(Selection(), (std::vector<int>{-1, -1, -1, -1, 0}));
  EXPECT_EQ(controller.GetCurrentPage(), 0);
}

TEST_F(ControllerSearchTest, TheUsersSelectionCanItselfBeFound) {
  std::vector<ZODTextHighlight> selected(1);
  selected[0].Set(0, 6, 9, DLColor());
  markupView.SetHighlights(selected, false, false);
  EXPECT_EQ(Find(u"beta", true), 3);
  EXPECT_EQ(Selection(), (std::vector<int>{0, 6, 0, 9, 1}));
  // Without a view nothing is searched.
  controller.DetachView(&markupView);
  EXPECT_EQ(Find(u"beta", true), 1);
}

}  // namespace
}  // namespace OXU::testing
