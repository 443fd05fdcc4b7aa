// Timers on the virtual clock.
#include "WinTest.h"

namespace oxu::win::test {
namespace {

using Timers = WinTest;

// A period of 0 is raised to 10 ms, so advancing 100 ms gives 100 / 10 = 10 ticks.
TEST_F(Timers, PeriodZeroFiresEveryTenMilliseconds) {
  Watched window(RECT{0, 0, 20, 20});
  ASSERT_EQ(SetTimer(window.hwnd(), 1002, 0, nullptr), 1002u);
  driver.Advance(100);
  EXPECT_EQ(window.Count(WM_TIMER), 10);
  EXPECT_TRUE(KillTimer(window.hwnd(), 1002));
  driver.Advance(100);
  EXPECT_EQ(window.Count(WM_TIMER), 10);
  // The first KillTimer removed the timer, so a second one finds nothing to remove.
  EXPECT_FALSE(KillTimer(window.hwnd(), 1002));
}

TEST_F(Timers, ATimerLateByManyPeriodsFiresOnce) {
  Watched window(RECT{0, 0, 20, 20});
  SetTimer(window.hwnd(), 7, 50, nullptr);
  // The clock jumps past 1000 / 50 = 20 periods before the queue is pumped, and missed periods are
  // not made up.
  kernel::AdvanceVirtualClock(1000);
  driver.PumpUntilIdle();
  EXPECT_EQ(window.Count(WM_TIMER), 1);
}

TEST_F(Timers, ATimerProcedureRunsInsteadOfTheWindow) {
  Watched window(RECT{0, 0, 20, 20});
  static int calls;
  // The callback captures nothing, so the counter is static and must be reset for repeated runs.
  calls = 0;
  SetTimer(window.hwnd(), 3, 20, [](HWND, UINT message, UINT_PTR id, DWORD) {
    if (message == WM_TIMER && id == 3) ++calls;
  });
  driver.Advance(60);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(window.Count(WM_TIMER), 0);
}

TEST_F(Timers, GoWithTheirWindow) {
  auto* window = new Watched(RECT{0, 0, 20, 20});
  SetTimer(window->hwnd(), 1, 10, nullptr);
  HWND gone = window->hwnd();
  delete window;
  EXPECT_FALSE(KillTimer(gone, 1));
}

}  // namespace
}  // namespace oxu::win::test
