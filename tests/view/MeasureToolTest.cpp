/*
 * Drives the measuring tools through the controller with synthetic clicks, hovers and key states,
 * then checks the results the controller holds, the events the host counted and the shapes a tool
 * draws. ShowWith comes first in each test, since the pixel helpers and Tool() depend on the page
 * layout and the current tool. Page points become whole window pixels, so lengths are compared
 * within a pixel's worth of page units unless snapping or the scale makes them exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/ZODRenderer.h"
#include "view/ControllerFixture.h"
#include "view/ZODMagnifier.h"
#include "view/ZODMeasureTools.h"

namespace OXU::testing {
namespace {

// Writes down the shapes and markers a tool draws.
class ShapeRecorder : public ZODRenderer {
 public:
  // Keeps the vertex count and the two flags only; the points are dropped, so a test can check how
  // a shape is drawn but not where.
  void DrawMarkupPolyline(const DLPoint*, int count, bool closed, bool filled, const DLColor*, const DLColor*, float,
                          DLRect*) override {
    polylines.push_back({count, closed, filled});
  }
  void DrawMarkupCircle(const DLPoint*, const DLPoint*, bool, const DLColor*, const DLColor*, int, DLRect*) override {
    ++circles;
  }
  void DrawMarkerSymbol(HDC, const RECT*, int symbol) override { markers.push_back(symbol); }

  struct Polyline {
    int count;
    bool closed;
    bool filled;
  };
  std::vector<Polyline> polylines;
  std::vector<int> markers;
  int circles = 0;
};

class MeasureToolTest : public ControllerTest {
 protected:
  // One page of 400 x 200 units shown whole in the 400 x 200 viewport, with the tool current.
  void ShowWith(int toolId) {
    AddPage(0, 400, 200);
    ShowFirstPage();
    Rebuild();
    controller.SetMouseTool(toolId);
  }
  // The cast is unchecked: call this only while a measuring tool is current, and again after a
  // tool switch rather than keeping the reference.
  ZODMeasureBaseTool& Tool() { return *static_cast<ZODMeasureBaseTool*>(controller.GetCurrentTool()); }
  // The window pixel that shows a page point.
  POINT Pixel(float x, float y) {
    const DLPoint d = OnDevice(x, y);
    // Rounding moves a point by up to half a pixel on each axis, so a length between two such
    // points can be off by about a pixel.
    return POINT{static_cast<LONG>(std::lround(d.x)), static_cast<LONG>(std::lround(d.y))};
  }
  // A click (press and release without moving) at a page point.
  void ClickAt(float x, float y) {
    const POINT p = Pixel(x, y);
    Move(p.x, p.y);
    Press(p.x, p.y);
    Release(p.x, p.y);
  }
  void HoverAt(float x, float y) {
    const POINT p = Pixel(x, y);
    Move(p.x, p.y);
  }
  const ZODController::MeasurementResults& Results() { return controller.GetMeasurementResults(); }
  // Page units per window pixel.
  double UnitsPerPixel() { return State().GetDeviceToPage().TransformLength(1.0f); }
};

TEST_F(MeasureToolTest, ALineWhoseSecondClickLandsOnItsFirstPointKeepsWaiting) {
  ShowWith(ZODController::kToolMeasureLine);
  ClickAt(100, 100);
  EXPECT_TRUE(Tool().IsPointPending());
  // The pointer leaves the first point and comes back, so the second click is judged by where it
  // lands, not by a lack of movement.
  HoverAt(150, 100);
  ClickAt(100, 100);
  EXPECT_TRUE(Tool().IsPointPending());
  ClickAt(160, 100);
  EXPECT_FALSE(Tool().IsPointPending());
  // From 100 to 160 is 60 units; the refused click at 100 left the first point in place.
  EXPECT_NEAR(Results().length, 60.0, UnitsPerPixel());
  EXPECT_NEAR(Results().angle, 0.0, 1e-2);
  EXPECT_GT(host.Count(ZODController::kEventMeasurementChanged), 0);
}

TEST_F(MeasureToolTest, ARightPressFinishesAPolygonAndItsReleaseOpensNoContextMenu) {
  ShowWith(ZODController::kToolPan);
  // Both tools share the steps and differ only in the closing edge and the area, worked out at the
  // end of the loop.
  for (int toolId : {ZODController::kToolMeasurePolygon, ZODController::kToolMeasurePolyline}) {
    SCOPED_TRACE(toolId);
    controller.SetMouseTool(toolId);
    ClickAt(100, 50);
    ClickAt(200, 50);
    ClickAt(200, 150);
    HoverAt(120, 140);
    const POINT p = Pixel(120, 140);
    controller.OnRButtonDown(p.x, p.y);
    EXPECT_FALSE(Tool().IsPointPending());
    // Three clicks, three points: neither the hover nor the right press at (120, 140) leaves a
    // vertex behind.
    EXPECT_EQ(Tool().GetPoints().GetCount(), 3);
    // Cleared here so that the count below sees only what the release causes.
    host.events.clear();
    controller.OnRButtonUp(p.x, p.y);
    EXPECT_EQ(host.Count(ZODController::kEventContextMenu), 0);
    // Not even without a polygon in progress.
    controller.OnRButtonDown(p.x, p.y);
    controller.OnRButtonUp(p.x, p.y);
    EXPECT_EQ(host.Count(ZODController::kEventContextMenu), 0);
    // The two clicked sides are 100 each, 200 together. The polygon adds the edge from (200, 150)
    // back to (100, 50), about 141.4, and encloses 100 * 100 / 2 = 5000; the polyline stays open
    // and has no area.
    const double closing = toolId == ZODController::kToolMeasurePolygon ? std::hypot(100.0, 100.0) : 0.0;
    EXPECT_NEAR(Results().total, 200.0 + closing, 3 * UnitsPerPixel());
    EXPECT_NEAR(Results().area, toolId == ZODController::kToolMeasurePolygon ? 5000.0 : 0.0, 200.0);
  }
}

TEST_F(MeasureToolTest, ASelfCrossingPolygonIsDrawnUnfilled) {
  ShowWith(ZODController::kToolMeasurePolygon);
  ClickAt(100, 50);
  ClickAt(200, 50);
  ClickAt(100, 150);
  ShapeRecorder simple;
  Tool().Draw(nullptr, &simple, nullptr);
  ASSERT_EQ(simple.polylines.size(), 1u);
  EXPECT_TRUE(simple.polylines[0].filled);
  // Four markers of symbol 3 for three clicks: the point that still follows the pointer is marked
  // as well.
  EXPECT_EQ(simple.markers, std::vector<int>(4, 3));
  // The rubber point crosses the first edge: a bow tie.
  ClickAt(200, 150);
  // After this command the tool holds just the four clicked points. The closing edge from (200,
  // 150) to (100, 50) meets the edge from (200, 50) to (100, 150) at (150, 100), which makes the
  // shape not simple.
  controller.OnCommand(3, 0);
  ASSERT_EQ(Tool().GetPoints().GetCount(), 4);
  EXPECT_FALSE(Tool().IsSimpleShape());
  ShapeRecorder crossing;
  Tool().Draw(nullptr, &crossing, nullptr);
  ASSERT_EQ(crossing.polylines.size(), 1u);
  EXPECT_TRUE(crossing.polylines[0].closed);
  EXPECT_FALSE(crossing.polylines[0].filled);
}

TEST_F(MeasureToolTest, ARectangleFromTheOriginToThreeFourIsThreeByFour) {
  ShowWith(ZODController::kToolMeasureRect);
  // Snapping puts the pointer on the exact corners of the page frame and the square.
  controller.SetSnapEnabled(true);
  ClickAt(100, 50);
  HoverAt(300, 150);
  ClickAt(300, 150);
  EXPECT_FALSE(Tool().IsPointPending());
  // From (100, 50) to (300, 150) is 200 by 100. The comparison can be exact because snapping
  // replaces the rounded pointer position.
  EXPECT_DOUBLE_EQ(Results().width, 200.0);
  EXPECT_DOUBLE_EQ(Results().height, 100.0);
  EXPECT_DOUBLE_EQ(Results().area, 20000.0);
  EXPECT_DOUBLE_EQ(Results().length, 0.0);
  // The same arithmetic at the scale of the small example: page units are what the tool reports.
  controller.SetSnapEnabled(false);
  // A second tool, fed window pixels directly instead of through the controller's mouse handlers.
  // It shares the controller, so its measurements arrive in the same Results().
  ZODMeasureRectTool tool;
  tool.SetController(&controller);
  tool.Attach(&State());
  const POINT origin = Pixel(0, 0), corner = Pixel(3, 4);
  tool.LButtonDown(origin.x, origin.y);
  tool.LButtonUp(origin.x, origin.y);
  tool.MouseMove(corner.x, corner.y);
  tool.LButtonDown(corner.x, corner.y);
  tool.LButtonUp(corner.x, corner.y);
  // Exact without snapping, because at this scale one window pixel is one page unit: 3 by 4 pixels
  // give an area of 12.
  EXPECT_DOUBLE_EQ(Results().width, 3.0);
  EXPECT_DOUBLE_EQ(Results().height, 4.0);
  EXPECT_DOUBLE_EQ(Results().area, 12.0);
  // Detached while the view state is still there, before the local tool goes out of scope.
  tool.Detach();
}

TEST_F(MeasureToolTest, ACircleOfRadiusOneHasTwoPiAndPi) {
  ShowWith(ZODController::kToolMeasureCircle);
  ClickAt(10, 10);
  ClickAt(11, 10);
  // The first click is the centre and the second lies on the rim, so length holds the radius 1,
  // total the circumference 2 * pi * 1 and area pi * 1 * 1.
  EXPECT_DOUBLE_EQ(Results().length, 1.0);
  EXPECT_DOUBLE_EQ(Results().total, 6.283185307179586);
  EXPECT_DOUBLE_EQ(Results().area, 3.141592653589793);
  ShapeRecorder drawn;
  Tool().Draw(nullptr, &drawn, nullptr);
  EXPECT_EQ(drawn.circles, 1);
  EXPECT_TRUE(drawn.polylines.empty());
}

TEST_F(MeasureToolTest, TheCalibrateToolSnapsWithSnappingOffAndAsksForTheLength) {
  ShowWith(ZODController::kToolCalibrate);
  ASSERT_FALSE(controller.IsSnapEnabled());
  // Three pixels off the square's corners: the ends snap onto them.
  const POINT a = Pixel(100, 50), b = Pixel(300, 50);
  // Unsnapped, the ends would lie 200 - 3 - 2 = 195 pixels apart across, so the exact 200 below
  // proves that both of them snapped.
  Move(a.x + 3, a.y + 2);
  Press(a.x + 3, a.y + 2);
  Release(a.x + 3, a.y + 2);
  Move(b.x - 2, b.y + 3);
  Press(b.x - 2, b.y + 3);
  // Has to be checked before the release, which completes the calibration and empties the tool.
  EXPECT_TRUE(Tool().IsSnapped());
  Release(b.x - 2, b.y + 3);
  EXPECT_EQ(host.Count(16), 1);
  // The length outlives the points: the controller still holds it when the tool is ready for a new
  // pair.
  EXPECT_DOUBLE_EQ(Results().length, 200.0);
  EXPECT_EQ(Tool().GetPoints().GetCount(), 0);
  EXPECT_FALSE(Tool().IsPointPending());
}

TEST_F(MeasureToolTest, WithTheAutoMagnifierOpenTheWheelMagnifiesTheMagnifier) {
  ShowWith(ZODController::kToolMeasureLine);
  // Zoomed out before the press; the asserts pin the low zoom and the open magnifier, without
  // which the wheel checks below would mean nothing.
  SetZoom(State().GetZoom() / 4);
  Rebuild();
  ASSERT_LT(controller.GetZoomPercent(100.0f), 1.0f);
  Move(200, 100);
  Press(200, 100);
  ASSERT_TRUE(Tool().IsAutoMagnifierOpen());
  const float zoom = State().GetZoom();
  const float magnification = view.GetMagnifier()->GetMagnification();
  controller.OnWheelUp();
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom);
  // One wheel step multiplies by 1.5, and the magnification stops at 20.
  EXPECT_FLOAT_EQ(view.GetMagnifier()->GetMagnification(), std::min(magnification * 1.5f, 20.0f));
  // Command 14 must leave the view's zoom alone as well while the magnifier is open.
  controller.OnCommand(14, 0);
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom);
  Release(200, 100);
  EXPECT_FALSE(Tool().IsAutoMagnifierOpen());
  // Closed, the wheel zooms the view again.
  controller.OnWheelUp();
  // A single step from the zoom noted earlier, so nothing done while the magnifier was open has
  // been saved up.
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom * 1.5f);
}

TEST_F(MeasureToolTest, ThePointerLostMidDragEndsTheGestureWithoutAResult) {
  ShowWith(ZODController::kToolMeasureLine);
  const POINT a = Pixel(100, 100), b = Pixel(200, 100);
  ClickAt(100, 100);
  // The click left a point pending; this press starts a drag 20 pixels below it, so the loss has
  // both a pending point and a held button to undo.
  Press(a.x, a.y + 20);
  Move(b.x, b.y);
  // Makes sure the drag had produced a length, so that the zero after the loss is a real reset.
  ASSERT_GT(Results().length, 0.0);
  controller.OnPointerLost();
  EXPECT_FALSE(Tool().IsLeftDown());
  EXPECT_EQ(Tool().GetPoints().GetCount(), 0);
  EXPECT_DOUBLE_EQ(Results().length, 0.0);
  // A release arriving late finds no gesture; a hover draws nothing stale.
  Release(b.x, b.y);
  Move(a.x, a.y);
  EXPECT_EQ(Tool().GetPoints().GetCount(), 0);
  EXPECT_DOUBLE_EQ(Results().length, 0.0);
  // A tool switched mid-drag starts empty when it comes back.
  Press(a.x, a.y);
  Move(b.x, b.y);
  // Switched with the button still down and no release sent: the change of tool alone has to drop
  // the drag.
  controller.SetMouseTool(ZODController::kToolPan);
  controller.SetMouseTool(ZODController::kToolMeasureLine);
  EXPECT_EQ(Tool().GetPoints().GetCount(), 0);
  EXPECT_DOUBLE_EQ(Results().length, 0.0);
}

TEST_F(MeasureToolTest, TheCountToolCountsPointsInTheController) {
  ShowWith(ZODController::kToolMeasureCount);
  ClickAt(100, 50);
  ClickAt(150, 60);
  ClickAt(200, 70);
  EXPECT_EQ(controller.GetMeasurePointCount(), 3);
  EXPECT_EQ(Results().pointCount, 3);
  ShapeRecorder drawn;
  Tool().Draw(nullptr, &drawn, nullptr);
  // Three markers of symbol 5, one a click; unlike the polygon there is no extra one for the
  // pointer.
  EXPECT_EQ(drawn.markers, std::vector<int>(3, 5));
}

TEST_F(MeasureToolTest, ShiftPutsTheNewestVertexLevelOrPlumb) {
  ShowWith(ZODController::kToolMeasurePolyline);
  ClickAt(100, 100);
  // Shift is held over both the hover and the click, as either may place the vertex.
  controller.SetInputKeys(MK_SHIFT);
  HoverAt(200, 110);
  ClickAt(200, 110);
  controller.SetInputKeys(0);
  const CPointList& points = Tool().GetPoints();
  // At least two, since a point following the pointer may be counted too.
  ASSERT_GE(points.GetCount(), 2);
  // The pointer went 100 across and only 10 down, so the level direction wins and the vertex takes
  // the first one's y.
  EXPECT_FLOAT_EQ(points[1].y, points[0].y);
}

}  // namespace
}  // namespace OXU::testing
