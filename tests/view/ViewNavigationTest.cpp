#include <gtest/gtest.h>

#include <cmath>

#include "displaylist/elements/ZODHeader.h"
#include "geometry/CPointList.h"
#include "platform/kernel/clock.h"
#include "view/ViewFixture.h"

namespace OXU::testing {
namespace {

using Event = ZODView::Event;

class ViewNavigationTest : public ViewTest {
 protected:
  void UseViewport(int width, int height) { view.SetViewportIfEmpty(RECT{0, 0, width, height}); }
  void MarkZoomWidth(int page) {
    document.GetPage(page)->GetHeader()->SetFlag(ZODHeader::kOpenInZoomWidthMode, true);
  }
  // Where a page point lands on the device.
  DLPoint OnDevice(float x, float y) {
    return view.GetViewState().GetPageToDevice().TransformPoint(DLPoint(x, y));
  }
};

TEST_F(ViewNavigationTest, PagesRunRoundAndOutOfRangeLeavesNoPage) {
  EXPECT_EQ(view.GetPageCount(), -1);
  for (int i = 0; i < 3; ++i) AddPage(i, 200, 100);
  Open(false);
  view.GoToPage(2, false);
  view.NextPage(false);
  EXPECT_EQ(view.GetCurrentPage(), 0);
  view.PreviousPage(false);
  EXPECT_EQ(view.GetCurrentPage(), 2);
  view.GoToPage(3, false);
  EXPECT_EQ(view.GetCurrentPage(), -1);
  EXPECT_FALSE(view.ArePageExtentsKnown());
}

TEST_F(ViewNavigationTest, ReturningToAPageRestoresItsView) {
  AddPage(0, 200, 100);
  AddPage(1, 100, 200);
  Open(false);
  UseViewport(400, 200);
  view.GoToPage(0, false);
  ZODViewState state = view.GetViewState();
  state.SetZoom(3.5f);
  state.SetCentre(DLPoint(60, 40));
  state.SetRotation(0.25f);
  view.SetViewState(state);
  view.GoToPage(1, false);
  // A page not seen before is fitted upright.
  EXPECT_TRUE(view.GetViewState().IsFitToWindow());
  EXPECT_EQ(view.GetViewState().GetRotation(), 0.0f);
  EXPECT_FLOAT_EQ(view.GetPageRotation(0), 0.25f);
  EXPECT_TRUE(view.HasRotatedPage());
  view.GoToPage(0, false);
  EXPECT_FLOAT_EQ(view.GetViewState().GetZoom(), 3.5f);
  EXPECT_FLOAT_EQ(view.GetViewState().GetCentre().x, 60.0f);
  EXPECT_FLOAT_EQ(view.GetViewState().GetCentre().y, 40.0f);
  EXPECT_FLOAT_EQ(view.GetViewState().GetRotation(), 0.25f);
  // Going to the page shown changes nothing, not even the saved views.
  view.GoToPage(0, false);
  EXPECT_FLOAT_EQ(view.GetPageRotation(0), 0.25f);
}

TEST_F(ViewNavigationTest, TheFirstPageOfAMainViewOpensFromATenthOfItsSize) {
  AddPage(0, 200, 100);
  Open(true);
  UseViewport(400, 200);
  view.SetZoomRange(1, 1000000);
  view.GoToPage(0, false);
  EXPECT_TRUE(view.IsAnimating());
  EXPECT_EQ(host.Count(Event::kEventPageChanged), 1);
  view.Draw(nullptr, RECT{0, 0, 400, 200});
  EXPECT_NEAR(view.GetViewState().GetZoom(), 0.2f, 1e-4f);
  kernel::AdvanceVirtualClock(5000);
  view.Draw(nullptr, RECT{0, 0, 400, 200});
  EXPECT_FALSE(view.IsAnimating());
  EXPECT_NEAR(view.GetViewState().GetZoom(), 2.0f, 1e-4f);
}

TEST_F(ViewNavigationTest, TheZoomRangeLimitsTheShownSizeOfTheLongerSide) {
  AddPage(0, 50, 30);
  Open(true);
  UseViewport(400, 200);
  view.SetZoomRange(100, 1000000);
  view.GoToPage(0, false);
  EXPECT_FLOAT_EQ(view.GetViewState().GetMinZoom(), 2.0f);
  EXPECT_FLOAT_EQ(view.GetViewState().GetMaxZoom(), 20000.0f);
  view.SetZoomRange(500, 1000);
  EXPECT_FLOAT_EQ(view.GetViewState().GetMinZoom(), 10.0f);
}

TEST_F(ViewNavigationTest, FramedHitsAreShownAtAReadableSize) {
  AddPage(0, 200, 100, u"Readable");
  Open(false);
  UseViewport(400, 200);
  view.GoToPage(0, false);
  CPointList corners;
  ASSERT_GT(document.ForwardPageCall(corners, 0, 0, 3), 0);
  const float edge = corners.GetPoints()[0].Distance(corners.GetPoints()[1]);
  const DLPoint centre((corners.GetPoints()[0].x + corners.GetPoints()[2].x) / 2,
                       (corners.GetPoints()[0].y + corners.GetPoints()[2].y) / 2);
  const struct {
    float pixels;  // the characters' height on the device before
    float factor;  // the zoom after, relative to before
  } cases[] = {{8, 2.0f}, {100, 0.5f}, {30, 1.0f}};
  for (const auto& c : cases) {
    const float zoom = c.pixels / edge;
    SetZoom(zoom);
    std::vector<ZODTextHighlight> hit(1);
    hit[0].Set(0, 0, 3, DLColor(255, 255, 0));
    view.SetHighlights(hit, false, true);
    EXPECT_NEAR(view.GetViewState().GetZoom() / zoom, c.factor, 1e-3f) << c.pixels;
    EXPECT_NEAR(view.GetViewState().GetCentre().x, centre.x, 0.05f) << c.pixels;
    EXPECT_NEAR(view.GetViewState().GetCentre().y, centre.y, 0.05f) << c.pixels;
  }
  EXPECT_TRUE(view.HasHighlights());
  int firstPage, lastPage, firstChar, lastChar;
  EXPECT_TRUE(view.GetHighlightBounds(firstPage, lastPage, firstChar, lastChar));
  EXPECT_EQ(lastChar, 3);
  DLString text;
  view.CollectHighlightText(text);
  EXPECT_EQ(text.ToMultiByte(), std::string("Read"));
  view.ClearHighlights();
  EXPECT_FALSE(view.GetHighlightBounds(firstPage, lastPage, firstChar, lastChar));
  EXPECT_EQ(firstPage, -1);
  EXPECT_EQ(lastChar, -1);
}

// A page read a width at a time that is shown before the view has its size is fitted once the
// view is drawn; it was the first page shown, so turning to the next does not open it from a
// tenth of its size.
TEST_F(ViewNavigationTest, ThePageAfterAZoomWidthPageShownBeforeTheViewHadItsSizeOpensAtOnce) {
  for (int i = 0; i < 2; ++i) {
    AddPage(i, 100, 400);
    MarkZoomWidth(i);
  }
  Open(true);
  view.GoToPage(0, false);
  view.Draw(nullptr, RECT{0, 0, 400, 300});
  EXPECT_NEAR(OnDevice(0, 400).y, 0.0f, 1.0f) << "fitted to the width from its top";
  view.GoToPage(1, false);
  EXPECT_FALSE(view.IsAnimating());
  view.Draw(nullptr, RECT{0, 0, 400, 300});
  EXPECT_FLOAT_EQ(view.GetViewState().GetZoom(), 4.0f);
}

TEST_F(ViewNavigationTest, ZoomWidthReadingShowsTheBottomOfAPageGoingBack) {
  for (int i = 0; i < 3; ++i) {
    AddPage(i, 100, 400);
    MarkZoomWidth(i);
  }
  Open(false);
  UseViewport(400, 300);
  view.GoToPage(2, false);
  SetZoom(4.0f);
  view.GoToPage(1, true);
  // Fitted to the width, the page's bottom edge at the bottom of the view.
  EXPECT_FLOAT_EQ(view.GetViewState().GetZoom(), 4.0f);
  EXPECT_NEAR(OnDevice(50, 0).y, 300.0f, 1.0f);
  SetZoom(4.0f);
  view.GoToPage(0, false);
  EXPECT_NEAR(OnDevice(50, 400).y, 0.0f, 1.0f);
}

TEST_F(ViewNavigationTest, RectanglesAreZoomedToAndKeptInSight) {
  AddPage(0, 200, 100);
  Open(false);
  UseViewport(400, 200);
  view.GoToPage(0, false);
  const int redraws = host.Count(Event::kEventRedraw);
  view.ZoomToRect(DLRect::FromBounds(0, 0, 0, 10), RECT{0, 0, 400, 200});
  view.ZoomToRect(DLRect::FromBounds(0, 0, 10, 10), RECT{0, 0, 0, 200});
  EXPECT_FALSE(view.IsAnimating());
  EXPECT_EQ(host.Count(Event::kEventRedraw), redraws);
  view.Draw(nullptr, RECT{0, 0, 400, 200});
  EXPECT_TRUE(view.IsRectVisible(DLRect::FromBounds(10, 10, 190, 90)));
  SetZoom(8.0f);
  view.Draw(nullptr, RECT{0, 0, 400, 200});
  const DLRect corner = DLRect::FromBounds(0, 0, 20, 10);
  EXPECT_FALSE(view.IsRectVisible(corner));
  view.EnsureRectVisible(corner);
  view.FinishAnimation();
  view.Draw(nullptr, RECT{0, 0, 400, 200});
  EXPECT_TRUE(view.IsRectVisible(corner));
  EXPECT_NEAR(view.GetViewState().GetZoom(), 8.0f, 1e-3f);
}

TEST_F(ViewNavigationTest, TextFoundOnAPageIsAddedToTheHighlights) {
  AddPage(0, 200, 100, u"Readable");
  Open(false);
  view.GoToPage(0, false);
  const int changes = host.Count(Event::kEventHighlightsChanged);
  view.FindTextOnPage(DLString(u"absent"), 0);
  EXPECT_FALSE(view.HasHighlights());
  EXPECT_EQ(host.Count(Event::kEventHighlightsChanged), changes);
  std::vector<ZODTextHighlight> kept(1);
  kept[0].Set(0, 0, 0, DLColor(255, 255, 0));
  view.SetHighlights(kept, true, false);
  // Letter case does not matter; hits do not overlap and are added after those kept.
  view.FindTextOnPage(DLString(u"A"), 0);
  view.FindTextOnPage(DLString(u"e"), 0);
  EXPECT_TRUE(view.HasHighlights());
  EXPECT_FALSE(view.GetHighlightMode());
  EXPECT_EQ(host.Count(Event::kEventHighlightsChanged), changes + 2);
  std::vector<int> pages, firsts, lasts;
  view.GetHighlightRanges(pages, firsts, lasts);
  EXPECT_EQ(firsts, (std::vector<int>{0, 2, 4, 1, 7}));
  EXPECT_EQ(lasts, firsts);
  EXPECT_EQ(view.GetHighlights()[1].colour, app.GetColorA());
  view.ClearHighlights();
  view.FindTextOnPage(DLString(u"ReadableX"), 0);
  view.FindTextOnPage(DLString(u"read"), 1);
  EXPECT_FALSE(view.HasHighlights());
}

}  // namespace
}  // namespace OXU::testing
