// Messages between threads: sends run on the window's own thread, two threads sending to each
// other do not deadlock, posts keep each sender's order.
#include <atomic>
#include <thread>

#include "WinTest.h"

namespace oxu::win::test {
namespace {

constexpr UINT kAsk = WM_USER + 1;
constexpr UINT kNumber = WM_USER + 2;

using Messaging = WinTest;

// The worker blocks in SendMessageW until this thread runs the window procedure, so this thread
// must keep taking messages and may join only afterwards. The procedure doubles 21 to 42.
TEST_F(Messaging, SendFromAWorkerRunsOnTheWindowsThread) {
  Watched window(RECT{0, 0, 50, 50});
  const DWORD uiThread = GetCurrentThreadId();
  DWORD ranOn = 0;
  window.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT& result) {
    if (m != kAsk) return false;
    ranOn = GetCurrentThreadId();
    result = l * 2;
    return true;
  };
  std::atomic<LRESULT> answer{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = SendMessageW(window.hwnd(), kAsk, 0, 21);
    done = true;
  });
  MSG msg;
  // PeekMessageW runs waiting sent messages itself, without returning them in msg. GetMessageW
  // would not do here: with nothing posted, it could keep waiting after done is set.
  while (!done) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    else std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(ranOn, uiThread);
}

TEST_F(Messaging, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  Watched here(RECT{0, 0, 50, 50});
  std::atomic<HWND> there{nullptr};
  std::atomic<bool> stop{false};
  std::atomic<LRESULT> workerGot{0};
  // The worker's window answers by asking the main thread's window back.
  std::thread worker([&] {
    Watched mine(RECT{60, 0, 110, 50});
    mine.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT& result) {
      if (m != kAsk) return false;
      result = SendMessageW(here.hwnd(), kNumber, 0, l) + 1;
      return true;
    };
    // Published only after the answer is set, so the main thread cannot reach a window that does
    // not yet reply to kAsk.
    there = mine.hwnd();
    workerGot = SendMessageW(here.hwnd(), kNumber, 0, 100);
    MSG msg;
    while (!stop) {
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      else std::this_thread::yield();
    }
  });
  // Set after the worker starts, yet in time: the worker's send is not served until this thread
  // peeks for messages below.
  here.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT& result) {
    if (m != kNumber) return false;
    result = l + 10;
    return true;
  };
  MSG msg;
  // Zero stands for no answer yet, which works because the expected answer is 100 + 10 = 110. The
  // last send then goes 5 to the worker, 5 back to here, 15 returned, plus 1 is 16.
  while (!there || workerGot == 0) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    else std::this_thread::yield();
  }
  // Main sends to the worker, whose procedure sends back to main while main waits.
  EXPECT_EQ(SendMessageW(there, kAsk, 0, 5), 16);
  EXPECT_EQ(workerGot, 110);
  // The worker serves kAsk from its loop, so it may be stopped only once the send above has
  // returned.
  stop = true;
  worker.join();
}

TEST_F(Messaging, PostsFromFourThreadsArriveInEachSendersOrder) {
  Watched window(RECT{0, 0, 50, 50});
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the threads run; it travels in
    // wParam as the sender's number.
    senders.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) PostMessageW(window.hwnd(), kNumber, static_cast<WPARAM>(t), i);
    });
  }
  for (auto& s : senders) s.join();
  driver.PumpUntilIdle();
  // Starting at -1 makes 0 the first number expected from each sender. Requiring exactly the last
  // plus one catches lost, repeated and swapped posts, while the senders may interleave freely.
  std::vector<LPARAM> last(kThreads, -1);
  int received = 0;
  for (const Seen& s : window.seen) {
    if (s.message != kNumber) continue;
    EXPECT_EQ(s.lParam, last[s.wParam] + 1) << "sender " << s.wParam;
    last[s.wParam] = s.lParam;
    ++received;
  }
  EXPECT_EQ(received, kThreads * kEach);
}

TEST_F(Messaging, ASendToAWindowWhoseThreadEndsAnswersZero) {
  std::atomic<HWND> target{nullptr};
  std::atomic<bool> quit{false};
  std::thread owner([&] {
    Watched window(RECT{0, 0, 20, 20});
    window.answer = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
      // 7 would show that the procedure had run; the sender must get 0 instead, because the window
      // goes away with its thread.
      r = 7;
      return m == kAsk;
    };
    target = window.hwnd();
    while (!quit) std::this_thread::yield();  // never serves its queue
  });
  while (!target) std::this_thread::yield();
  // The main thread is blocked in its send, so another thread has to end the owner. The pause lets
  // the send start waiting first.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    quit = true;
  });
  EXPECT_EQ(SendMessageW(target, kAsk, 0, 0), 0);
  owner.join();
  releaser.join();
  EXPECT_FALSE(IsWindow(target));
  EXPECT_FALSE(PostMessageW(target, kAsk, 0, 0));
}

TEST_F(Messaging, QueuedMessagesComeInTheirOrder) {
  Watched window(RECT{0, 0, 40, 40});
  driver.PumpUntilIdle();
  SetTimer(window.hwnd(), 1, 10, nullptr);
  InvalidateRect(window.hwnd(), nullptr, FALSE);
  PostMessageW(window.hwnd(), kNumber, 0, 0);
  PostQuitMessage(3);
  std::vector<UINT> order;
  // Makes the 10 ms timer due before the loop starts, so all four messages are ready and only
  // their priority decides the order. They were asked for in nearly the reverse order.
  kernel::AdvanceVirtualClock(10);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    order.push_back(msg.message);
    DispatchMessageW(&msg);
    // Stops the timer after one tick, so that it adds a single entry.
    if (msg.message == WM_TIMER) KillTimer(window.hwnd(), 1);
  }
  // GetMessageW returns 0 for WM_QUIT, which ends the loop before it is recorded; msg still holds
  // the exit code.
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(order, (std::vector<UINT>{kNumber, WM_PAINT, WM_TIMER}));
}

TEST(MessagingHandles, FitIn31BitsAndAStaleOneIsRefused) {
  HWND window = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_LT(reinterpret_cast<uintptr_t>(window), 0x7FFFFFFFu);
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(IsWindow(window));
  // Created straight after the first was destroyed, when a handle would most easily be reused; the
  // old value must not come to name the new window.
  HWND next = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(next, window);
  EXPECT_FALSE(IsWindow(window));
  DestroyWindow(next);
}

}  // namespace
}  // namespace oxu::win::test
