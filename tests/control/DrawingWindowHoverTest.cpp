// The drawing window's pointer over a page with a block of attributes: the hover pop-up comes
// 200 ms after the pointer rests on the block, but not while the window holds the pointer,
// while two documents are shown together or with a tool other than select and pan; and the
// area tool's double click reaches the controller after a press and release of its own.
#include <gtest/gtest.h>

#include <string>

#include "control/CDocumentDrawingWnd.h"
#include "control/OxtPackage.h"
#include "control/ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "platform/kernel/utf16_path.h"
#include "support/ScratchFolder.h"
#include "view/ZODCompareController.h"
#include "view/ZODMeasureTools.h"

namespace OXU::testing {
namespace {

constexpr DISPID kMetadataEntityHovered = 65;

// One page with a block "Valve" of one attribute over the middle of the page.
constexpr char kValvePages[] = R"(page "Valve"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x1011 text "Valve"
0x1010 text "Tag V-12"
0x1003 u8 1 i32 4 [f32 300 250 800 250 800 600 300 600]
0x1012
)";

class DrawingWindowHoverTest : public ViewerControlTest {
 protected:
  void SetUp() override {
    valve = PackageFrom(folder, "valve", kValvePages);
    Open(valve);
    drawing = control->GetDocumentDrawingWindow()->GetHwnd();
    driver.PaintPending();  // the view's pick image names what lies under the pointer
    ASSERT_TRUE(FindBlock());
  }
  // The first client point where the controller names the block.
  bool FindBlock() {
    RECT client{};
    GetClientRect(drawing, &client);
    ZODController* controller = control->triadManager->GetController();
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        ZODController::EntityInfo entity;
        if (controller->GetEntityInfo(x, y, entity) && entity.value != nullptr &&
            std::u16string(entity.value).starts_with(u"Tag V-12")) {
          onBlock = POINT{x, y};
          return true;
        }
      }
    }
    return false;
  }
  // The pointer rests off the block with the select tool, so the next rest on it is news.
  void RestOffTheBlock() {
    ASSERT_EQ(viewer->put_MouseTool(1), S_OK);
    driver.Move(drawing, POINT{2, 2});
    driver.Advance(CDocumentDrawingWnd::kHoverPeriod + 50);
  }
  // Whether resting on the block (a pixel further each time, so the pointer has moved) shows it.
  bool RestOnTheBlockShows() {
    const int before = log->Count(kMetadataEntityHovered);
    onBlock.x += 1;
    driver.Move(drawing, onBlock);
    driver.Advance(CDocumentDrawingWnd::kHoverPeriod + 50);
    return log->Count(kMetadataEntityHovered) > before;
  }
  std::u16string LastHoverText() const {
    for (auto event = log->events.rbegin(); event != log->events.rend(); ++event)
      if (event->id == kMetadataEntityHovered) return event->text;
    return {};
  }

  testsupport::ScratchFolder folder;
  std::string valve;
  HWND drawing = nullptr;
  POINT onBlock{};
};

TEST_F(DrawingWindowHoverTest, HoverOnlyUncapturedWithSelectOrPanOverOneDocument) {
  ASSERT_TRUE(RestOnTheBlockShows()) << "the select tool shows the block's attributes";
  EXPECT_EQ(LastHoverText().rfind(u"Block Attributes:\r\nTag V-12", 0), 0u);
  EXPECT_FALSE(RestOnTheBlockShows()) << "the block shown stays without a second event";

  RestOffTheBlock();
  SetCapture(drawing);
  EXPECT_FALSE(RestOnTheBlockShows()) << "captured";
  ReleaseCapture();
  for (SHORT tool : {3, 7, 8}) {
    RestOffTheBlock();
    ASSERT_EQ(viewer->put_MouseTool(tool), S_OK);
    EXPECT_FALSE(RestOnTheBlockShows()) << "tool " << tool;
  }
  RestOffTheBlock();
  ASSERT_EQ(viewer->put_MouseTool(2), S_OK);
  EXPECT_TRUE(RestOnTheBlockShows()) << "the pan tool";

  // The same page as the compare document: modes other than 5 and 6 show two documents.
  ASSERT_EQ(viewer->put_CompareFilename(com::Bstr(kernel::FromUtf8(valve)).Get()), S_OK);
  driver.Advance(kOpeningAnimation);
  for (SHORT mode : {1, 2, 3, 4, 6}) {
    RestOffTheBlock();
    ASSERT_EQ(viewer->put_CompareViewMode(mode), S_OK);
    driver.Advance(kOpeningAnimation);
    driver.PaintPending();
    SHORT shown = 0;
    ASSERT_EQ(viewer->get_CompareViewMode(&shown), S_OK);
    ASSERT_EQ(shown, mode);
    // The compare bar takes its row, and the page fitted again stands elsewhere.
    if (mode == 6) {
      ASSERT_TRUE(FindBlock());
    }
    EXPECT_EQ(RestOnTheBlockShows(), mode == 6) << "compare mode " << mode;
  }
}

// The area tool takes a double click as a press and release, then the double click: the
// corner double-clicked is pressed twice (by the double click's first click and by the press
// before the double click), and the outline is closed there.
TEST_F(DrawingWindowHoverTest, TheAreaToolsDoubleClickComesAfterAPressAndRelease) {
  ASSERT_EQ(viewer->put_MouseTool(ZODController::kToolMeasurePolygon), S_OK);
  auto* tool = dynamic_cast<ZODMeasureBaseTool*>(control->triadManager->GetController()->GetCurrentTool());
  ASSERT_NE(tool, nullptr);
  driver.Click(drawing, POINT{100, 100});
  driver.Click(drawing, POINT{300, 100});
  driver.DblClick(drawing, POINT{300, 300});
  const CPointList& points = tool->GetPoints();
  ASSERT_EQ(points.GetCount(), 4);
  EXPECT_EQ(points[2].x, points[3].x);
  EXPECT_EQ(points[2].y, points[3].y);
  EXPECT_NE(points[1].y, points[2].y);
  // The outline is finished: a move adds no rubber-band corner.
  driver.Move(drawing, POINT{200, 350});
  EXPECT_EQ(tool->GetPoints().GetCount(), 4);
}

}  // namespace
}  // namespace OXU::testing
