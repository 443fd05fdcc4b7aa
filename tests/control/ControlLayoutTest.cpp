// The control's layout of its child windows by their thickness.
#include <gtest/gtest.h>

#include "control/ControlLayout.h"

namespace OXU {
namespace {

// Marks the child as existing; slots never added keep their defaults. Thickness is the height of a
// horizontal bar and the width of a vertical one.
void Add(LayoutRequest& request, LayoutSlot slot, int thickness, bool visible = true) {
  request[slot] = LayoutChild{true, visible, thickness};
}

// RECT has no comparison of its own. For the children's slots the last two fields are width and
// height, while documentArea holds right and bottom edges.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The bars as the control makes them: tool and information bars, the side panel with its
// toggle, a left bar, navigation and scroll bars.
LayoutRequest FullRequest(int width, int height) {
  LayoutRequest request;
  request.client = RECT{0, 0, width, height};
  Add(request, LayoutSlot::kToolBar, 27);
  Add(request, LayoutSlot::kInfoBar, 28);
  Add(request, LayoutSlot::kPanelContainer, 212);
  Add(request, LayoutSlot::kPanelToggle, 10);
  Add(request, LayoutSlot::kMarkupBar, 41);
  Add(request, LayoutSlot::kNavigationBar, 30);
  Add(request, LayoutSlot::kHorizontalScrollBar, 18);
  Add(request, LayoutSlot::kVerticalScrollBar, 18);
  request.panelShown = true;
  return request;
}

// One pixel stays free on every side, so 800 by 600 is laid out between 1 and 799 and between 1
// and 599. The top bars end at 1 + 27 + 28 = 56. On the right the panel starts at 587 and its
// toggle at 577, which is where the navigation bar ends.
TEST(ControlLayoutTest, EveryBarTakesItsThicknessAndTheDocumentTheRest) {
  const LayoutResult result = LayOutChildren(FullRequest(800, 600));
  EXPECT_TRUE(Same(result[LayoutSlot::kToolBar], RECT{1, 1, 798, 27}));
  EXPECT_TRUE(Same(result[LayoutSlot::kInfoBar], RECT{1, 28, 798, 28}));
  EXPECT_TRUE(Same(result[LayoutSlot::kPanelContainer], RECT{799 - 212, 56, 212, 599 - 56}));
  EXPECT_TRUE(Same(result[LayoutSlot::kPanelToggle], RECT{587 - 10, 56, 10, 599 - 56}));
  EXPECT_TRUE(Same(result[LayoutSlot::kNavigationBar], RECT{1, 599 - 30, 576, 30}));
  EXPECT_TRUE(Same(result[LayoutSlot::kMarkupBar], RECT{1, 56, 41, 569 - 56}));
  // The horizontal scroll bar starts right of the left bar and takes the corner; the vertical one
  // stops above it at 569 - 18 = 551.
  EXPECT_TRUE(Same(result[LayoutSlot::kHorizontalScrollBar], RECT{42, 569 - 18, 577 - 42, 18}));
  EXPECT_TRUE(Same(result[LayoutSlot::kVerticalScrollBar], RECT{577 - 18, 56, 18, 551 - 56}));
  EXPECT_TRUE(Same(result.documentArea, RECT{42, 56, 559, 551}));
}

TEST(ControlLayoutTest, NarrowWindowGivesThePanelAllTheWidthRightOfTheBars) {
  const LayoutResult result = LayOutChildren(FullRequest(200, 400));
  // R = 199: the panel keeps 41 + 10 + 18 pixels for the left column, toggle and scroll bar.
  const int width = 199 - 41 - 10 - 18;
  EXPECT_TRUE(Same(result[LayoutSlot::kPanelContainer], RECT{199 - width, 56, width, 399 - 56}));
  // The panel starts at 69, so toggle and scroll bar leave a right edge of 41, while the left bar
  // ends at 42. Callers must expect an empty or negative width.
  EXPECT_LE(result.documentArea.right - result.documentArea.left, 0);
}

// Each hidden bar is placed as if it were alone, so the navigation and horizontal scroll bars
// overlap at the bottom.
TEST(ControlLayoutTest, HiddenBarsArePlacedButTakeNoRoom) {
  LayoutRequest request;
  request.client = RECT{0, 0, 300, 200};
  Add(request, LayoutSlot::kHorizontalScrollBar, 18, false);
  Add(request, LayoutSlot::kVerticalScrollBar, 18, false);
  Add(request, LayoutSlot::kNavigationBar, 30, false);
  const LayoutResult result = LayOutChildren(request);
  EXPECT_TRUE(Same(result[LayoutSlot::kHorizontalScrollBar], RECT{1, 199 - 18, 298, 18}));
  EXPECT_TRUE(Same(result[LayoutSlot::kVerticalScrollBar], RECT{299 - 18, 1, 18, 198}));
  EXPECT_TRUE(Same(result[LayoutSlot::kNavigationBar], RECT{1, 199 - 30, 298, 30}));
  EXPECT_TRUE(Same(result.documentArea, RECT{1, 1, 299, 199}));
}

TEST(ControlLayoutTest, TextComparePanesTakeHalfTheRoomWhenTheStoredHeightDoesNotFit) {
  LayoutRequest request;
  request.client = RECT{0, 0, 400, 302};
  // The thickness is 0 because the pane's height comes from the fraction.
  Add(request, LayoutSlot::kTextCompare, 0);
  Add(request, LayoutSlot::kTextCompareSplitter, 10);
  request.textCompareShowing = true;
  // Twice the 300 pixels inside the border cannot fit, so the pane falls back to half of what the
  // splitter leaves, 145.
  request.textCompareFraction = 2.0;
  LayoutResult result = LayOutChildren(request);
  EXPECT_EQ(result.textCompareHeight, (300 - 10) / 2);
  EXPECT_EQ(result.documentArea.top, 1 + 145 + 10);
  request.textCompareFraction = 0.5;
  result = LayOutChildren(request);
  // A fraction that fits counts the splitter in: half of 300 is 150, less its 10.
  EXPECT_EQ(result.textCompareHeight, 150 - 10);
}

}  // namespace
}  // namespace OXU
