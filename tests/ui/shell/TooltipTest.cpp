// Tooltip windows: the container's shared one and a dialog's own.
#include <gtest/gtest.h>

#include "ContainerFixture.h"
#include "platform/win/controls/CommonControls.h"
#include "ui/shell/CTooltip.h"

namespace OXU::test {
namespace {

// Creates tooltips over real windows and asks the tooltip control itself how many tools it holds.
// One test calls Create twice on the same object, the other goes through a container that keeps
// one window for its widgets.
TEST(Tooltip, SecondCreateReplacesTheFirstWindow) {
  TestBar bar;
  HWND tool = bar.AddWidget(1, 20)->GetWindow();
  CTooltip tooltip;
  tooltip.Create(bar.GetHwnd(), tool, u"first");
  HWND first = tooltip.GetWindow();
  ASSERT_NE(first, nullptr);
  tooltip.Create(bar.GetHwnd(), tool, u"second");
  EXPECT_FALSE(IsWindow(first));
  ASSERT_TRUE(IsWindow(tooltip.GetWindow()));
  // The count is 1, not 2: the tool of the first window went with it.
  EXPECT_EQ(SendMessageW(tooltip.GetWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST(Tooltip, ContainerSharesOneWindowAndClosesIt) {
  TestBar bar;
  HWND a = bar.AddWidget(1, 20)->GetWindow();
  HWND b = bar.AddWidget(2, 20)->GetWindow();
  EXPECT_EQ(bar.AddTooltip(a, u"one", -1), 1);
  EXPECT_EQ(bar.AddTooltip(b, DLString(std::u16string(10000, u'x').c_str()), -1), 1);
  EXPECT_EQ(bar.AddTooltip(a, u"again", -1), 1) << "a widget is registered once";
  HWND shared = bar.GetTooltipWindow();
  // Three calls returned 1, but the repeated one for a added no tool, so only this count tells
  // them apart.
  EXPECT_EQ(SendMessageW(shared, TTM_GETTOOLCOUNT, 0, 0), 2);
  EXPECT_EQ(bar.AddTooltip(nullptr, u"none", -1), 0);
  bar.DestroyControls();
  EXPECT_FALSE(IsWindow(shared));

  Owner owner;
  struct Windowless : COX2DControlContainer {
    explicit Windowless(Owner* o) : COX2DControlContainer(nullptr, o) {}
  } manager(&owner);
  EXPECT_EQ(manager.AddTooltip(a, u"no window", -1), 0);
}

}  // namespace
}  // namespace OXU::test
