// The drawing window's menus as a user opens them: a right click that does not move opens the
// view menu, with what cannot be done greyed, and its items act; a right drag or a host that
// switched the menu off opens none; the menu key opens it too, and the text-editing menu while
// markup text is edited.
#include <gtest/gtest.h>

#include <string>

#include "control/CDocumentDrawingWnd.h"
#include "control/ViewerControlFixture.h"
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/ZODMarkupManager.h"
#include "platform/com/Bstr.h"
#include "platform/win/testing/Driver.h"

namespace OXU::testing {
namespace {

using oxu::win::input::Button;

constexpr UINT kNextPageItem = 32819;
constexpr UINT kVkApps = 0x5D;

class DrawingWindowMenusTest : public ViewerControlTest {
 protected:
  HWND Drawing() { return control->GetDocumentDrawingWindow()->GetHwnd(); }
  // The menus that opened while the pointer pressed the right button at `from` and let go at
  // `to`. A menu is answered only when one is expected: a menu nobody waits for fails the test,
  // and so does an answer no menu took.
  size_t MenusOfRightDrag(POINT from, POINT to, bool expected) {
    const size_t before = driver.MenuSnapshots().size();
    if (expected) driver.AnswerMenu(0);
    driver.Drag(Drawing(), from, to, Button::Right, 0, 1);
    return driver.MenuSnapshots().size() - before;
  }
  int Page() {
    INT page = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&page), S_OK);
    return page;
  }
};

TEST_F(DrawingWindowMenusTest, ARightClickOpensTheViewMenuWhoseItemsAct) {
  Open();
  driver.AnswerMenu(kNextPageItem);
  driver.Click(Drawing(), POINT{200, 150}, Button::Right);
  driver.Advance(kOpeningAnimation);
  ASSERT_EQ(driver.MenuSnapshots().size(), 1u);
  const std::string& menu = driver.MenuSnapshots()[0];
  EXPECT_NE(menu.find("Fit All\tCtrl + E [32809]"), std::string::npos) << menu;
  // Nothing has been done yet: nothing to take back or do again.
  EXPECT_NE(menu.find("Undo\tCtrl + Z [32870] greyed"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Redo\tCtrl + Y [32871] greyed"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Default [32854] checked"), std::string::npos) << menu;
  EXPECT_EQ(Page(), 2) << "the chosen item turned the page";
}

TEST_F(DrawingWindowMenusTest, OnlyAClickThatMovesUnderThreePixelsOpensTheMenu) {
  Open();
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{203, 150}, false), 0u);
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{200, 147}, false), 0u);
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{202, 148}, true), 1u);
}

TEST_F(DrawingWindowMenusTest, AHostThatSwitchedTheMenuOffGetsNone) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(u"enablerightmousebuttonmenu").Get(), com::Bstr(u"false").Get(), 0), S_OK);
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{200, 150}, false), 0u);
  control->editModeActive = true;
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{200, 150}, false), 0u) << "nor the text-editing menu";
  driver.Key(kVkApps);
  EXPECT_TRUE(driver.MenuSnapshots().empty());
  control->editModeActive = false;
}

TEST_F(DrawingWindowMenusTest, TheMenuKeyOpensTheMenuOfWhatIsBeingDone) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  SetFocus(Drawing());
  driver.AnswerMenu(0);
  driver.Key(kVkApps);
  ASSERT_EQ(driver.MenuSnapshots().size(), 1u);
  EXPECT_NE(driver.MenuSnapshots()[0].find("[32809]"), std::string::npos);
  control->editModeActive = true;
  driver.AnswerMenu(0);
  driver.Key(kVkApps);
  ASSERT_EQ(driver.MenuSnapshots().size(), 2u);
  // Nothing is selected and the clipboard is empty: every item is greyed.
  EXPECT_EQ(driver.MenuSnapshots()[1],
            "Cut [32972] greyed\nCopy [32973] greyed\nPaste [32974] greyed\nDelete [32975] greyed\n");
  control->editModeActive = false;
}

// The right click of tool 8 belongs to the tool: no menu opens (a menu nobody answers would
// fail the test).
TEST_F(DrawingWindowMenusTest, ARightButtonToolKeepsItsClick) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->put_MouseTool(8), S_OK);
  EXPECT_EQ(MenusOfRightDrag(POINT{200, 150}, POINT{200, 150}, false), 0u);
}

// The tools that take the right button: the measuring tools 8 and 35 keep every right click,
// also the second of a double click; the drawing tools 12, 17 and 26 and the measurement markup
// tools 43 and 44 keep the one that finishes their shape (it comes out selected) and leave a
// right click with nothing drawn to the menu.
// The clock moves between clicks, so that each is a click of its own.
TEST_F(DrawingWindowMenusTest, RightButtonToolsKeepTheClicksThatAreTheirs) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // The measurement markup tools measure in the current category, of their kind (0 length,
  // 1 area); -1: the tool needs none.
  const struct {
    SHORT tool;
    bool menuWhenNothingDrawn;
    int32_t categoryKind;
  } cases[] = {{8, false, -1}, {35, false, -1}, {12, true, -1}, {17, true, -1},
               {26, true, -1}, {43, true, 0},   {44, true, 1}};
  const auto menusOfRightClick = [&](bool expected) {
    const size_t before = driver.MenuSnapshots().size();
    if (expected) driver.AnswerMenu(0);
    driver.Click(Drawing(), POINT{200, 150}, Button::Right);
    return driver.MenuSnapshots().size() - before;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    if (c.categoryKind >= 0) {
      MeasureCategoryValues values;
      values.name = c.categoryKind == 0 ? u"Walls" : u"Floors";
      values.units = MeasureUnitSettings::Of(c.categoryKind, 1, 0, 0, 2);
      const GUID category = control->markupManager->GetEditMarkup()->GetOwnMeasureCategories().Create(values);
      control->markupManager->SetCurrentMeasureCategory(System::GuidToHexString(category), 1);
    }
    ASSERT_EQ(viewer->put_MouseTool(c.tool), S_OK);
    SHORT chosen = 0;
    ASSERT_EQ(viewer->get_MouseTool(&chosen), S_OK);
    ASSERT_EQ(chosen, c.tool);
    driver.Advance(1000);
    EXPECT_EQ(menusOfRightClick(c.menuWhenNothingDrawn), c.menuWhenNothingDrawn ? 1u : 0u);
    if (!c.menuWhenNothingDrawn) EXPECT_EQ(menusOfRightClick(false), 0u) << "the second click of a double click";
    driver.Advance(1000);
    for (POINT point : {POINT{100, 100}, POINT{200, 100}}) {
      driver.Click(Drawing(), point);
      driver.Advance(1000);
    }
    EXPECT_EQ(menusOfRightClick(false), 0u);
    driver.Advance(1000);
    ASSERT_EQ(viewer->put_MouseTool(2), S_OK);
  }
}

}  // namespace
}  // namespace OXU::testing
