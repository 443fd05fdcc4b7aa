// Long operations under the status dialog: hidden or shown, with and without Cancel.
#include <gtest/gtest.h>

#include <functional>

#include "ContainerFixture.h"
#include "platform/kernel/clock.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/StatusGuard.h"

namespace OXU::test {
namespace {

class WorkingBar : public TestBar {
 public:
  using TestBar::TestBar;
  // Stands in for the real operation. The test puts its checks in work, which runs while the
  // status dialog is up.
  void RunOperation(int32_t operation) override {
    ++runs;
    ranOperation = operation;
    if (work) work(*this);
  }
  int runs = 0;
  int32_t ranOperation = 0;
  std::function<void(WorkingBar&)> work;
};

struct Control {
  // The owner only borrows the handle. Being declared after the window, it is destroyed first.
  Control() { owner.window = window.GetHwnd(); }
  TestBar window;
  Owner owner;
};

TEST(StatusDialog, HiddenDialogStillRunsWithCaptureInZeroSize) {
  Control control;
  WorkingBar bar(&control.owner);
  HWND captured = nullptr;
  // The rectangle starts one pixel off zero on each side and is overwritten inside the run. A
  // failed size query would leave equal edges here too.
  RECT size{1, 1, 1, 1};
  bar.work = [&](WorkingBar& self) {
    captured = GetCapture();
    // While an operation runs, the effective window is the status dialog and not the bar.
    GetWindowRect(self.GetEffectiveHwnd(), &size);
    EXPECT_EQ(control.owner.running, &self);
  };
  // The call returns only after the operation has ended, so the variables that work fills by
  // reference can be read right after it.
  bar.RunModal(42, true, true, false);
  EXPECT_EQ(bar.runs, 1);
  EXPECT_EQ(bar.ranOperation, 42);
  EXPECT_NE(captured, nullptr);
  EXPECT_NE(captured, bar.GetHwnd()) << "the status dialog holds the pointer";
  EXPECT_EQ(size.right - size.left, 0);
  EXPECT_EQ(size.bottom - size.top, 0);
  // The owner's note of the running bar, the active status and the mouse capture must all be given
  // back at the end of the run.
  EXPECT_EQ(control.owner.running, nullptr);
  EXPECT_EQ(bar.ActiveStatus(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(StatusDialog, CancelStopsTheRunningOperationAtItsNextProgressCall) {
  Control control;
  control.owner.statusDialog = true;
  control.owner.statusCancel = true;
  WorkingBar bar(&control.owner);
  std::vector<bool> stops;
  bar.work = [&](WorkingBar& self) {
    HWND dialog = self.GetEffectiveHwnd();
    stops.push_back(self.ShouldStopOperation());
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, CGenericStatusDlg::kCancel)));
    // Sends the command that a press on Cancel produces. It does not break off the work: the
    // operation learns of it when it next asks whether to stop, and the answer then stays true.
    SendMessageW(dialog, WM_COMMAND, CGenericStatusDlg::kCancel, 0);
    stops.push_back(self.ShouldStopOperation());
    stops.push_back(self.ShouldStopOperation());
    // A cancelled operation can still report progress until it returns, and the bar still follows.
    self.ActiveStatus()->SetStatusText(u"half", 50, false);
    EXPECT_EQ(SendDlgItemMessageW(dialog, CGenericStatusDlg::kBar, PBM_GETPOS, 0, 0), 50);
  };
  bar.RunModal(1, true, true, false);
  EXPECT_EQ(stops, (std::vector<bool>{false, true, true}));
  // Replaces the work for a second run on the same bar. The cancel of the first run must not carry
  // over.
  bar.work = [&](WorkingBar& self) { stops.push_back(self.ShouldStopOperation()); };
  bar.RunModalNoCancel(2, true, false);
  EXPECT_FALSE(stops.back()) << "a new run starts afresh";
}

TEST(StatusDialog, LowerPositionRunsTheBarToItsEndInTenMillisecondSteps) {
  Control control;
  control.owner.statusDialog = true;
  WorkingBar bar(&control.owner);
  std::vector<int> positions;
  ULONGLONG elapsed = 0;
  bar.work = [&](WorkingBar& self) {
    // With the virtual clock the waits can be measured to the exact millisecond. The real clock is
    // restored before the work returns, so the rest of the run is not affected.
    kernel::UseVirtualClock();
    self.ActiveStatus()->SetStatusText(u"first", 60, false);
    ULONGLONG start = GetTickCount64();
    // Going from 60 down to 20 first fills the bar through 61 to 99, which is 39 steps of 10 ms or
    // 390 ms, and only then sets it to 20.
    self.ActiveStatus()->SetStatusText(u"second", 20, false);
    elapsed = GetTickCount64() - start;
    positions.push_back(static_cast<int>(
        SendDlgItemMessageW(self.GetEffectiveHwnd(), CGenericStatusDlg::kBar, PBM_GETPOS, 0, 0)));
    kernel::UseRealClock();
  };
  bar.RunModalNoCancel(1, true, false);
  EXPECT_EQ(elapsed, 390u) << "one step for each of 61 to 99";
  EXPECT_EQ(positions, (std::vector<int>{20}));
}

// Two separate refusals: without parameters RunModal skips the operation, and without an owner
// window the dialog itself returns -1. The operation does not run in either case.
TEST(StatusDialog, NothingRunsWithoutOwnerParametersOrOwnerWindow) {
  Owner noParameters;
  noParameters.hasParameters = false;
  WorkingBar bar(&noParameters);
  bar.RunModal(1, true, true, false);
  EXPECT_EQ(bar.runs, 0);

  Owner noWindow;
  WorkingBar orphan(&noWindow);
  CGenericStatusDlg status(&orphan, 3);
  EXPECT_EQ(status.DoModal(nullptr), -1);
  EXPECT_EQ(orphan.runs, 0);
}

// A host's call that arrives while the dialog serves messages, and would free what the operation
// works on, waits until the operation's call has returned.
TEST(StatusDialog, ClosingWaitsUntilTheDialogHasEnded) {
  Control control;
  auto bar = std::make_unique<WorkingBar>(&control.owner);
  bool ranAtOnce = true;
  bar->work = [&](WorkingBar&) {
    EXPECT_TRUE(IsStatusDialogRunning());
    // The bar owns the function that is running here, so freeing it at once would destroy the
    // code's own captures. The command is put off instead, and the false result says so.
    ranAtOnce = RunWhenNoStatusDialog([&] { bar.reset(); });
  };
  bar->RunModal(7, true, true, false);
  EXPECT_FALSE(ranAtOnce);
  ASSERT_NE(bar, nullptr) << "the container outlives its own call";
  EXPECT_FALSE(IsStatusDialogRunning());
  oxu::win::testing::Driver driver;
  // The postponed command needs messages to be served after the run, and advancing the driver by
  // 20 ms gives it that chance.
  driver.Advance(20);
  EXPECT_EQ(bar, nullptr) << "and goes once the call has returned";
  EXPECT_TRUE(RunWhenNoStatusDialog([] {})) << "with no dialog a command runs at once";
}

}  // namespace
}  // namespace OXU::test
