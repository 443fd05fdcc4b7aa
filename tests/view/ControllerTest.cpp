/*
 * Drives a ZODController through tool changes, paging, scrolling, rotation, search, bookmarks and
 * zooming, and checks the state that results. Each test opens its pages with OpenPages and then
 * has one shown, an order that matters because a tool change or interactive drawing asked for
 * before a page is shown has no effect. Results are read from the controller's getters, from the
 * view state behind State(), and from the events recorded by the host. GetCommandState answers for
 * a command number whether that command is enabled and whether it is active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "displaylist/document/ZODBookMark.h"
#include "view/ControllerFixture.h"

namespace OXU::testing {
namespace {

constexpr double kPi = std::numbers::pi;

TEST_F(ControllerTest, ANewControllerShowsTheSelectToolUntilAPageIsShown) {
  EXPECT_EQ(controller.GetMouseTool(), 1);
  EXPECT_EQ(controller.GetCursorId(), 1);
  OpenPages(2);
  // Opened pages are not enough: with none shown yet, the request for the pan tool leaves the
  // select tool and its cursor in place.
  controller.SetMouseTool(ZODController::kToolPan);
  EXPECT_EQ(controller.GetMouseTool(), 1);
  EXPECT_EQ(controller.GetCursorId(), 1);
  // A drawing page opened from no page brings the zoom tool.
  controller.GotoPage(0);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolZoom);
  EXPECT_EQ(controller.GetCursorId(), 3);
}

TEST_F(ControllerTest, AZoomWidthPageKeepsTheToolAndPagingDropsMeasuring) {
  OpenPages(2, true);
  controller.SetMouseTool(ZODController::kToolPan);
  controller.GotoPage(0);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPan);
  controller.SetMouseTool(ZODController::kToolMeasureLine);
  controller.GotoPage(1);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolSelect);
}

TEST_F(ControllerTest, ToolsNeedTheirRights) {
  OpenPages(1);
  controller.GotoPage(0);
  struct Case {
    int tool;
    uint32_t right;
  };
  for (const Case& c : {Case{7, 4}, Case{36, 8}, Case{29, 1}}) {
    SCOPED_TRACE(c.tool);
    // The complement grants every right but the needed one, and the later word grants that one
    // alone: for tool 7 the words are ~4 and then 4. Pan is set in between so that a refused tool
    // shows as pan still being current.
    document.SetRightsWord(~c.right);
    controller.SetMouseTool(ZODController::kToolPan);
    controller.SetMouseTool(c.tool);
    EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolPan);
    document.SetRightsWord(c.right);
    controller.SetMouseTool(c.tool);
    EXPECT_EQ(controller.GetMouseTool(), c.tool);
  }
  controller.SetMouseTool(99);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolSelect);
  // The unknown tool 99 has just fallen back to select, while 29, from the loop's last pass, is
  // still remembered as the previous tool. Counting here charges exactly one event to the restore.
  const int changes = host.Count(ZODController::kEventToolChanged);
  controller.RestorePreviousTool();
  EXPECT_EQ(controller.GetMouseTool(), 29);
  EXPECT_EQ(host.Count(ZODController::kEventToolChanged), changes + 1);
}

TEST_F(ControllerTest, PageScrollModeRunsOnIntoTheNextPageButScrollsOnTheLast) {
  OpenPages(2, true);
  controller.GotoPage(0);
  controller.SetPageScrollMode(true);
  view.ScrollToBottom();
  ASSERT_GE(State().GetScrollBottom(), 0.995f);
  controller.ScrollDown();
  EXPECT_EQ(controller.GetCurrentPage(), 1);
  view.ScrollToBottom();
  const DLPoint before = OnDevice(50, 0);
  controller.ScrollDown();
  EXPECT_EQ(controller.GetCurrentPage(), 1);
  // The step went down and the page was kept in view: its bottom stays at the viewport's.
  EXPECT_NEAR(OnDevice(50, 0).y, before.y, 1.0f);
  controller.ScrollUp();
  // One step is a tenth of kHeight; scrolling up moves the page down the window, so the device y
  // grows.
  EXPECT_NEAR(OnDevice(50, 0).y, before.y + kHeight / 10, 1.0f);
}

TEST_F(ControllerTest, RotationsAreKeptInAFullTurn) {
  OpenPages(1);
  controller.GotoPage(0);
  // Angles go in as degrees and are kept as radians within one turn: -90 becomes 270 degrees, and
  // 720 becomes 0.
  controller.SetRotation(-90.0f);
  EXPECT_NEAR(State().GetRotation(), 3 * kPi / 2, 1e-6);
  int enabled = 0;
  int active = 0;
  controller.GetCommandState(19, enabled, active);
  EXPECT_EQ(active, ZODController::kYes);
  controller.SetRotation(720.0f);
  EXPECT_NEAR(State().GetRotation(), 0.0, 1e-6);
  controller.GetCommandState(16, enabled, active);
  EXPECT_EQ(enabled, ZODController::kNo);
  EXPECT_EQ(active, ZODController::kYes);
  controller.GetCommandState(8, enabled, active);
  EXPECT_EQ(enabled, ZODController::kNo);
  EXPECT_EQ(active, ZODController::kNo);
  controller.GetCommandState(3, enabled, active);
  EXPECT_EQ(active, ZODController::kYes);
}

TEST_F(ControllerTest, FindNextStartsBeforeTheFirstHitAndClearsAtTheEnd) {
  OpenPages(3);
  controller.GotoPage(0);
  auto& hits = document.GetSearchResults();
  // Both hits lie on page 1 while page 0 is shown, so the first search must change the page and
  // still stop at index 0.
  hits.push_back(HitRecord{1, 0, 3, DLColor(), 1});
  hits.push_back(HitRecord{1, 5, 8, DLColor(), 1});
  ASSERT_TRUE(controller.FindNext());
  bool active = false;
  int page = -1;
  int index = -1;
  view.GetTextSelection(active, page, index);
  EXPECT_TRUE(active);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(controller.GetCurrentPage(), 1);
  ASSERT_TRUE(controller.FindNext());
  view.GetTextSelection(active, page, index);
  EXPECT_EQ(index, 1);
  ASSERT_TRUE(controller.FindPrevious());
  view.GetTextSelection(active, page, index);
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(controller.FindNext());
  // Index 1 was the last hit. The search does not wrap round: it reports failure and leaves no
  // active selection.
  EXPECT_FALSE(controller.FindNext());
  view.GetTextSelection(active, page, index);
  EXPECT_FALSE(active);
}

TEST_F(ControllerTest, BookmarksShowTheirPageAndRegion) {
  OpenPages(2);
  controller.GotoPage(0);
  ZODBookMark mark;
  mark.page = 1;
  controller.GotoBookMark(&mark);
  EXPECT_EQ(controller.GetCurrentPage(), 1);
  const float zoom = State().GetZoom();
  const DLPoint centre = State().GetCentre();
  // With no region set yet, the bookmark changes only the layers: the 0 in the mask hides layer 0,
  // while zoom and centre stay.
  mark.layerMask = {0};
  mark.layerCount = 1;
  controller.GotoBookMark(&mark);
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom);
  EXPECT_FLOAT_EQ(State().GetCentre().x, centre.x);
  EXPECT_FALSE(controller.IsLayerVisible(0));
  // A region 50 x 25 fills the 400 x 200 viewport.
  mark.width = 50;
  mark.height = 25;
  mark.centreX = 30;
  mark.centreY = 40;
  controller.GotoBookMark(&mark);
  // Both sides agree on the factor: 400 / 50 = 8 and 200 / 25 = 8.
  EXPECT_FLOAT_EQ(State().GetZoom(), 8.0f);
  EXPECT_NEAR(OnDevice(30, 40).x, kWidth / 2, 0.5f);
}

TEST_F(ControllerTest, ZoomFollowsTheDocumentUnits) {
  OpenPages(1);
  controller.GotoPage(0);
  // Zoom percentages count document units.
  const float scale = document.GetPageUnitScale(0);
  controller.SetZoom(1.0f, 3.0f / scale);
  EXPECT_NEAR(State().GetZoom(), 3.0f, 1e-4);
  EXPECT_NEAR(controller.GetZoomPercent(1.0f), 3.0f / scale, 1e-2);
  controller.ZoomCommand(1);
  EXPECT_TRUE(State().IsFitToWindow());
  int enabled = 0;
  int active = 0;
  controller.GetCommandState(1, enabled, active);
  EXPECT_EQ(active, ZODController::kYes);
}

TEST_F(ControllerTest, InteractiveDrawingNeedsAPageAndItsEndRedrawsOnce) {
  controller.SetInteractive(true);
  EXPECT_FALSE(view.IsInteracting()) << "no page is shown yet";
  OpenPages(1);
  ShowFirstPage();
  controller.SetInteractive(true);
  EXPECT_TRUE(view.IsInteracting());
  // Clears what the start of the interaction sent, so that the count below belongs to
  // EndInteractive alone.
  host.events.clear();
  controller.EndInteractive();
  EXPECT_FALSE(view.IsInteracting());
  EXPECT_EQ(host.Count(6), 1);
}

}  // namespace
}  // namespace OXU::testing
