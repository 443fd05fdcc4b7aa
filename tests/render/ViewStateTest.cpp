#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

DLPoint ToDevice(const ZODViewState& view, float x, float y) {
  return view.GetPageToDevice().TransformPoint(DLPoint(x, y));
}

TEST(ViewStateTest, ZoomRequestsAreClampedToTheLimits) {
  ZODViewState view;
  view.SetZoom(1e-9f);
  EXPECT_FLOAT_EQ(view.GetZoom(), 1e-6f);
  view.SetZoom(INFINITY);
  EXPECT_FLOAT_EQ(view.GetZoom(), 3.4028235e38f);
  view.SetZoom(2.0f);
  view.MultiplyZoom(1.5f);
  EXPECT_FLOAT_EQ(view.GetZoom(), 3.0f);
  EXPECT_FALSE(view.IsFitToWindow());
}

TEST(ViewStateTest, DeviceRectangleWithBottomAboveTopIsStoredSwapped) {
  ZODViewState view;
  const RECT upsideDown{0, 200, 100, 50};
  view.UpdateTransform(nullptr, &upsideDown);
  EXPECT_EQ(view.GetDeviceRect().top, 50);
  EXPECT_EQ(view.GetDeviceRect().bottom, 200);
}

TEST(ViewStateTest, FitToWindowCentresThePageAndFlipsY) {
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 200, 100);
  const RECT device{0, 0, 400, 400};
  view.UpdateTransform(&page, &device);
  EXPECT_FLOAT_EQ(view.GetZoom(), 2.0f);  // limited by the width
  const DLPoint centre = ToDevice(view, 100, 50);
  EXPECT_FLOAT_EQ(centre.x, 200.0f);
  EXPECT_FLOAT_EQ(centre.y, 200.0f);
  // Page y grows upwards, device y downwards.
  EXPECT_FLOAT_EQ(ToDevice(view, 0, 100).y, 100.0f);
  EXPECT_NEAR(view.GetScale(), 2.0f, 1e-5);
  // The visible page area is the device rectangle taken back to the page.
  EXPECT_FLOAT_EQ(view.GetVisiblePageRect().minY, -50.0f);
  EXPECT_FLOAT_EQ(view.GetVisiblePageRect().maxY, 150.0f);
  EXPECT_FLOAT_EQ(view.GetScrollTop(), 0.0f);
  EXPECT_FLOAT_EQ(view.GetScrollBottom(), 1.0f);
}

TEST(ViewStateTest, QuarterTurnFitsTheWidthThatNowRunsVertically) {
  ZODViewState view;
  view.SetRotation(kPi / 2.0f);
  const DLRect page = DLRect::FromBounds(0, 0, 200, 100);
  const RECT device{0, 0, 100, 100};
  view.UpdateTransform(&page, &device);
  EXPECT_NEAR(view.GetZoom(), 0.5f, 1e-6);
  EXPECT_NEAR(view.GetPageDeviceHeight(), 100.0f, 1e-3);
  EXPECT_NEAR(view.GetPageDeviceWidth(), 50.0f, 1e-3);
}

TEST(ViewStateTest, FitToWidthKeepsTheViewInsideATallPage) {
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 100, 1000);
  const RECT device{0, 0, 100, 200};
  view.FitWidth(&page, &device);
  ASSERT_TRUE(view.IsFitToWidth());
  const float half = 200.0f / view.GetZoom() / 2.0f;
  // The centre started at the origin; the view is pulled inside the page.
  EXPECT_NEAR(view.GetCentre().y, half, 1e-3);
  view.SetCentre(DLPoint(50, 5000));
  view.UpdateTransform(&page, &device);
  EXPECT_NEAR(view.GetCentre().y, 1000.0f - half, 1e-3);
}

TEST(ViewStateTest, FitToWidthCentresAShortPageVertically) {
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 100, 50);
  const RECT device{0, 0, 100, 400};
  view.FitWidth(&page, &device);
  EXPECT_NEAR(view.GetCentre().y, 25.0f, 1e-4);
  EXPECT_NEAR(ToDevice(view, 50, 25).y, 200.0f, 1e-3);
}

TEST(ViewStateTest, ScrollToTopAndBottomMeetTheViewEdges) {
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 100, 1000);
  const RECT device{0, 0, 100, 200};
  view.SetZoom(1.0f);
  view.ScrollToTop(&page, &device);
  EXPECT_NEAR(ToDevice(view, 0, 1000).y, 0.0f, 1.0);
  view.ScrollToBottom(&page, &device);
  EXPECT_NEAR(ToDevice(view, 0, 0).y, 200.0f, 1.0);
}

TEST(ViewStateTest, ZoomAtPointKeepsThePointUnderTheCursor) {
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 200, 100);
  const RECT device{0, 0, 400, 400};
  view.UpdateTransform(&page, &device);
  const float cursor[2] = {300.0f, 120.0f};
  const DLPoint before = view.GetDeviceToPage().TransformPoint(DLPoint(cursor[0], cursor[1]));
  view.ZoomAtPoint(3.0f, cursor, &page, &device);
  EXPECT_FLOAT_EQ(view.GetZoom(), 6.0f);
  const DLPoint after = ToDevice(view, before.x, before.y);
  EXPECT_NEAR(after.x, cursor[0], 1.0);
  EXPECT_NEAR(after.y, cursor[1], 1.0);
}

