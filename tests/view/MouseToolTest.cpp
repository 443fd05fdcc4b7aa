/*
 * Checks how raw button, move and wheel input turns into clicks, drags, zooming, panning and
 * context menu requests. Calls on the fixture's own tool test the base class's gesture logic
 * through a log of handler names, while calls on the controller go to its current tool and never
 * reach that log. Event counts on the host add up within a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "view/ControllerFixture.h"
#include "view/ZODMouseTool.h"

namespace OXU::testing {
namespace {

// A tool that writes down the handlers the framework calls.
class RecordingTool : public ZODMouseWheelZoomTool {
 public:
  RecordingTool() : ZODMouseWheelZoomTool(50, 1) {}
  // The overrides log without calling the base handlers, so the log shows the order of dispatch
  // alone. Each name ends in a space to keep the expected strings readable.
  void OnLButtonDown() override { calls += "down "; }
  void OnDragStart() override { calls += "drag-start "; }
  void OnLButtonDrag() override { calls += "drag "; }
  void OnLButtonUp() override { calls += "up "; }
  void OnLClick() override { calls += "click "; }
  void OnRClick() override { calls += "right-click "; }

  std::string calls;
};

class MouseToolTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    OpenPages(2);
    controller.GotoPage(0);
    // Finished before the tool is attached, so that no test starts on a view still in motion.
    view.FinishAnimation();
    tool.SetController(&controller);
    tool.Attach(&State());
  }

  RecordingTool tool;
};

TEST_F(MouseToolTest, PressAndReleaseMakeAClickAndFivePixelsNoDrag) {
  tool.LButtonDown(100, 100);
  tool.LButtonUp(100, 100);
  EXPECT_EQ(tool.calls, "down up click ");
  tool.calls.clear();
  tool.LButtonDown(100, 100);
  // Exactly five pixels is still no drag; the next move, 5.01 away, is the first to count.
  tool.MouseMove(105.0f, 100);
  EXPECT_FALSE(tool.IsDragging());
  tool.MouseMove(100, 105.01f);
  tool.MouseMove(120, 130);
  tool.LButtonUp(120, 130);
  // The first move logs "drag" even below the threshold. The second puts "drag-start" before its
  // own "drag", and after a real drag the release brings no "click".
  EXPECT_EQ(tool.calls, "down drag drag-start drag drag up ");
  // A press while the right button is held does nothing.
  tool.calls.clear();
  tool.RButtonDown(10, 10);
  tool.LButtonDown(100, 100);
  EXPECT_EQ(tool.calls, "");
}

TEST_F(MouseToolTest, ShiftHoldsMovesOrthogonalToTheAnchor) {
  tool.SetConstrainOrthogonal(true);
  tool.LButtonDown(100, 100);
  tool.SetEventKeys(MK_SHIFT);
  tool.MouseMove(110, 110);
  tool.SetEventKeys(0);
  // The move is 10 each way, a tie that the vertical direction wins: x stays at the anchor's 100
  // and y follows to 110.
  EXPECT_NEAR(tool.GetCurrentPosition().x, 100.0f, 0.01f);
  EXPECT_FLOAT_EQ(tool.GetCurrentPosition().y, 110.0f);
  tool.MouseMove(110, 110);
  EXPECT_FLOAT_EQ(tool.GetCurrentPosition().x, 110.0f);
}

TEST_F(MouseToolTest, ARightReleaseAsksForTheContextMenuUnlessARightDragZoomed) {
  tool.RButtonDown(100, 100);
  tool.RButtonUp(100, 100);
  EXPECT_EQ(tool.calls, "right-click ");
  EXPECT_EQ(host.Count(ZODController::kEventContextMenu), 1);
  controller.SetMouseTool(ZODController::kToolPan);
  controller.OnRButtonDown(100, 100);
  controller.OnMouseMove(100, 90);
  controller.OnRButtonUp(100, 90);
  // Still the one request from above: the ten pixel right drag zoomed, so its release asks for
  // nothing.
  EXPECT_EQ(host.Count(ZODController::kEventContextMenu), 1);
  controller.OnRButtonDown(100, 100);
  controller.OnRButtonUp(100, 100);
  EXPECT_EQ(host.Count(ZODController::kEventContextMenu), 2);
}

TEST_F(MouseToolTest, TheWheelZoomsAboutThePointerOnADrawingPage) {
  const float zoom = State().GetZoom();
  controller.OnMouseMove(100, 50);
  // The page point under the pointer is noted before the zoom and mapped back afterwards; it may
  // move by a pixel at most.
  const DLPoint under = State().GetDeviceToPage().TransformPoint(DLPoint(100, 50));
  controller.OnWheelUp();
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom * 1.5f);
  const DLPoint after = OnDevice(under.x, under.y);
  EXPECT_NEAR(after.x, 100.0f, 1.0f);
  EXPECT_NEAR(after.y, 50.0f, 1.0f);
  // Not while a button is held.
  controller.OnLButtonDown(100, 50);
  controller.OnWheelUp();
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom * 1.5f);
}

// Uses the base fixture, because MouseToolTest's set-up would already have opened two pages of the
// other kind.
TEST_F(ControllerTest, TheWheelScrollsAZoomWidthPage) {
  OpenPages(1, true);
  controller.GotoPage(0);
  const float zoom = State().GetZoom();
  const DLPoint top = OnDevice(50, 400);
  controller.OnWheelDown();
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom);
  // One step down moves the page up by a tenth of the viewport's height.
  EXPECT_NEAR(OnDevice(50, 400).y, top.y - kHeight / 10, 1.0f);
}

TEST_F(MouseToolTest, TheMiddleButtonPansThePage) {
  const DLPoint before = OnDevice(100, 50);
  controller.OnMButtonDown(100, 100);
  controller.OnMouseMove(130, 80);
  controller.OnMButtonUp(130, 80);
  Rebuild();
  const DLPoint after = OnDevice(100, 50);
  EXPECT_NEAR(after.x - before.x, 30.0f, 1.0f);
  EXPECT_NEAR(after.y - before.y, -20.0f, 1.0f);
}

}  // namespace
}  // namespace OXU::testing
