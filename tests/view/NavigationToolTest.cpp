/*
 * Exercises the pan, zoom, rotate and magnifier tools through controller input, checking the view
 * state, the links and events passed to the host and the stored settings. Tests open their pages
 * first and then call ShowWith, which settles and draws the view before choosing the tool.
 * Expected values lean on the viewport's size, so thresholds are tried just below and just above
 * their limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "displaylist/elements/ZODAttributes.h"
#include "foundation/Settings.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "displaylist/document/PageRecordWriter.h"
#include "view/ControllerFixture.h"
#include "view/ZODMagnifier.h"
#include "view/ZODMagnifierTool.h"

namespace OXU::testing {
namespace {

class NavigationToolTest : public ControllerTest {
 protected:
  // Shows the first page, fitted and drawn (so that the pick image knows its links), with the
  // tool current.
  void ShowWith(int tool) {
    controller.GotoPage(0);
    view.FinishAnimation();
    Draw(kWidth, kHeight);
    controller.SetMouseTool(tool);
  }
};

TEST_F(NavigationToolTest, RightDragZoomsFromSixPixels) {
  OpenPages(1);
  ShowWith(ZODController::kToolPan);
  SetZoom(2.0f);
  controller.OnRButtonDown(200, 100);
  controller.OnMouseMove(200, 95);
  EXPECT_FLOAT_EQ(State().GetZoom(), 2.0f);
  controller.OnMouseMove(200, 94);
  // Six pixels up at one percent a pixel: 2.0 * 1.06.
  EXPECT_FLOAT_EQ(State().GetZoom(), 2.0f * 1.06f);
  controller.OnMouseMove(200, 200);
  // Measured from the press at y = 100, not from the last move: 100 pixels down halves the
  // original 2.0, whatever the zoom was in between.
  EXPECT_FLOAT_EQ(State().GetZoom(), 1.0f);
  EXPECT_EQ(controller.GetCursorId(), 35);
  controller.OnRButtonUp(200, 200);
  EXPECT_EQ(host.Count(ZODController::kEventContextMenu), 0);
}

TEST_F(NavigationToolTest, ABandMoreThanTenPixelsEachWayZooms) {
  OpenPages(1);
  ShowWith(ZODController::kToolZoom);
  const float zoom = State().GetZoom();
  Press(100, 50);
  // 50 high but exactly 10 wide: one side at the limit is enough to refuse the band.
  Move(110, 100);
  Release(110, 100);
  EXPECT_FALSE(view.IsAnimating());
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom);
  Press(100, 50);
  Move(111, 61);
  Release(111, 61);
  ASSERT_TRUE(view.IsAnimating());
  view.FinishAnimation();
  // The 11 x 11 band would allow 400 / 11 across and 200 / 11 down; the smaller factor wins, so
  // the whole band stays in view.
  EXPECT_NEAR(State().GetZoom(), zoom * (200.0f / 11.0f), 1e-3);
}

TEST_F(NavigationToolTest, APanClickHandsLinksAndBlockAttributesToTheHost) {
  struct Case {
    int linkType;
    int activation;
    std::u16string text;
  };
  // Each row's index is also its page's index. Only link type 4 puts a prefix before the address.
  const Case cases[] = {{4, 6, u"3D Data:https://example.com/square"},
                        {2, 4, u"https://example.com/square"},
                        {3, 5, u"https://example.com/square"},
                        {1, 3, u"https://example.com/square"}};
  int page = 0;
  for (const Case& c : cases) AddPage(page++, 200, 100, nullptr, c.linkType);
  // A block whose attribute text marks a link, and one whose text is only text.
  for (const char16_t* text : {u"OXUHyperLink:https://example.com/blockOXUHyperLink:", u"Room 12"}) {
    ASSERT_EQ(document.CreatePage(DLString(), DLString(), page), 0);
    PageRecordWriter w(*document.GetPage(page++));
    w.Header(200, 100, 0.01f);
    const DLInsertStartAttrib start{u"Block"};
    // The attribute records enclose the polygon, and that is what makes the square part of the
    // block; moved outside them, it would carry no attribute to click on.
    w.Insert(TypeCode::kStartAttrib, &start);
    w.Insert(0x1010, &text);
    w.SolidBrush(kInk);
    // The middle half of the page each way, so a click at the viewport's centre lands on it.
    const DLPoint square[4] = {{50, 25}, {150, 25}, {150, 75}, {50, 75}};
    w.Polygon(square, 4, false);
    w.Insert(TypeCode::kEndAttrib, &start);
    w.End();
  }
  OpenPages(0);
  const auto clickOn = [&](int index) {
    controller.GotoPage(index);
    view.FinishAnimation();
    Draw(kWidth, kHeight);
    controller.SetMouseTool(ZODController::kToolPan);
    // Emptied before each click, so that the size checks count that click's links alone.
    host.links.clear();
    Press(200, 100);
    Release(200, 100);
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].linkType);
    clickOn(i);
    ASSERT_EQ(host.links.size(), 1u);
    EXPECT_EQ(host.links[0].first, cases[i].activation);
    EXPECT_EQ(host.links[0].second, cases[i].text);
  }
  clickOn(4);
  ASSERT_EQ(host.links.size(), 1u);
  // Attribute texts come one a line.
  EXPECT_EQ(host.links[0], std::make_pair(3, std::u16string(u"https://example.com/block\n")));
  EXPECT_NE(controller.GetHover(), nullptr);
  clickOn(5);
  ASSERT_EQ(host.links.size(), 1u);
  EXPECT_EQ(host.links[0], std::make_pair(1, std::u16string(u"Room 12\n")));
  // A drag is no click.
  host.links.clear();
  Press(200, 100);
  // Twenty pixels on, the pointer is still over the square, so the empty list is due to the drag
  // and not to a miss.
  Move(220, 100);
  Release(220, 100);
  EXPECT_TRUE(host.links.empty());
}

TEST_F(NavigationToolTest, ARotationDragWithShiftEndsOnAMultipleOf45Degrees) {
  OpenPages(1);
  ShowWith(ZODController::kToolRotate);
  Press(300, 100);
  controller.SetInputKeys(MK_SHIFT);
  Move(260, 20);
  controller.SetInputKeys(0);
  // Rotation counted in steps of 45 degrees, so a snapped angle is a whole number.
  const double eighths = State().GetRotation() / (std::numbers::pi / 4);
  EXPECT_NEAR(eighths, std::round(eighths), 1e-5);
  // Without this, a drag that did not rotate at all would pass the check above.
  EXPECT_NE(std::lround(eighths), 0);
  // With Shift released in the same drag, the angle follows the pointer freely again.
  Move(262, 22);
  const double free = State().GetRotation() / (std::numbers::pi / 4);
  EXPECT_GT(std::fabs(free - std::round(free)), 1e-3);
  Release(262, 22);
}

class MagnifierToolTest : public NavigationToolTest {
 protected:
  void SetUp() override {
    NavigationToolTest::SetUp();
    OpenPages(1);
    ShowWith(ZODController::kToolMagnifier);
  }
  // Fetched from the view on each call; the tests use it while the magnifier tool is set up.
  ZODMagnifier& Magnifier() { return *view.GetMagnifier(); }
};

TEST_F(MagnifierToolTest, TheMagnifierOpensFromTheSettingsAndKeepsItsSizeBelow16Pixels) {
  ASSERT_TRUE(Magnifier().IsShown());
  EXPECT_EQ(Magnifier().GetWidth(), kWidth / 3);
  EXPECT_EQ(Magnifier().GetHeight(), kHeight / 3);
  EXPECT_FLOAT_EQ(Magnifier().GetMagnification(), 2.25f);
  const RECT frame = Magnifier().GetRect();
  EXPECT_EQ((frame.left + frame.right) / 2, kWidth / 2);
  // Dragging the bottom-right corner to 5 pixels from the centre asks for 10 x 10: refused.
  Press(frame.right, frame.bottom);
  Move(kWidth / 2 + 5, kHeight / 2 + 5);
  Release(kWidth / 2 + 5, kHeight / 2 + 5);
  EXPECT_EQ(Magnifier().GetWidth(), kWidth / 3);
  EXPECT_EQ(Magnifier().GetHeight(), kHeight / 3);
  // The wheel magnifies the magnifier, not the view.
  const float zoom = State().GetZoom();
  // Far outside the frame, which fills only the middle third: the wheel goes to the magnifier
  // wherever the pointer is.
  controller.OnMouseMove(10, 10);
  controller.OnWheelUp();
  EXPECT_FLOAT_EQ(Magnifier().GetMagnification(), 2.25f * 1.5f);
  EXPECT_FLOAT_EQ(State().GetZoom(), zoom);
}

TEST_F(MagnifierToolTest, TheCloseButtonReturnsToTheSelectToolAndTheSettingsKeepTheMagnifier) {
  const RECT frame = Magnifier().GetRect();
  // Ten pixels in from the top right corner lies on the close button.
  Press(frame.right - 10, frame.top + 10);
  Release(frame.right - 10, frame.top + 10);
  EXPECT_EQ(controller.GetMouseTool(), ZODController::kToolSelect);
  EXPECT_FALSE(Magnifier().IsShown());
  // Closing writes the state back: the magnification and, below, the centre's x.
  EXPECT_FLOAT_EQ(app.GetSettings()->GetReal(1, 28), 2.25f);
  EXPECT_EQ(app.GetSettings()->GetInt(1, 57), kWidth / 2);
}

TEST_F(MagnifierToolTest, TheModeButtonCyclesTheModes) {
  auto& tool = static_cast<ZODMagnifierTool&>(*controller.GetCurrentTool());
  const RECT frame = Magnifier().GetRect();
  // Three clicks go once round, and the step from 3 back to 1 shows the wrap.
  for (int expected : {2, 3, 1}) {
    Press(frame.left + 10, frame.top + 10);
    Release(frame.left + 10, frame.top + 10);
    EXPECT_EQ(tool.GetMode(), expected);
  }
}

}  // namespace
}  // namespace OXU::testing
