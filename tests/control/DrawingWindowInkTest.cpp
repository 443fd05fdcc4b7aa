// A pen drawing on the document with the sketch tool draws the sketch the mouse would: the
// overlay takes the stroke, the pen's own mouse press and release are not seen a second time,
// and the whole stroke is one markup and one undo step. With another tool, or with the mouse,
// the window works as it always does.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MarkupFilesFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/com/ink/InkOverlay.h"
#include "platform/win/Win.h"
#include "platform/win/testing/Driver.h"
#include "render/ZODViewState.h"
#include "view/ZODController.h"
#include "view/ZODRedlineableController.h"

namespace OXU::testing {
namespace {

constexpr LONG kSketchTool = 11;
// What a pen's pointer messages carry, its low byte free for the pen's own use.
constexpr ULONG_PTR kPenMark = MI_WP_SIGNATURE | 0x80;

class DrawingWindowInkTest : public MarkupFilesTest {
 protected:
  void OpenForSketching(LONG tool) {
    Open();
    Call(&IOrlixClientXView_1::OpenMarkupEdit, WriteMarkupFile("edit.xml", {{"Blockout", u"", 0.3, 0.3, 0.5, 0.5}}));
    ASSERT_EQ(viewer->put_MouseTool(tool), S_OK);
    drawing = control->GetDocumentDrawingWindow()->GetHwnd();
    controller = control->triadManager->GetController();
    markups = controller->GetActiveRedlineDocument();
    ASSERT_NE(markups, nullptr);
    SetFocus(drawing);
    driver.PaintPending();
    ownProcedure = GetWindowLongPtrW(drawing, GWLP_WNDPROC);
  }
  std::vector<CRedlineElement*> Markups() {
    std::vector<CRedlineElement*> found;
    markups->VisitElementGuids(nullptr, [&](const GUID& guid) { found.push_back(markups->FindElementByGuid(guid)); });
    return found;
  }
  // A page point in the window's pixels.
  POINT ToDevice(const DLPoint& at) {
    ZODViewState state;
    int page = 0;
    controller->GetViewState(state, page);
    const DLPoint device = state.GetPageToDevice().TransformPoint(at);
    return POINT{static_cast<LONG>(std::lround(device.x)), static_cast<LONG>(std::lround(device.y))};
  }
  std::vector<POINT> DevicePoints(const CRedlineElement& markup) {
    std::vector<POINT> points;
    for (int i = 0; i < markup.GetPointCount(); ++i) {
      DLPoint at;
      markup.GetPoint(at, i);
      points.push_back(ToDevice(at));
    }
    return points;
  }

  HWND drawing = nullptr;
  ZODController* controller = nullptr;
  ZODRedlineDocument* markups = nullptr;
  LONG_PTR ownProcedure = 0;
};

TEST_F(DrawingWindowInkTest, APenStrokeWithTheSketchToolBecomesOneSketchAndOneUndoStep) {
  OpenForSketching(kSketchTool);
  const int undoSteps = markups->GetUndoEventCount();
  driver.Pen(kPenMark);
  // A press, 49 moves (the last at the release point) and the release: 50 points.
  driver.Drag(drawing, POINT{100, 100}, POINT{198, 149}, oxu::win::input::Button::Left, 0, 49);
  driver.Pen(0);
  driver.PaintPending();

  const std::vector<CRedlineElement*> made = Markups();
  ASSERT_EQ(made.size(), 2u) << "the blockout and one sketch";
  const CRedlineElement* sketch = made[0]->GetPointCount() > made[1]->GetPointCount() ? made[0] : made[1];
  // The sketch has a point for the press, each of the 48 moves and the release, where the pen
  // went. Had the window taken the pen's own press and release too, they would have made a second
  // sketch.
  const std::vector<POINT> points = DevicePoints(*sketch);
  ASSERT_EQ(points.size(), 50u);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, 100 + 2 * static_cast<LONG>(i), 1) << i;
    EXPECT_NEAR(points[i].y, 100 + static_cast<LONG>(i), 1) << i;
  }
  EXPECT_EQ(markups->GetUndoEventCount(), undoSteps + 1);
}

TEST_F(DrawingWindowInkTest, APenStrokeThatLeavesTheWindowIsDrawnAlongItsEdge) {
  OpenForSketching(kSketchTool);
  RECT client{};
  GetClientRect(drawing, &client);
  driver.Pen(kPenMark);
  // Onto the control's scroll bars, right of and below the window.
  driver.Drag(drawing, POINT{100, 100}, POINT{client.right + 10, client.bottom + 10}, oxu::win::input::Button::Left, 0, 20);
  driver.Pen(0);
  const std::vector<CRedlineElement*> made = Markups();
  ASSERT_EQ(made.size(), 2u);
  const CRedlineElement* sketch = made[0]->GetPointCount() > made[1]->GetPointCount() ? made[0] : made[1];
  const POINT end = DevicePoints(*sketch).back();
  EXPECT_NEAR(end.x, client.right - 1, 1) << "the stroke ends on the window's edge";
  EXPECT_NEAR(end.y, client.bottom - 1, 1);
  for (const CRedlineElement* markup : made) {
    for (const POINT& at : DevicePoints(*markup)) {
      EXPECT_GE(at.x, client.left - 1);
      EXPECT_LE(at.x, client.right);
      EXPECT_GE(at.y, client.top - 1);
      EXPECT_LE(at.y, client.bottom);
    }
  }
}

TEST_F(DrawingWindowInkTest, WithAnotherToolThePenActsAsTheMouse) {
  OpenForSketching(kSketchTool);
  driver.Pen(kPenMark);
  driver.Move(drawing, POINT{50, 50});
  ASSERT_NE(GetWindowLongPtrW(drawing, GWLP_WNDPROC), ownProcedure) << "the pen attached the overlay";
  ASSERT_EQ(viewer->put_MouseTool(ZODRedlineableController::kToolEdit), S_OK);
  driver.PaintPending();
  // The blockout, dragged by the pen with the edit tool as the mouse would drag it.
  CRedlineElement* box = Markups().at(0);
  DLRect before;
  box->ComputeWorldBounds(before);
  const POINT from = ToDevice(DLPoint((before.minX + before.maxX) / 2, (before.minY + before.maxY) / 2));
  driver.Drag(drawing, from, POINT{from.x + 30, from.y + 20});
  driver.Pen(0);
  driver.PaintPending();
  DLRect after;
  box->ComputeWorldBounds(after);
  EXPECT_NE(after.minX, before.minX);
  EXPECT_NE(after.minY, before.minY);
  EXPECT_EQ(Markups().size(), 1u);
}

TEST_F(DrawingWindowInkTest, TheMouseWithTheSketchToolDrawsWithoutAnOverlay) {
  OpenForSketching(kSketchTool);
  driver.Drag(drawing, POINT{100, 100}, POINT{160, 130}, oxu::win::input::Button::Left, 0, 10);
  EXPECT_EQ(GetWindowLongPtrW(drawing, GWLP_WNDPROC), ownProcedure) << "no overlay took the window";
  EXPECT_EQ(Markups().size(), 2u) << "the mouse drew a sketch through the window";
}

}  // namespace
}  // namespace OXU::testing
