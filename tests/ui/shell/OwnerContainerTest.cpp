// What an owned container answers from its owner, and without one.
#include <gtest/gtest.h>

#include "ContainerFixture.h"

namespace OXU::test {
namespace {

TEST(OwnerContainer, PopupFirstItemsMapToPseudoCommands) {
  TestBar bar;
  const std::pair<int32_t, int32_t> cases[] = {
      {32825, 32863}, {32898, 32897}, {32866, 42080}, {32867, 42080}, {32876, 42080},
      {32817, 32884}, {42073, 42081}, {42096, 42095}, {100, 0},       {32863, 0},
  };
  for (const auto& [first, pseudo] : cases) EXPECT_EQ(bar.MapCommandId(first), pseudo) << first;
}

TEST(OwnerContainer, WithoutOwnerIsReadyAndAnswersTheBase) {
  TestBar bar;
  EXPECT_TRUE(bar.IsReady());
  EXPECT_EQ(bar.GetCurrentMouseTool(), -1);
  EXPECT_EQ(bar.GetOwnerHwnd(), nullptr);
  int32_t bits = 4;
  bar.GetCtrlCustomizationState(1, bits);
  EXPECT_EQ(bits, 4);
  int32_t resource = 0;
  EXPECT_TRUE(bar.GetControlProperty(11, resource));
  EXPECT_EQ(resource, 3578);
  EXPECT_FALSE(bar.GetControlProperty(16, resource));
}

TEST(OwnerContainer, CancelStopsEveryLaterProgressCallUntilTheNextRun) {
  TestBar bar;
  bar.BeginOperation();
  EXPECT_FALSE(bar.ShouldStopOperation());
  bar.CancelOperation(1);
  EXPECT_TRUE(bar.ShouldStopOperation());
  EXPECT_TRUE(bar.ShouldStopOperation());
  bar.BeginOperation();
  EXPECT_FALSE(bar.ShouldStopOperation());
}

TEST(OwnerContainer, ToolButtonsFollowTheCurrentTool) {
  TestBar bar;
  COXControl* tool = bar.AddWidget(1, 20);
  tool->toolId = -1;
  COXControl* other = bar.AddWidget(2, 20);
  other->toolId = 3;
  other->SetChecked(1);
  bar.UpdateToolButtons();
  EXPECT_EQ(tool->IsChecked(), 1);
  EXPECT_EQ(other->IsChecked(), 0);
}

}  // namespace
}  // namespace OXU::test
