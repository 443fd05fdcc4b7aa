#include <gtest/gtest.h>

#include <cmath>

#include "render/RecordingRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr DLColor kRed(200, 0, 0);
constexpr DLColor kBlue(0, 0, 200);

class LineEndMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override { Bind(1.0f); }
  void Bind(float zoom) {
    view.SetZoom(zoom);
    const DLRect page = DLRect::FromBounds(0, 0, 100, 100);
    const RECT device{0, 0, 100, 100};
    view.UpdateTransform(&page, &device);
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
    renderer.SetPenColor(&kRed);
    renderer.SetBrushColor(&kBlue);
  }

  ZODViewState view;
  RecordingRenderer renderer;
};

TEST_F(LineEndMarkerTest, KindsBelowThreeDrawNothingAndKeepTheEnd) {
  DLPoint end(10, 10);
  const DLVector direction(1, 0);
  for (int kind : {-1, 0, 1, 2}) {
    EXPECT_FALSE(renderer.DrawLineEndMarker(kind, &end, &direction));
  }
  EXPECT_TRUE(renderer.GetCalls().empty());
  EXPECT_FLOAT_EQ(end.x, 10.0f);
}

TEST_F(LineEndMarkerTest, ArrowheadMovesTheEndBackAndPointsAtTheOldEnd) {
  renderer.SetPenWidth(1.0f);
  DLPoint end(20, 5);
  const DLVector direction(10, 0);
  ASSERT_TRUE(renderer.DrawLineEndMarker(20, &end, &direction));
  EXPECT_NEAR(end.x, 18.8f, 1e-5);
  EXPECT_NEAR(end.y, 5.0f, 1e-5);

  const auto polygons = renderer.CallsNamed("DrawPolygon");
  ASSERT_EQ(polygons.size(), 1u);
  const std::vector<DLPoint>& p = polygons[0].points;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FLOAT_EQ(p[0].x, 20.0f);  // the tip
  // The back corners lie 2 units behind the tip, 30 degrees off the line.
  for (int i : {1, 2}) {
    EXPECT_NEAR(p[i].Distance(p[0]), 2.0f, 1e-5);
    EXPECT_NEAR(std::fabs(std::atan2(p[i].y - 5.0f, 20.0f - p[i].x)), M_PI / 6.0, 1e-5);
  }
  EXPECT_NEAR(p[1].y + p[2].y, 10.0f, 1e-5);
  // Filled in the pen colour, and the brush is back afterwards.
  EXPECT_EQ(polygons[0].state.brushColor, kRed);
  EXPECT_FALSE(polygons[0].flag);
  EXPECT_EQ(renderer.GetRenderState().brushColor, kBlue);
}

TEST_F(LineEndMarkerTest, ArrowheadOnAZeroDirectionMovesAlongX) {
  renderer.SetPenWidth(2.0f);
  DLPoint end(0, 0);
  const DLVector none(0, 0);
  ASSERT_TRUE(renderer.DrawLineEndMarker(20, &end, &none));
  EXPECT_NEAR(end.x, -2.4f, 1e-5);
}

TEST_F(LineEndMarkerTest, ShapesOfTheOtherKinds) {
  renderer.SetPenWidth(2.0f);
  const DLVector direction(0, 3);
  DLPoint end(50, 50);

  EXPECT_FALSE(renderer.DrawLineEndMarker(3, &end, &direction));
  std::vector<DLPoint> p = renderer.GetCalls().back().points;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[0].x, 49.0f, 1e-5);  // the base: a wide across the line
  EXPECT_NEAR(p[1].x, 51.0f, 1e-5);
  EXPECT_NEAR(p[2].y, 52.0f, 1e-5);  // the apex: a beyond the end

  EXPECT_FALSE(renderer.DrawLineEndMarker(17, &end, &direction));
  p = renderer.GetCalls().back().points;
  ASSERT_EQ(p.size(), 4u);
  for (const DLPoint& corner : p) {
    EXPECT_NEAR(corner.Distance(end), 1.9f, 1e-5);
    EXPECT_NEAR(std::fabs(corner.x - 50.0f), std::fabs(corner.y - 50.0f), 1e-4);  // sides along the line
  }

  EXPECT_FALSE(renderer.DrawLineEndMarker(19, &end, &direction));
  p = renderer.GetCalls().back().points;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_NEAR(p[0].x, 50.0f, 1e-5);  // corners on the line
  EXPECT_NEAR(p[0].y, 51.9f, 1e-5);

  EXPECT_FALSE(renderer.DrawLineEndMarker(18, &end, &direction));
  const RecordedCall& circle = renderer.GetCalls().back();
  ASSERT_EQ(circle.name, "DrawEllipse");
  EXPECT_TRUE(circle.flag);
  EXPECT_FLOAT_EQ(circle.matrix.m20(), 50.0f);
  EXPECT_NEAR(circle.matrix.TransformLength(1.0f), 2.0f, 1e-5);

  const size_t drawn = renderer.GetCalls().size();
  EXPECT_FALSE(renderer.DrawLineEndMarker(4, &end, &direction));
  EXPECT_EQ(renderer.GetCalls().size(), drawn);
  EXPECT_FLOAT_EQ(end.y, 50.0f);
}

TEST_F(LineEndMarkerTest, ThinPenMarkersKeepTwoDeviceUnitsAtAnyZoom) {
  for (float zoom : {0.5f, 1.0f, 8.0f}) {
    Bind(zoom);
    DLPoint end(50, 50);
    const DLVector direction(1, 0);
    renderer.DrawLineEndMarker(3, &end, &direction);
    const std::vector<DLPoint>& p = renderer.GetCalls().back().points;
    ASSERT_EQ(p.size(), 3u);
    const DLPoint base0 = view.GetPageToDevice().TransformPoint(p[0]);
    const DLPoint base1 = view.GetPageToDevice().TransformPoint(p[1]);
    EXPECT_NEAR(base0.Distance(base1), 2.0f, 1e-3) << zoom;
  }
}

}  // namespace
}  // namespace OXU
