#include "render/CGDIPlusLineStroker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "raster/RasterImageDC.h"
#include "render/RasterPixels.h"

namespace OXU {
namespace {

// A white 24-bit device bitmap with an anti-aliased graphics on it, as the renderer makes it.
class GdiPlusStrokerTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 200;

  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
    ASSERT_TRUE(target_.Create(kWidth, kHeight));
    Clear();
  }
  void TearDown() override {
    ReleaseGraphics();
    GdiplusShutdown(token_);
  }

  void Clear() {
    ReleaseGraphics();
    target_.Fill(0xFFFFFF);
    ASSERT_EQ(GdipCreateFromHDC(target_.GetMemoryDC(), &graphics_), Ok);
    GdipSetSmoothingMode(graphics_, SmoothingModeHighQuality);
    GdipSetPixelOffsetMode(graphics_, PixelOffsetModeHighQuality);
    GdipSetPageUnit(graphics_, UnitPixel);
    ASSERT_EQ(GdipCreatePen1(0xFF000000, 2.0f, UnitWorld, &pen_), Ok);
  }
  void ReleaseGraphics() {
    if (pen_ != nullptr) GdipDeletePen(pen_);
    if (graphics_ != nullptr) GdipDeleteGraphics(graphics_);
    pen_ = nullptr;
    graphics_ = nullptr;
  }

  void Stroke(const std::vector<GpPointF>& points) {
    stroker_.StrokeDashed(graphics_, pen_, points.data(), static_cast<int>(points.size()));
    GdipFlush(graphics_, FlushIntentionSync);
  }
  // How dark the pixel is: 0 white, 255 black.
  int Ink(int x, int y) const { return 255 - PixelAt(target_, x, y).red; }
  int InkIn(int left, int top, int right, int bottom) const {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) ink += Ink(x, y);
    return ink;
  }
  std::vector<uint8_t> Pixels() const {
    const uint8_t* bits = target_.GetBits();
    return std::vector<uint8_t>(bits, bits + RasterRowStride(kWidth, 24) * kHeight);
  }

  ULONG_PTR token_ = 0;
  CColorRasterImageDC target_;
  GpGraphics* graphics_ = nullptr;
  GpPen* pen_ = nullptr;
  CGDIPlusLineStroker stroker_;
};

TEST_F(GdiPlusStrokerTest, DashedPenLeavesGapsWhereThePatternLiftsIt) {
  // The built-in dash at a pen width of 2: dashes of 24, gaps of 12.
  const float dash[] = {24.0f, 12.0f};
  stroker_.SetDashPattern(dash, 2, 0, 0, false);
  EXPECT_TRUE(stroker_.IsDashActive());
  Stroke({{0, 10.5f}, {199, 10.5f}});
  for (int x : {4, 20, 40, 56, 76}) EXPECT_GT(Ink(x, 10), 200) << "dash at " << x;
  for (int x : {28, 32, 64, 68}) EXPECT_EQ(Ink(x, 10), 0) << "gap at " << x;

  // Centred on the segment: 100 units carry 5 repetitions of 12, 6 with dashes of 11 at both
  // ends (10..21 and 99..110).
  Clear();
  const float pattern[] = {12.0f, 6.0f};
  stroker_.SetDashPattern(pattern, 2, 0, 1, false);
  Stroke({{10, 10.5f}, {110, 10.5f}});
  for (int x : {12, 19, 30, 100, 108}) EXPECT_GT(Ink(x, 10), 200) << "dash at " << x;
  for (int x : {23, 41, 96, 112}) EXPECT_EQ(Ink(x, 10), 0) << "gap at " << x;
}

TEST_F(GdiPlusStrokerTest, ShortMarksBetweenLongGapsAreDotsAlongThePolyline) {
  // Marks of 1 between gaps of 5, four lengths: centred on the polyline they are dots, spread
  // evenly (every 100 / 8 = 12.5) instead of following the pattern's own spacing.
  GdipSetPenLineCap197819(pen_, LineCapFlat, LineCapFlat, DashCapFlat);
  const float dots[] = {1.0f, 5.0f, 1.0f, 5.0f};
  stroker_.SetDashPattern(dots, 4, 0, 2, false);
  Stroke({{20, 50}, {120, 50}});
  for (int x : {20, 45, 70, 95}) EXPECT_GT(Ink(x, 50), 200) << "dot at " << x;
  for (int x : {27, 28, 39, 40}) EXPECT_EQ(Ink(x, 50), 0) << "no mark at " << x;
}

