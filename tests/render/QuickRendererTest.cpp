/*
 * Checks how the quick renderer saves time: it skips small elements, gives up once its time budget
 * is spent and simplifies lines and text. Bind sets the budget and starts a drawing, Work uses up
 * work units, and CulledLarge asks whether an element that is neither small nor off the page is
 * skipped. The clock is a member that tests advance themselves, so the results do not depend on
 * real time.
 */
#include <gtest/gtest.h>

#include "geometry/DLLinestyle.h"
#include "raster/RasterImageDC.h"
#include "render/RasterPixels.h"
#include "render/ZODStandardQuickRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// A quick renderer on a white back buffer, page units one to one onto device pixels, with a
// clock the test turns by hand.
class QuickRendererTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  void SetUp() override {
    ASSERT_TRUE(target.Create(kWidth, kHeight));
    target.Fill(0xFFFFFF);
    const DLRect page = DLRect::FromBounds(0, 0, kWidth, kHeight);
    const RECT device{0, 0, kWidth, kHeight};
    view.UpdateTransform(&page, &device);
    // Counting the reads lets tests check when the clock is consulted, not only what it returned.
    renderer.SetTickSource([this] {
      ++clockReads;
      return now;
    });
  }
  // The 1000 equals the initial value of now, so even with a quitTime of 0 the budget is not
  // exceeded until a test moves the clock on. The budget is set before Begin.
  void Bind(DWORD quitTime, DWORD lastDrawTime) {
    renderer.SetTimeBudget(quitTime, 1000, lastDrawTime);
    renderer.Begin(target.GetMemoryDC(), &target, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
    renderer.BeginDraw(target.GetMemoryDC());
  }
  void TearDown() override { renderer.EndDraw(target.GetMemoryDC()); }
  // A visible element, large enough not to be skipped.
  bool CulledLarge() {
    // At 80 x 80 the box is well above the largest threshold tested, 20 pixels, so a true result
    // can only come from the spent budget.
    const DLRect big = DLRect::FromBounds(10, 10, 90, 90);
    return renderer.IsCulled(&big, nullptr, nullptr, false);
  }
  // Draws a polyline of n points (n work units) off the visible page.
  void Work(int n) {
    // The points are off the page, which shows that work is counted even when nothing becomes
    // visible.
    std::vector<DLPoint> points(static_cast<size_t>(n), DLPoint(-500, -500));
    renderer.DrawPolyLine(points.data(), n, false, nullptr);
  }

  // Members are destroyed in reverse order, so the renderer goes before the view and target it was
  // given pointers to.
  CColorRasterImageDC target;
  ZODViewState view;
  ZODStandardQuickRenderer renderer;
  DWORD now = 1000;
  int clockReads = 0;
};

TEST_F(QuickRendererTest, TimeBudgetIsCheckedEveryHundredWorkUnits) {
  Bind(0, 100);
  Work(100);
  EXPECT_FALSE(CulledLarge());  // 100 does not exceed 100: the clock is not read
  EXPECT_EQ(clockReads, 0);
  Work(1);
  EXPECT_FALSE(CulledLarge());  // no time has passed yet
  EXPECT_EQ(clockReads, 1);
  EXPECT_FALSE(renderer.IsQuick());
  now = 1001;
  Work(101);
  EXPECT_TRUE(CulledLarge());
  EXPECT_TRUE(renderer.IsQuick());
  EXPECT_TRUE(CulledLarge());  // everything after the budget ran out
  // Still 2: once the budget is spent, further checks no longer read the clock.
  EXPECT_EQ(clockReads, 2);

  Bind(0, 100);  // a new drawing starts afresh
  EXPECT_FALSE(renderer.IsQuick());
}

TEST_F(QuickRendererTest, RasterCountsAHundredWorkUnits) {
  Bind(0, 100);
  now = 5000;
  DLMatrix placement;
  // A null raster still counts its 100 units. One call only reaches the limit of 100, so the clock
  // stays unread although now is far past the budget. The next call exceeds it.
  renderer.DrawRaster(nullptr, &placement, nullptr, 1.0f, SRCCOPY, nullptr);
  EXPECT_FALSE(CulledLarge());
  EXPECT_EQ(clockReads, 0);
  renderer.DrawRaster(nullptr, &placement, nullptr, 1.0f, SRCCOPY, nullptr);
  renderer.DrawRaster(nullptr, &placement, nullptr, 1.0f, SRCCOPY, nullptr);
  EXPECT_TRUE(CulledLarge());
  EXPECT_EQ(clockReads, 1);
}

