// Clips of the anti-aliased renderer: thin clip rectangles opened up, saved clips restored, the
// global clip, and the hit map following along.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "render/GDIPlusRendererFixture.h"
#include "render/HitRegion.h"

namespace OXU {
namespace {

using testing::GDIPlusRendererFixture;

constexpr DLColor kBlue{0, 0, 200};

class GDIPlusRendererClipTest : public GDIPlusRendererFixture {
 protected:
  void SetUp() override {
    GDIPlusRendererFixture::SetUp();
    renderer.SetBrushColor(&kBlue);
  }
  // A solid fill of the whole view: what shows is the clip.
  void FillEverything() {
    const DLPoint everything[4] = {Page(0, 0), Page(kWidth, 0), Page(kWidth, kHeight), Page(0, kHeight)};
    renderer.DrawPolygon(everything, 4, false, nullptr);
  }
  // Columns of row y that carry ink.
  int InkColumns(int y) const { return InkIn(0, y, kWidth, y + 1); }
  void ClipTo(int mode, int left, int top, int right, int bottom) {
    const DLPoint box[4] = {Page(left, top), Page(right, top), Page(right, bottom), Page(left, bottom)};
    renderer.ModifyClipRegion(mode, 4, box);
  }
};

TEST_F(GDIPlusRendererClipTest, ThinAxisParallelClipsAreWidenedByTwoOnBothSides) {
  // Three pixels wide: the clip opens to 3 + 2 + 2.
  ClipTo(0, 50, 10, 53, 90);
  FillEverything();
  EXPECT_EQ(InkColumns(50), 7);
  EXPECT_EQ(Pixel(48, 50), kBlue);
  EXPECT_EQ(Pixel(54, 50), kBlue);
  EXPECT_EQ(Pixel(47, 50), DLColor(255, 255, 255));

  // Six points, or a slanted edge, keep the outline as it is.
  target.Fill(0xFFFFFF);
  renderer.ModifyClipRegion(1, 0, nullptr);
  const DLPoint six[6] = {Page(50, 10), Page(53, 10), Page(53, 50), Page(53, 90), Page(50, 90), Page(50, 50)};
  renderer.ModifyClipRegion(0, 6, six);
  FillEverything();
  EXPECT_EQ(InkColumns(30), 3);
}

TEST_F(GDIPlusRendererClipTest, ModesCombineOutlinesIntoTheClip) {
  struct Case {
    int mode;
    bool left;
    bool middle;
    bool right;
  };
  // Clip 1 covers x 20..100, clip 2 x 60..140; probes at 40, 80 and 120.
  for (const Case c : {Case{0, false, true, true}, Case{2, false, true, false}, Case{3, true, true, true},
                       Case{4, true, false, true}, Case{5, true, false, false}}) {
    SCOPED_TRACE(c.mode);
    target.Fill(0xFFFFFF);
    renderer.ModifyClipRegion(1, 0, nullptr);
    ClipTo(0, 20, 10, 100, 90);
    ClipTo(c.mode, 60, 10, 140, 90);
    FillEverything();
    EXPECT_EQ(Pixel(40, 50) == kBlue, c.left);
    EXPECT_EQ(Pixel(80, 50) == kBlue, c.middle);
    EXPECT_EQ(Pixel(120, 50) == kBlue, c.right);
    EXPECT_TRUE(renderer.GetRenderState().clipActive);
  }
  renderer.ModifyClipRegion(1, 0, nullptr);
  EXPECT_FALSE(renderer.GetRenderState().clipActive);
  FillEverything();
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), kWidth * kHeight);
}

TEST_F(GDIPlusRendererClipTest, PoppingRestoresTheClipPushedAndAnEmptyStackDoesNothing) {
  ClipTo(0, 20, 10, 100, 90);
  renderer.PushClipRegion();
  ClipTo(2, 60, 10, 140, 90);
  renderer.PopClipRegion();
  FillEverything();
  EXPECT_EQ(Pixel(40, 50), kBlue);
  EXPECT_EQ(Pixel(120, 50), DLColor(255, 255, 255));

  renderer.PopClipRegion();  // nothing saved any more
  target.Fill(0xFFFFFF);
  FillEverything();
  EXPECT_EQ(Pixel(40, 50), kBlue);
  EXPECT_EQ(Pixel(120, 50), DLColor(255, 255, 255));
}

TEST_F(GDIPlusRendererClipTest, LaterClipsStayInsideTheGlobalClip) {
  ClipTo(0, 20, 10, 100, 90);
  renderer.SaveGlobalClip();
  ASSERT_NE(renderer.GetGlobalClip(), nullptr);
  ClipTo(0, 60, 10, 140, 90);
  renderer.ModifyClipRegion(1, 0, nullptr);  // a reset leaves the global clip
  EXPECT_TRUE(renderer.GetRenderState().clipActive);
  FillEverything();
  EXPECT_EQ(Pixel(40, 50), kBlue);
  EXPECT_EQ(Pixel(120, 50), DLColor(255, 255, 255));
}

TEST_F(GDIPlusRendererClipTest, PointRunsDrawnByGdiStayInsideTheClip) {
  ClipTo(0, 20, 10, 100, 90);
  const DLPoint from = Page(10, 50);
  const DLPoint to = Page(150, 50);
  renderer.DrawRun(&from, &to, &kBlue, 1.0f, nullptr);
  EXPECT_EQ(Pixel(50, 50), kBlue);
  EXPECT_EQ(InkIn(100, 0, kWidth, kHeight), 0);
  EXPECT_EQ(InkIn(0, 0, 20, kHeight), 0);
  EXPECT_TRUE(Smooth().IsGdiPlusActive());
}

TEST_F(GDIPlusRendererClipTest, TheHitMapFollowsTheClip) {
  ClipTo(0, 20, 10, 100, 90);
  HitRegion region;
  renderer.BeginHitRegion(&region);
  FillEverything();
  renderer.EndHitRegion();
  EXPECT_EQ(HitAt(40, 50), 0u);
  EXPECT_EQ(HitAt(120, 50), 0xFFFFFFu);
}

TEST_F(GDIPlusRendererClipTest, GdiSectionsCarryTheClipBothWays) {
  ClipTo(0, 20, 10, 100, 90);
  // GDI draws inside the clip, and a clip GDI sets comes back to the anti-aliased drawing.
  renderer.SetROPCode(R2_NOTXORPEN);
  ClipTo(2, 60, 10, 140, 90);
  renderer.SetROPCode(R2_COPYPEN);
  ASSERT_TRUE(Smooth().IsGdiPlusActive());
  FillEverything();
  EXPECT_EQ(Pixel(40, 50), DLColor(255, 255, 255));
  EXPECT_EQ(Pixel(80, 50), kBlue);
  EXPECT_EQ(Pixel(120, 50), DLColor(255, 255, 255));
  // After a reset the whole view shows again.
  renderer.ModifyClipRegion(1, 0, nullptr);
  target.Fill(0xFFFFFF);
  FillEverything();
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), kWidth * kHeight);
}

}  // namespace
}  // namespace OXU
