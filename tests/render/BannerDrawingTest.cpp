/*
 * Draws banner sets through a recording renderer and checks the recorded calls: where texts land,
 * how far long lines shrink and how watermarks are placed. The fixture binds a view and sets the
 * text height, a test fills the set, and Draw then Lines yield the text calls. Expected values are
 * arithmetic on an 800 x 400 page with y running upwards, so a new page size, text height or
 * resolution changes them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "raster/ColorRasterImage.h"
#include "render/RecordingRenderer.h"
#include "render/ZODBannerSet.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// A page of 800 x 400 device units at 100 units per inch; every character is measured half
// the text height wide (no system measurer is installed here).
class BannerDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
    renderer.BeginDraw(nullptr);
    set.fontHeight = 0.2f;  // 20 units
  }
  std::vector<RecordedCall> Lines() const { return renderer.CallsNamed("DrawBannerTextLine"); }
  // Earlier calls are dropped first, so a test may draw twice and still find the latest result at
  // index 0.
  void Draw() {
    renderer.ClearCalls();
    renderer.DrawBannerSet(&set, &page, 100.0f, false);
  }

  RecordingRenderer renderer;
  ZODViewState view;
  ZODBannerSet set;
  RECT page{0, 0, 800, 400};
};

TEST_F(BannerDrawingTest, EmptySetDrawsNothingAndKeepsTheView) {
  Draw();
  EXPECT_TRUE(renderer.GetCalls().empty());
  EXPECT_EQ(renderer.GetViewState(), &view);
}

TEST_F(BannerDrawingTest, EdgeTextsAreAlignedAtTheirPositions) {
  set.SetText(u"abcd", kBannerTopLeft, true);
  set.SetText(u"abcd", kBannerTopCenter, true);
  set.SetText(u"abcd", kBannerTopRight, true);
  set.SetText(u"abcd", kBannerBottomCenter, true);
  Draw();
  const auto lines = Lines();
  // The indexes below rely on the drawing order: top left, top centre, top right, bottom centre. q
  // is a quarter of the text height, the gap to the page edge.
  ASSERT_EQ(lines.size(), 4u);
  // q = 5, first line 20, width 4 x 10.
  EXPECT_FLOAT_EQ(lines[0].points[0].x, 5.0f);
  EXPECT_FLOAT_EQ(lines[0].points[0].y, 400.0f - 5.0f - 20.0f);
  EXPECT_FLOAT_EQ(lines[1].points[0].x, 400.0f - 20.0f);
  EXPECT_FLOAT_EQ(lines[2].points[0].x, 800.0f - 5.0f - 40.0f);
  EXPECT_FLOAT_EQ(lines[3].points[0].y, 5.0f);
  EXPECT_FLOAT_EQ(lines[3].value, 20.0f);
  EXPECT_EQ(renderer.GetViewState(), &view);
}

TEST_F(BannerDrawingTest, LongLineIsDrawnSmallerToFitButNotBelowEight) {
  set.SetText(DLString(std::u16string(100, u'x').c_str()).GetData(), kBannerTopLeft, true);  // 1000 wide at 20
  Draw();
  ASSERT_EQ(Lines().size(), 1u);
  // Twenty of the 800 units stay free, so the height falls to 20 x 780 / 1000 = 15.6.
  EXPECT_NEAR(Lines()[0].value, 20.0f * (800.0f - 20.0f) / 1000.0f, 1e-3);
  set.SetText(DLString(std::u16string(1000, u'x').c_str()).GetData(), kBannerTopLeft, true);
  Draw();
  // 10000 units at full size would ask for a height of 1.56; the floor of 8 wins and the line
  // overruns the page.
  EXPECT_FLOAT_EQ(Lines()[0].value, 8.0f);
}

TEST_F(BannerDrawingTest, SideTextsStartFromWhatTopAndBottomTextsLeave) {
  set.SetText(u"one\ntwo\nthree", kBannerTopCenter, true);
  set.SetText(u"side", kBannerLeftTop, true);
  set.SetText(u"side", kBannerLeftBottom, true);
  Draw();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  // The top lines stand at 375, 355 and 335. The left top text then starts at 335 - 20 - 40 = 275,
  // the 40 being the length of its four characters.
  const float lowestTop = lines[2].points[0].y;
  EXPECT_FLOAT_EQ(lowestTop, 400.0f - 5.0f - 20.0f - 40.0f);
  // Left top runs upwards and ends (alignment 2) a banner height below the lowest top line.
  EXPECT_FLOAT_EQ(lines[3].points[0].y, lowestTop - 20.0f - 40.0f);
  // No bottom text: the left bottom text starts half a banner height above the bottom edge.
  EXPECT_FLOAT_EQ(lines[4].points[0].y, 10.0f);
}

TEST_F(BannerDrawingTest, MarginsLeaveRoomForTheTexts) {
  DLRect inside;
  set.GetMargins(8.0f, 4.0f, inside, 100.0f);
  EXPECT_FLOAT_EQ(inside.minX, 0.0f);
  EXPECT_FLOAT_EQ(inside.maxY, 400.0f);
  set.SetText(u"top", kBannerTopCenter, true);
  set.GetMargins(8.0f, 4.0f, inside, 100.0f);
  // One top text narrows the inside at both ends: 30 units, one and a half text heights, go off
  // the top and the bottom alike.
  EXPECT_FLOAT_EQ(inside.minY, 30.0f);
  EXPECT_FLOAT_EQ(inside.maxY, 370.0f);
  EXPECT_FLOAT_EQ(inside.minX, 0.0f);
  set.SetText(std::u16string(u"a\nb\nc\nd\ne\nf\ng\nh\ni\nj").c_str(), kBannerTopCenter, true);
  set.GetMargins(8.0f, 4.0f, inside, 100.0f);
  // Ten lines of 20 need at least 200 units, so the margin is capped at 0.49 of the page height,
  // 196, and two opposite margins cannot meet.
  EXPECT_FLOAT_EQ(inside.minY, 0.49f * 400.0f);
  GetBannerMargins(nullptr, inside, 8.0f, 4.0f, 100.0f);
  EXPECT_FLOAT_EQ(inside.maxX, 800.0f);
}

TEST_F(BannerDrawingTest, WatermarkTextIsDrawnInEveryTileInBold) {
  set.GetWatermark().text = u"<b>first</b><br/>second";
  renderer.SetWatermarkTiling(800.0f, 400.0f, 400.0f, 200.0f);
  Draw();
  const auto lines = Lines();
  // 2 x 2 tiles of 400 x 200 cover the page, and two lines in each make 8.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].text.Compare(u"first"), 0);
  EXPECT_EQ(lines[1].text.Compare(u"second"), 0);
  EXPECT_FLOAT_EQ(lines[0].state.textWeight, 3.0f);
  EXPECT_FALSE(renderer.IsDrawingBanners());
  // Both lines of a tile are centred on the same point across the tile diagonal.
  const float midX = (lines[0].points[0].x + lines[1].points[0].x) / 2.0f;
  EXPECT_GT(midX, 0.0f);
  EXPECT_LT(midX, 400.0f);
}

TEST_F(BannerDrawingTest, WatermarkImageFillsThePageHeightCentred) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(100, 100));
  set.SetWatermarkImage(&image);
  set.watermarkImageScale = 1.0f;
  Draw();
  const auto rasters = renderer.CallsNamed("DrawRaster");
  ASSERT_EQ(rasters.size(), 1u);
  EXPECT_TRUE(Lines().empty());
  const DLMatrix& m = rasters[0].matrix;
  const DLPoint corner = m.TransformPoint(DLPoint(0, 0));
  const DLPoint far = m.TransformPoint(DLPoint(100, 100));
  // Scale 1 makes the square image 400 x 400, as high as the page, which leaves (800 - 400) / 2 =
  // 200 on either side.
  EXPECT_FLOAT_EQ(corner.x, 200.0f);
  EXPECT_FLOAT_EQ(corner.y, 0.0f);
  EXPECT_FLOAT_EQ(far.x, 600.0f);
  EXPECT_FLOAT_EQ(far.y, 400.0f);
}

}  // namespace
}  // namespace OXU