TEST_F(GdiPlusStrokerTest, PatternTooFineToShowIsDrawnSolid) {
  // Four lengths summing to 1.4, below half their count.
  const float fine[] = {0.3f, 0.3f, 0.4f, 0.4f};
  stroker_.SetDashPattern(fine, 4, 0, 0, false);
  Stroke({{10, 20.5f}, {150, 20.5f}, {150, 100}});
  for (int x = 12; x < 148; ++x) ASSERT_GT(Ink(x, 20), 200) << x;
  for (int y = 24; y < 98; ++y) ASSERT_GT(Ink(150, y), 200) << y;

  stroker_.ClearDashPattern();
  EXPECT_FALSE(stroker_.IsDashActive());
}

TEST_F(GdiPlusStrokerTest, CloudArcsBulgeOutwardWhicheverWayTheOutlineRuns) {
  stroker_.SetDashPattern(nullptr, 0, 7, 0, true);
  const std::vector<GpPointF> clockwise{{50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}};
  const std::vector<GpPointF> counterClockwise(clockwise.rbegin(), clockwise.rend());

  // Arcs leave the outline: a band just inside and one just outside the top edge. The side
  // flips with the direction of travel, so the arcs stay outside the shape.
  for (const auto* outline : {&clockwise, &counterClockwise}) {
    Clear();
    Stroke(*outline);
    EXPECT_EQ(InkIn(60, 53, 140, 65), 0);
    EXPECT_GT(InkIn(60, 35, 140, 47), 20000);
  }

  // The same seed gives the same cloud every time, another seed another one.
  Clear();
  Stroke(clockwise);
  const std::vector<uint8_t> first = Pixels();
  Clear();
  Stroke(clockwise);
  EXPECT_EQ(Pixels(), first);
  stroker_.SetDashPattern(nullptr, 0, 8, 0, true);
  Clear();
  Stroke(clockwise);
  EXPECT_NE(Pixels(), first);
}

TEST_F(GdiPlusStrokerTest, MoveOntoTheRunsEndLeavesAOnePixelMark) {
  GdipSetPenLineCap197819(pen_, LineCapFlat, LineCapFlat, DashCapFlat);
  const float pattern[] = {12.0f, 6.0f};
  stroker_.SetDashPattern(pattern, 2, 0, 1, false);
  // The last dash ends at x = 40 with a flat end: the column right of it stays empty.
  Stroke({{10, 10}, {40, 10}});
  const int withoutMark = Ink(40, 10) + Ink(40, 9);
  EXPECT_GT(Ink(36, 10), 200);
  EXPECT_EQ(Ink(25, 10), 0);

  // An empty segment after it starts at the run's end: the figure goes on and a one-pixel line
  // from there marks the spot.
  Clear();
  GdipSetPenLineCap197819(pen_, LineCapFlat, LineCapFlat, DashCapFlat);
  Stroke({{10, 10}, {40, 10}, {40, 10}});
  EXPECT_GT(Ink(40, 10) + Ink(40, 9), withoutMark + 200);
}

TEST_F(GdiPlusStrokerTest, DashShorterThanAPixelIsStretchedToOne) {
  const float pattern[] = {12.0f, 6.0f};
  stroker_.SetDashPattern(pattern, 2, 0, 0, false);
  GdipSetPenLineCap197819(pen_, LineCapFlat, LineCapFlat, DashCapFlat);
  // A segment of a tenth of a pixel still shows as a unit-long dash.
  Stroke({{100, 100}, {100.1f, 100}});
  EXPECT_GT(InkIn(99, 98, 102, 102), 255);
}

}  // namespace
}  // namespace OXU