TEST_F(QuickRendererTest, SmallElementThresholdFollowsTheLastFullDrawing) {
  struct Case {
    DWORD lastDrawTime;
    // The threshold does not simply grow with the last drawing time. 100, 160 and 400 give a
    // twentieth of it and 1000 stays at 20, but 40 gives 8 rather than 2, and 0 gives 10.
    float pixels;
  } cases[] = {{100, 5.0f}, {400, 20.0f}, {1000, 20.0f}, {40, 8.0f}, {160, 8.0f}, {0, 10.0f}};
  for (const Case& c : cases) {
    Bind(1000, c.lastDrawTime);
    EXPECT_NEAR(renderer.GetSmallExtent(), c.pixels, 1e-4) << c.lastDrawTime;
  }
}

TEST_F(QuickRendererTest, SmallElementsAreSkippedEvenWithCullingDisabled) {
  Bind(1000, 100);  // 5 pixels
  renderer.SetCullingDisabled(true);
  const DLRect small = DLRect::FromBounds(10, 10, 14, 14);
  // 4 wide but 6 high: one side above the threshold of 5 is enough to keep an element.
  const DLRect tall = DLRect::FromBounds(10, 10, 14, 16);
  EXPECT_TRUE(renderer.IsCulled(&small, nullptr, nullptr, false));
  EXPECT_FALSE(renderer.IsCulled(&tall, nullptr, nullptr, false));
  // From a, b is 3 and 4 away along the axes, and c is 6 and 4 away, so only c passes 5 on an
  // axis.
  const DLPoint a(10, 10), b(13, 14), c(16, 14);
  EXPECT_TRUE(renderer.IsCulled(nullptr, &a, &b, false));
  EXPECT_FALSE(renderer.IsCulled(nullptr, &a, &c, false));
}

TEST_F(QuickRendererTest, LinesAreSolidAndThinAndThereIsNoHitMap) {
  Bind(1000, 100);
  const DLLinestyle dashes({12.0f, 6.0f});
  renderer.SetLinestyleIndex(0);
  renderer.SetLinestylePattern(&dashes);
  renderer.SetPenWidth(5.0f);
  EXPECT_EQ(renderer.GetRenderState().linestyleIndex, kLinestyleSolid);
  EXPECT_EQ(renderer.GetRenderState().linestylePattern, nullptr);
  // The width of 5 set above is dropped, not stored for later.
  EXPECT_EQ(renderer.GetRenderState().penWidth, 0.0f);
  renderer.ResumeHitMap();
  EXPECT_FALSE(renderer.IsHitMapActive());
  EXPECT_TRUE(renderer.IsQuickRenderer());
}

TEST_F(QuickRendererTest, TextIsDrawnAsTheOutlineOfItsBox) {
  Bind(1000, 100);
  renderer.SetTextHeight(30.0f);
  const DLString text(u"abc");
  // The advances are running totals, so the last one, 60, is the width of the box and its right
  // side falls at 20 + 60 = 80.
  const float advances[3] = {20.0f, 40.0f, 60.0f};
  const DLPoint origin(20.0f, 50.0f);  // device (20, 50)
  renderer.DrawTextRun(&text, &origin, advances, true, 0, false, nullptr, nullptr);
  const DLColor ink(0, 0, 0);
  EXPECT_EQ(PixelAt(target, 50, 50), ink);  // baseline
  // 0.666 x 30 is about 20, and 50 - 20 = 30.
  EXPECT_EQ(PixelAt(target, 50, 30), ink);  // top at 0.666 of the height
  EXPECT_EQ(PixelAt(target, 20, 40), ink);
  EXPECT_EQ(PixelAt(target, 80, 40), ink);
  EXPECT_EQ(PixelAt(target, 50, 40), DLColor(255, 255, 255));

  target.Fill(0xFFFFFF);
  const DLString empty;
  renderer.DrawTextRun(&empty, &origin, nullptr, true, 0, false, nullptr, nullptr);
  // The baseline row would show even a box of no height.
  for (int x = 0; x < kWidth; ++x) ASSERT_EQ(PixelAt(target, x, 50), DLColor(255, 255, 255));
}

}  // namespace
}  // namespace OXU
