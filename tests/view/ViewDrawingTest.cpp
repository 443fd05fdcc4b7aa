/*
 * Draws a view on in-memory pages and checks the back buffer, the picks and the events its host
 * records. A test opens the view, changes something, calls Draw and reads the count of
 * kEventRendered, which grows when a page is rendered and stays when a kept picture is copied.
 * Tests move the virtual clock themselves, so draw times and animations are exact. The pick test
 * needs no view: it paints single pixels and asks PickColorAt about points near them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/Settings.h"
#include "platform/kernel/clock.h"
#include "render/HitRegion.h"
#include "view/DisplayOptionKeys.h"
#include "view/ViewFixture.h"

namespace OXU::testing {
namespace {

using Event = ZODView::Event;

class ViewDrawingTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    AddPage(0, 200, 100);
    AddPage(1, 200, 100);
  }
  // The first page shown, its opening animation at its end.
  void Show(bool main) {
    Open(main);
    // Without ending the animation the first Draw could catch the view on its way, and pixel
    // positions and event counts would depend on the clock.
    view.GoToPage(0, false);
    view.FinishAnimation();
  }
};

TEST_F(ViewDrawingTest, ThePageIsDrawnIntoTheBackBufferWithItsPicks) {
  Show(false);
  Draw();
  const CColorRasterImage& picture = view.GetBackBuffer();
  ASSERT_EQ(picture.GetWidth(), 400);
  // Fitted: the page fills the 400 x 200 view, its square the middle half.
  EXPECT_EQ(PixelAt(picture, 200, 100), kInk);
  // The scale is 2, so the square from (50, 25) to (150, 75) on the page covers (100, 50) to (300,
  // 150) here; (20, 20) is bare paper.
  EXPECT_EQ(PixelAt(picture, 20, 20), DLColor(255, 255, 255));
  const HitRegion* link = view.GetElementAt(200, 100, false, false);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->kind, 2);
  EXPECT_EQ(view.GetElementAt(20, 20, false, false), nullptr);
}

TEST_F(ViewDrawingTest, ADrawWithNothingChangedOnlyCopiesThePage) {
  Show(true);
  Draw();
  Draw();
  EXPECT_EQ(host.Count(Event::kEventRendered), 1);
  view.Invalidate();
  Draw();
  EXPECT_EQ(host.Count(Event::kEventRendered), 2);
}

// The pictures of pages drawn before: page 0, then the square page 2, then page 0 again is a
// copy of the first picture, not a drawing; its picks are those of page 0 again once asked for.
TEST_F(ViewDrawingTest, APageShownAgainAsItWasDrawnIsCopied) {
  AddPage(2, 100, 100);
  Show(true);
  Draw();
  const CColorRasterImage& picture = view.GetBackBuffer();
  // The bytes are copied because picture refers to the view's own back buffer, which the later
  // draws fill anew.
  const std::vector<uint8_t> first(picture.GetBits(), picture.GetBits() + picture.GetStride() * picture.GetHeight());
  const HitRegion* link = view.GetElementAt(200, 100, false, false);
  ASSERT_NE(link, nullptr);
  const ZODElement* firstLink = link->element;
  view.GoToPage(2, false);
  Draw();
  // The 100 x 100 page is fitted to 200 x 200 in the middle of the view, so its square also covers
  // (200, 100), but the link there is another element.
  ASSERT_NE(view.GetElementAt(200, 100, false, false), nullptr);
  EXPECT_NE(view.GetElementAt(200, 100, false, false)->element, firstLink);
  view.GoToPage(0, true);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventRendered), 2);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), picture.GetBits()));
  link = view.GetElementAt(200, 100, false, false);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->element, firstLink);
  view.GoToPage(2, false);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventRendered), 2);
}

// After what changes pages' drawing, a page shown again is drawn anew; only the two pictures
// drawn last are kept.
TEST_F(ViewDrawingTest, ChangesOfDrawingAndAgeDropKeptPictures) {
  const std::vector<std::pair<const char*, std::function<void(ZODView&, CSettings&)>>> changes = {
      {"the document changed", [](ZODView& v, CSettings&) { v.Invalidate(); }},
      {"render settings applied", [](ZODView& v, CSettings&) { v.ApplyRenderSettings(); }},
      {"monochrome", [](ZODView&, CSettings& s) { s.SetBool(DisplayOption::kSection, DisplayOption::kDrawMonochrome, true); }},
      {"text hidden", [](ZODView& v, CSettings&) { v.SetTextVisible(false); }},
      {"background colour", [](ZODView& v, CSettings&) { v.SetBackgroundColor(DLColor(0, 0, 0), DLColor(255, 255, 255)); }},
  };
  AddPage(2, 100, 100);
  AddPage(3, 100, 200);
  Open(true);
  for (const auto& [name, change] : changes) {
    // Resets what the round before changed, and clears the events after detaching so that the
    // count starts at 0 for the round.
    view.DetachDocument(&document);
    host.events.clear();
    app.GetSettings()->SetBool(DisplayOption::kSection, DisplayOption::kDrawMonochrome, false);
    view.SetTextVisible(true);
    view.ClearBackgroundColor();
    view.AttachDocument(&document);
    view.GoToPage(0, false);
    view.FinishAnimation();
    Draw();
    view.GoToPage(2, false);
    Draw();
    change(view, *app.GetSettings());
    view.GoToPage(0, true);
    Draw();
    // Page 0, page 2 and page 0 anew make 3; a count of 2 would mean the outdated picture was
    // copied.
    EXPECT_EQ(host.Count(Event::kEventRendered), 3) << name;
  }
  host.events.clear();
  // Page 1 comes back after 2 and 3 have taken the two places, so the four steps are four
  // renderings.
  for (int page : {1, 2, 3, 1}) {
    view.GoToPage(page, false);
    Draw();
  }
  // Pages 3 and 2 were kept when 1 was drawn last; 2 is copied, 0 drawn.
  EXPECT_EQ(host.Count(Event::kEventRendered), 4);
  view.GoToPage(3, false);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventRendered), 4);
  view.GoToPage(0, false);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventRendered), 5);
}

TEST_F(ViewDrawingTest, ASlowPageIsDrawnQuicklyWhileTheUserDrags) {
  CSettings& settings = *app.GetSettings();
  settings.SetInt(DisplayOption::kSection, DisplayOption::kQuickRedrawQuitTime, 50);
  Show(true);
  // Every rendering of the page takes 200 ms.
  host.onEvent = [](int code) {
    if (code == Event::kEventRendered) kernel::AdvanceVirtualClock(200);
  };
  // This full draw has to come before the drag: its measured 200 ms, over the limit of 50, mark
  // the page as slow.
  Draw();
  EXPECT_EQ(view.GetLastDrawTime(), 200);
  ASSERT_NE(view.GetElementAt(200, 100, false, false), nullptr);
  view.SetInteracting(true);
  Draw();
  // The quick renderer records no picks.
  EXPECT_EQ(view.GetElementAt(200, 100, false, false), nullptr);
  EXPECT_EQ(PixelAt(view.GetBackBuffer(), 200, 100), kInk);
  view.SetInteracting(false);
  // The quick picture must not stay once the drag is over: one more full rendering brings the
  // picks back.
  const int rendered = host.Count(Event::kEventRendered);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventRendered), rendered + 1);
  EXPECT_NE(view.GetElementAt(200, 100, false, false), nullptr);
  // Without quick redraws a drag renders in full.
  settings.SetBool(DisplayOption::kSection, DisplayOption::kAllowQuickRedraw, false);
  view.SetInteracting(true);
  Draw();
  EXPECT_NE(view.GetElementAt(200, 100, false, false), nullptr);
}

TEST_F(ViewDrawingTest, ARunningAnimationAsksForRedrawsUntilItEnds) {
  Show(true);
  Draw();
  view.ZoomToRect(DLRect::FromBounds(50, 25, 100, 50), RECT{0, 0, 400, 200});
  ASSERT_TRUE(view.IsAnimating());
  int redraws = host.Count(Event::kEventRedraw);
  for (int step = 0; step < 3; ++step) {
    kernel::AdvanceVirtualClock(10);
    Draw();
    EXPECT_EQ(host.Count(Event::kEventRedraw), ++redraws);
  }
  // Ten seconds are past the end. The draw that finds the animation over still asks for one
  // redraw, and the next asks for none.
  kernel::AdvanceVirtualClock(10000);
  Draw();
  EXPECT_FALSE(view.IsAnimating());
  EXPECT_EQ(host.Count(Event::kEventRedraw), ++redraws);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventRedraw), redraws);
  // The move ended on the rectangle: its centre in the middle of the view.
  const DLPoint centre = view.GetViewState().GetCentre();
  // Halfway between the edges 50 and 100, and below between 25 and 50.
  EXPECT_NEAR(centre.x, 75.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 37.5f, 1e-3f);
}

TEST_F(ViewDrawingTest, OnlyZoomChangesOfAMillionthOrMoreAreReported) {
  Show(true);
  SetZoom(0.5f);
  Draw();
  const int reported = host.Count(Event::kEventZoomChanged);
  // Near 0.5 a float has steps of about 6e-8, so this zoom really differs, by about 1.2e-7, yet
  // stays under the threshold; 2e-6 exceeds it from either earlier zoom.
  SetZoom(0.5f + 1e-7f);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventZoomChanged), reported);
  SetZoom(0.5f + 2e-6f);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventZoomChanged), reported + 1);
}

TEST_F(ViewDrawingTest, ViewChangesAreReportedWhileTheOwnerAsks) {
  Show(true);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventViewChanged), 0);
  app.SetViewChangeReporting(true);
  // Switching reporting on makes the next draw report the view once though it has not moved; a
  // second draw of the same view adds nothing.
  Draw();
  EXPECT_EQ(host.Count(Event::kEventViewChanged), 1);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventViewChanged), 1);
  SetZoom(3.0f);
  view.SetInteracting(true);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventViewChanged), 1);
  view.SetInteracting(false);
  Draw();
  EXPECT_EQ(host.Count(Event::kEventViewChanged), 2);
}

TEST_F(ViewDrawingTest, WithoutAPageTheViewIsEmpty) {
  Open(true);
  Draw(0, 0);
  EXPECT_EQ(host.Count(Event::kEventRendered), 0);
  ZODView detached;
  detached.Draw(nullptr, RECT{0, 0, 50, 50});
  EXPECT_TRUE(detached.WasDrawn());
}

// Pick images: paper nobody drew on is white; the search around it stays inside the image.
TEST(ViewPicking, APickIsFoundAtMostTwoPixelsAwayThreePixelsFromTheEdge) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(20, 20));
  image.Fill(0xFFFFFF);
  const auto paint = [&image](int x, int y, uint8_t value) {
    // Rows are stored bottom up, so y = 10 is row 9 of the 20; a pixel is three bytes, and the
    // third holds the value that comes back as the pick.
    uint8_t* pixel = image.GetBits() + static_cast<size_t>(19 - y) * image.GetStride() + x * 3;
    pixel[0] = pixel[1] = 0;
    pixel[2] = value;
  };
  paint(10, 10, 7);
  EXPECT_EQ(ZODView::PickColorAt(10, 10, image), 7u);
  EXPECT_EQ(ZODView::PickColorAt(10, 12, image), 7u);  // below, two away
  EXPECT_EQ(ZODView::PickColorAt(13, 13, image), 7u);  // diagonal, three away
  EXPECT_EQ(ZODView::PickColorAt(15, 10, image), ZODView::kPickNothing);
  paint(5, 10, 9);
  EXPECT_EQ(ZODView::PickColorAt(3, 10, image), 9u);
  image.Fill(0xFFFFFF);
  paint(0, 10, 8);
  EXPECT_EQ(ZODView::PickColorAt(3, 10, image), ZODView::kPickNothing);  // three away from x = 3
  EXPECT_EQ(ZODView::PickColorAt(0, 11, image), ZODView::kPickNothing);  // at the edge: no search
  // The exact pixel is read even at the edge, where the search around it is left out. Points
  // outside the image, x = -1 or y = 20, give kPickNothing.
  EXPECT_EQ(ZODView::PickColorAt(0, 10, image), 8u);
  EXPECT_EQ(ZODView::PickColorAt(-1, 10, image), ZODView::kPickNothing);
  EXPECT_EQ(ZODView::PickColorAt(5, 20, image), ZODView::kPickNothing);
}

}  // namespace
}  // namespace OXU::testing
