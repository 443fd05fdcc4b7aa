// The drawing window hands the markup tools the pointer with the Shift and Ctrl of each message,
// and ends a drag as a release when the button comes up outside the window or another window
// takes the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "MarkupFilesFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/win/Win.h"
#include "platform/win/testing/Driver.h"
#include "render/ZODViewState.h"
#include "view/ZODController.h"
#include "view/ZODMouseTool.h"
#include "view/ZODRedlineableController.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::kShift;

class DrawingWindowInputTest : public MarkupFilesTest {
 protected:
  // The demo package with an edit markup holding one blockout, the edit tool current.
  void OpenWithBox() {
    Open();
    Call(&IOrlixClientXView_1::OpenMarkupEdit, WriteMarkupFile("edit.xml", {{"Blockout", u"", 0.3, 0.3, 0.5, 0.5}}));
    ASSERT_EQ(viewer->put_MouseTool(ZODRedlineableController::kToolEdit), S_OK);
    drawing = control->GetDocumentDrawingWindow()->GetHwnd();
    controller = control->triadManager->GetController();
    markups = controller->GetActiveRedlineDocument();
    ASSERT_NE(markups, nullptr);
    markups->VisitElementGuids(nullptr, [this](const GUID& guid) { box = markups->FindElementByGuid(guid); });
    ASSERT_NE(box, nullptr);
    SetFocus(drawing);
    driver.PaintPending();
  }
  // The box's centre in the window's pixels.
  POINT Centre() {
    DLRect world;
    box->ComputeWorldBounds(world);
    ZODViewState state;
    int page = 0;
    controller->GetViewState(state, page);
    const DLPoint at = state.GetPageToDevice().TransformPoint(DLPoint((world.minX + world.maxX) / 2, (world.minY + world.maxY) / 2));
    return POINT{static_cast<LONG>(std::lround(at.x)), static_cast<LONG>(std::lround(at.y))};
  }
  void Send(UINT message, WPARAM keys, POINT at) {
    SendMessageW(drawing, message, keys, MAKELPARAM(at.x, at.y));
    driver.PaintPending();
  }

  HWND drawing = nullptr;
  ZODController* controller = nullptr;
  ZODRedlineDocument* markups = nullptr;
  CRedlineElement* box = nullptr;
};

void ExpectPoint(const POINT& actual, const POINT& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1);
  EXPECT_NEAR(actual.y, expected.y, 1);
}

TEST_F(DrawingWindowInputTest, ShiftOfThePointerMessagesKeepsADragOnItsAxis) {
  OpenWithBox();
  const POINT start = Centre();
  driver.Drag(drawing, start, POINT{start.x + 40, start.y + 12}, oxu::win::input::Button::Left, kShift);
  driver.PaintPending();
  ExpectPoint(Centre(), POINT{start.x + 40, start.y});
  driver.Drag(drawing, Centre(), POINT{Centre().x + 20, Centre().y + 30});
  ExpectPoint(Centre(), POINT{start.x + 60, start.y + 30});
}

TEST_F(DrawingWindowInputTest, ADragEndsAsAReleaseWhenTheButtonComesUpOutsideOrThePointerIsTaken) {
  OpenWithBox();
  const POINT start = Centre();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, start);
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{start.x + 30, start.y});
  // Back over the window with the button up: the move is kept, the drag is over.
  Send(WM_MOUSEMOVE, 0, POINT{start.x + 30, start.y});
  EXPECT_FALSE(controller->GetCurrentTool()->IsLeftDown());
  Send(WM_MOUSEMOVE, 0, POINT{start.x + 60, start.y});
  ExpectPoint(Centre(), POINT{start.x + 30, start.y});

  const POINT moved = Centre();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, moved);
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{moved.x, moved.y + 25});
  HWND other = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetCapture(other);
  EXPECT_FALSE(controller->GetCurrentTool()->IsLeftDown());
  ReleaseCapture();
  DestroyWindow(other);
  driver.PaintPending();
  ExpectPoint(Centre(), POINT{moved.x, moved.y + 25});
  EXPECT_EQ(markups->GetLastUndoEvent()->GetKind(), 3) << "the move was recorded as at a release";
}

// A text typed into a new edit markup on a page already shown is drawn: the new markup document
// learns the page when it is first drawn, as one open before the page was shown does.
TEST_F(DrawingWindowInputTest, TextTypedIntoANewMarkupIsDrawn) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->put_MouseTool(ZODRedlineableController::kToolText), S_OK);
  drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  SetFocus(drawing);
  driver.PaintPending();
  auto redPixels = [this] {
    int red = 0;
    for (LONG y = 300; y < 400; y += 2)
      for (LONG x = 150; x < 450; x += 2) {
        const COLORREF c = driver.Pixel(drawing, POINT{x, y});
        red += GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
      }
    return red;
  };
  const int before = redPixels();
  driver.Drag(drawing, POINT{160, 320}, POINT{420, 380});
  driver.Type(u"Checked on site");
  ASSERT_EQ(viewer->put_MouseTool(ZODRedlineableController::kToolEdit), S_OK);
  driver.PaintPending();
  EXPECT_GT(redPixels(), before + 50) << "the text's ink";
}

}  // namespace
}  // namespace OXU::testing
