// View pins and the back/forward history over a scripted control: what is recorded when the
// view pans, zooms, turns or changes page, where Back and Forward go, the limits and the wrap
// of the pins, and snapshots that outlive their document.
#include <gtest/gtest.h>

#include "ui/shell/COXViewStateManager.h"

namespace OXU {
namespace {

class ScriptedControl final : public IViewStateOwner {
 public:
  bool GetViewportState(int, ViewportValues& values) override {
    values = viewport;
    return true;
  }
  void SetViewportState(const ViewportValues& values, int) override {
    viewport = values;
    ++restores;
  }
  int GetCurrentPageNumber() override { return page; }
  void SetCurrentPageNumber(int value) override { page = value; }
  bool IsCompareViewAttached() override { return attached; }
  int GetCompareCurrentPageNumber() override { return comparePage; }
  int GetCompareViewMode() override { return mode; }
  void SetCompareViewMode(int value) override { mode = value; }
  void GoToComparePages(int first, int second) override {
    page = first;
    comparePage = second;
  }
  uint64_t GetDocumentSerial() override { return serial; }

  // x, y, zoom, 0, rotation
  ViewportValues viewport{100, 100, 1.0, 0, 0};
  int page = 1;
  int comparePage = 1;
  int mode = 5;
  bool attached = false;
  uint64_t serial = 1;
  int restores = 0;
};

class ViewStateHistory : public ::testing::Test {
 protected:
  ScriptedControl control;
  COXViewStateManager manager{&control};
};

TEST_F(ViewStateHistory, PanningOnlyUpdatesTheLatestStateUntilTheViewChanges) {
  EXPECT_EQ(manager.AddHistoryEntry(), 1);
  control.viewport[0] = 102;  // within 3 %
  EXPECT_EQ(manager.AddHistoryEntry(), -1);
  control.viewport[0] = 300;
  EXPECT_EQ(manager.AddHistoryEntry(), -1);
  control.viewport[2] = 1.02;  // zoom within 3 %
  EXPECT_EQ(manager.AddHistoryEntry(), -1);
  EXPECT_EQ(manager.GetHistoryCount(), 1);

  // A new page: the panned place first, then the new view.
  control.page = 2;
  EXPECT_EQ(manager.AddHistoryEntry(), 3);
  EXPECT_EQ(manager.GetHistoryPosition(), 3);

  // Each kind of change records an entry; a pan of 2 % before it does not add one.
  const auto change = [&](auto step) {
    const int before = manager.GetHistoryCount();
    step();
    EXPECT_EQ(manager.AddHistoryEntry(), before + 1);
  };
  change([&] { control.viewport[2] = 1.2; });
  change([&] { control.viewport[4] = 90; });
  change([&] { control.viewport[4] = 91; });  // over 1 % of 90
  change([&] { control.mode = 1; });
  change([&] {
    control.attached = true;
    control.comparePage = 3;
  });
  control.viewport[1] = 102;
  change([&] { control.page = 3; });
}

TEST_F(ViewStateHistory, NegativeRotationsAreAnglesLikeAnyOther) {
  control.viewport[4] = -90;
  manager.AddHistoryEntry();
  EXPECT_EQ(manager.AddHistoryEntry(), -1);
  control.viewport[4] = 270;
  EXPECT_EQ(manager.AddHistoryEntry(), -1);
  EXPECT_EQ(manager.GetHistoryCount(), 1);
}

TEST_F(ViewStateHistory, BackForwardAndRecordingAfterBack) {
  for (int page = 1; page <= 3; ++page) {
    control.page = page;
    manager.AddHistoryEntry();
  }
  EXPECT_FALSE(manager.ForwardView());
  EXPECT_TRUE(manager.BackView());
  EXPECT_EQ(control.page, 2);
  EXPECT_TRUE(manager.BackView());
  EXPECT_EQ(control.page, 1);
  EXPECT_FALSE(manager.BackView());
  EXPECT_EQ(manager.GetHistoryPosition(), 1);
  EXPECT_TRUE(manager.ForwardView());
  EXPECT_EQ(control.page, 2);

  control.page = 7;
  EXPECT_EQ(manager.AddHistoryEntry(), 3);
  EXPECT_FALSE(manager.ForwardView());
  EXPECT_TRUE(manager.BackView());
  EXPECT_EQ(control.page, 2);
}

TEST_F(ViewStateHistory, TheThousandAndFirstEntryDropsTheOldest) {
  for (int page = 1; page <= 1001; ++page) {
    control.page = page;
    manager.AddHistoryEntry();
  }
  EXPECT_EQ(manager.GetHistoryCount(), COXViewStateManager::kMaxStates);
  for (int i = 0; i < 999; ++i) ASSERT_TRUE(manager.BackView());
  EXPECT_EQ(control.page, 2);
  EXPECT_FALSE(manager.BackView());

  // Full, and gone back: recording drops the oldest and everything after the current entry.
  for (int i = 0; i < 498; ++i) ASSERT_TRUE(manager.ForwardView());
  ASSERT_EQ(control.page, 500);
  control.page = 2000;
  EXPECT_EQ(manager.AddHistoryEntry(), 499);  // pages 3 to 500, and 2000
  EXPECT_TRUE(manager.BackView());
  EXPECT_EQ(control.page, 500);
  EXPECT_TRUE(manager.ForwardView());
  EXPECT_EQ(control.page, 2000);
  EXPECT_FALSE(manager.ForwardView());
}

TEST_F(ViewStateHistory, RestoringIntoAnotherDocumentDoesNothing) {
  for (int page = 1; page <= 2; ++page) {
    control.page = page;
    manager.AddHistoryEntry();
    manager.AddViewPin();
  }
  control.serial = 2;  // a new document
  control.page = 5;
  EXPECT_FALSE(manager.BackView());
  EXPECT_FALSE(manager.GoToViewPin(0));
  EXPECT_EQ(control.page, 5);
  EXPECT_EQ(control.restores, 0);
  EXPECT_EQ(manager.GetHistoryCount(), 2);
  EXPECT_EQ(manager.GetHistoryPosition(), 2);
  EXPECT_EQ(manager.GetViewPinCount(), 2);
  control.serial = 0;  // closed
  EXPECT_FALSE(manager.BackView());
  EXPECT_EQ(control.restores, 0);
}

TEST_F(ViewStateHistory, PinsWrapBothWays) {
  for (int page = 1; page <= 3; ++page) {
    control.page = page;
    EXPECT_EQ(manager.AddViewPin(), page - 1);
  }
  EXPECT_EQ(manager.GetPinPosition(), -1);
  EXPECT_TRUE(manager.PreviousViewPin());  // before any visit: the last
  EXPECT_EQ(control.page, 3);
  EXPECT_TRUE(manager.NextViewPin());  // past the last: the first
  EXPECT_EQ(control.page, 1);
  EXPECT_TRUE(manager.PreviousViewPin());
  EXPECT_EQ(manager.GetPinPosition(), 2);
  EXPECT_TRUE(manager.GoToViewPin(1));
  EXPECT_EQ(control.page, 2);
  EXPECT_FALSE(manager.GoToViewPin(3));
  EXPECT_FALSE(manager.GoToViewPin(-1));

  // A failed restore: Go keeps the position, Next moves it.
  control.serial = 9;
  EXPECT_FALSE(manager.GoToViewPin(0));
  EXPECT_EQ(manager.GetPinPosition(), 1);
  EXPECT_FALSE(manager.NextViewPin());
  EXPECT_EQ(manager.GetPinPosition(), 2);

  manager.ClearViewPins();
  EXPECT_EQ(manager.GetPinPosition(), -1);
  EXPECT_FALSE(manager.NextViewPin());
  COXViewStateManager ownerless(nullptr);
  EXPECT_EQ(ownerless.AddViewPin(), -1);
}

}  // namespace
}  // namespace OXU
