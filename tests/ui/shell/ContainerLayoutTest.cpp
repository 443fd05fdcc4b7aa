// The three-zone layout, the back buffer and what a container without a window does.
#include <gtest/gtest.h>

#include "ContainerFixture.h"

namespace OXU::test {
namespace {

struct Widget {
  int width;
  int zone;
  bool shown;
};

struct LayoutCase {
  const char* what;
  int clientWidth;
  std::vector<Widget> widgets;
  std::vector<int> expectedX;
};

TEST(ContainerLayout, ZonesAreMeasuredAndPlaced) {
  const LayoutCase cases[] = {
      {"start, centred centre and end at the far edge", 200, {{20, 0, true}, {40, 1, true}, {30, 2, true}}, {1, 80, 169}},
      {"a centre wider than the room before the end pushes the end past it", 100, {{80, 1, true}, {30, 2, true}}, {10, 92}},
      {"the centre never starts before the start zone ends", 100, {{60, 0, true}, {40, 1, true}}, {1, 63}},
      {"a hidden widget leaves its place to the next", 200, {{20, 0, false}, {25, 0, true}, {5, 0, true}}, {1, 1, 28}},
  };
  for (const LayoutCase& c : cases) {
    TestBar bar(nullptr, {0, 0, c.clientWidth, 30});
    std::vector<COXControl*> widgets;
    for (size_t i = 0; i < c.widgets.size(); ++i) {
      COXControl* widget = bar.AddWidget(100 + static_cast<int>(i), c.widgets[i].width, 10, c.widgets[i].zone);
      widget->SetVisible(c.widgets[i].shown ? 1 : 0);
      widgets.push_back(widget);
    }
    bar.LayoutControls();
    bar.CenterControlsHorizontally(0);
    for (size_t i = 0; i < widgets.size(); ++i) {
      RECT place = bar.PlaceOf(widgets[i]);
      EXPECT_EQ(place.left, c.expectedX[i]) << c.what << ", widget " << i;
      EXPECT_EQ(place.top, 10) << c.what;
      EXPECT_EQ(place.right - place.left, c.widgets[i].width) << c.what;
    }
  }
}

TEST(ContainerLayout, ExtentsCountShownWidgetsWithTheirMargins) {
  TestBar bar;
  bar.AddWidget(1, 20, 10, 0);
  bar.AddWidget(2, 30, 10, 2)->trailingMargin = 4;
  bar.AddWidget(3, 50, 10, 1)->SetVisible(0);
  bar.AddWidget(4, 70, 10, 3);
  bar.LayoutControls();
  EXPECT_EQ(bar.ZoneExtent(0), 22);
  EXPECT_EQ(bar.ZoneExtent(1), 0);
  EXPECT_EQ(bar.ZoneExtent(2), 35);
  EXPECT_EQ(bar.GetRequiredExtent(), 57);
}

TEST(ContainerLayout, VerticalBarRunsDownwardsAtXTwo) {
  TestBar bar(nullptr, {0, 0, 30, 100});
  bar.vertical = true;
  COXControl* first = bar.AddWidget(1, 10, 20, 0);
  COXControl* last = bar.AddWidget(2, 10, 20, 2);
  bar.LayoutControls();
  bar.CenterControlsVertically();
  EXPECT_EQ(bar.PlaceOf(first).left, 2);
  EXPECT_EQ(bar.PlaceOf(first).top, 1);
  EXPECT_EQ(bar.PlaceOf(last).top, 79);
}

TEST(ContainerLayout, ZeroSizeClientLeavesTheBackBufferAsItWas) {
  TestBar bar(nullptr, {0, 0, 50, 20});
  bar.PrepareBackBuffer();
  ASSERT_NE(bar.GetBackBufferDC(), nullptr);
  HBITMAP before = static_cast<HBITMAP>(GetCurrentObject(bar.GetBackBufferDC(), OBJ_BITMAP));
  for (SIZE size : {SIZE{0, 20}, SIZE{50, 0}}) {
    SetWindowPos(bar.GetHwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    bar.PrepareBackBuffer();
    EXPECT_EQ(GetCurrentObject(bar.GetBackBufferDC(), OBJ_BITMAP), before);
  }
}

class WindowlessManager : public COX2DControlContainer {
 public:
  WindowlessManager() : COX2DControlContainer(nullptr, nullptr) {}
};

TEST(ContainerLayout, ContainerWithoutWindowDoesNothing) {
  WindowlessManager manager;
  bool handled = true;
  EXPECT_EQ(manager.OnPaint(WM_PAINT, 0, 0, handled), 0);
  manager.PrepareBackBuffer();
  manager.LayoutControls();
  manager.CenterControlsHorizontally(0);
  manager.CenterControlsVertically();
  EXPECT_EQ(manager.GetBackBufferDC(), nullptr);
  EXPECT_EQ(manager.AddControl(1000, 5), nullptr);
  EXPECT_EQ(manager.HasActiveControl(), 0);
  EXPECT_TRUE(manager.Controls().empty());
}

}  // namespace
}  // namespace OXU::test