TEST(ViewStateTest, NominalViewSnapsToQuarterTurns) {
  struct Case {
    float angle;
    float rotation;
    int height;
  };
  const DLRect page = DLRect::FromBounds(0, 0, 200, 100);
  for (const Case& c : {Case{0.0f, 0.0f, 50}, Case{-kPi / 2.0f, 3.0f * kPi / 2.0f, 200}, Case{0.8f, kPi / 2.0f, 200},
                        Case{3.0f, kPi, 50}}) {
    ZODViewState view;
    EXPECT_EQ(view.SetNominalView(c.angle, &page), c.height) << c.angle;
    EXPECT_NEAR(view.GetRotation(), c.rotation, 1e-5) << c.angle;
    EXPECT_EQ(view.GetDeviceRect().right, 100);
    EXPECT_FALSE(view.IsFitToWindow());
  }
  ZODViewState view;
  view.SetNominalView(0.0f, &page);
  EXPECT_FLOAT_EQ(view.GetZoom(), 0.5f);
}

TEST(ViewStateTest, NominalViewOfAPageWithoutWidthDoesNotDivideByZero) {
  ZODViewState view;
  const DLRect line = DLRect::FromBounds(10, 0, 10, 100);
  EXPECT_EQ(view.SetNominalView(0.0f, &line), 0);
  EXPECT_EQ(view.GetDeviceRect().bottom, 0);
  EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
}

TEST(ViewStateTest, AdjustZoomToViewportFollowsTheSmallerRatio) {
  ZODViewState view;
  const RECT before{0, 0, 200, 100};
  view.UpdateTransform(nullptr, &before);
  view.SetZoom(2.0f);
  const RECT after{0, 0, 300, 50};
  view.AdjustZoomToViewport(&after);
  EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
  const RECT zero{0, 0, 0, 0};
  view.AdjustZoomToViewport(&zero);
  EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
}

TEST(ViewStateTest, MatrixStackComposesBlockMatricesInFrontAndRestores) {
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 100, 100);
  const RECT device{0, 0, 100, 100};
  view.UpdateTransform(&page, &device);
  const DLMatrix pageToDevice = view.GetPageToDevice();

  DLMatrix block;
  DLMatrix::BuildTransform(block, 2.0, 2.0, 0.0, 10.0, 0.0);  // block point (5, 5) is page (20, 10)
  view.PushMatrix(&block, false, false);
  EXPECT_EQ(view.GetMatrixDepth(), 1u);
  const DLPoint viaBlock = ToDevice(view, 5, 5);
  const DLPoint direct = pageToDevice.TransformPoint(DLPoint(20, 10));
  EXPECT_FLOAT_EQ(viaBlock.x, direct.x);
  EXPECT_FLOAT_EQ(viaBlock.y, direct.y);
  EXPECT_NEAR(view.GetScale(), 2.0f, 1e-5);
  // The inverse follows every change.
  const DLPoint back = view.GetDeviceToPage().TransformPoint(viaBlock);
  EXPECT_NEAR(back.x, 5.0f, 1e-4);

  view.PushMatrix(&block, true, true);
  EXPECT_FLOAT_EQ(ToDevice(view, 1, 0).x, 12.0f);
  EXPECT_NEAR(view.GetScale(), 2.0f, 1e-5);  // kept

  view.PopMatrix();
  view.PopMatrix();
  view.PopMatrix();  // an empty stack: nothing happens
  EXPECT_EQ(view.GetMatrixDepth(), 0u);
  EXPECT_FLOAT_EQ(ToDevice(view, 20, 10).x, direct.x);
  EXPECT_NEAR(view.GetScale(), 1.0f, 1e-5);
}

TEST(ViewStateTest, EqualityComparesTransformAndDetails) {
  ZODViewState a;
  const DLRect page = DLRect::FromBounds(0, 0, 100, 100);
  const RECT device{0, 0, 100, 100};
  a.UpdateTransform(&page, &device);
  ZODViewState b(a);
  EXPECT_TRUE(a.Equals(b));

  const RECT shifted{1, 0, 100, 100};
  b.UpdateTransform(nullptr, &shifted);
  EXPECT_FALSE(a.Equals(b));

  ZODViewState c;
  c = a;
  c.SetZoom(a.GetZoom());  // the same zoom, but no longer fit to the window
  EXPECT_FALSE(a.CompareTransform(c));
  EXPECT_TRUE(a.CompareDetails(c));
}

TEST(ViewStateTest, PanMovesThePictureByTheDelta) {
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 100, 100);
  const RECT device{0, 0, 100, 100};
  view.SetZoom(2.0f);
  view.UpdateTransform(&page, &device);
  const DLPoint before = ToDevice(view, 30, 30);
  const POINT delta{10, -20};
  view.Pan(&delta);
  view.UpdateTransform(&page, &device);
  const DLPoint after = ToDevice(view, 30, 30);
  EXPECT_NEAR(after.x - before.x, 10.0f, 1e-3);
  EXPECT_NEAR(after.y - before.y, -20.0f, 1e-3);
}

}  // namespace
}  // namespace OXU
