// What the rest of the window system needs of the message machinery.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "platform/win/ThreadQueue.h"

namespace oxu::win {

// Runs the window's current procedure on this thread, after the thread's WH_CALLWNDPROC hooks.
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs `call` on the thread of `queue` and waits for its answer, serving what is sent to this
// thread meanwhile; on this thread it runs at once. 0 when that thread is gone.
LRESULT RunOnThread(ThreadQueue& queue, std::function<LRESULT()> call);

// Runs `call` on the thread of `queue` when it next takes messages, without waiting for it
// (from any thread); false when that thread is gone.
bool CallLater(ThreadQueue& queue, std::function<void()> call);

// Posts a message to a queue (thread-safe); false when the thread is gone.
bool PostToQueue(ThreadQueue& queue, const MSG& message);

// The windows a message filter of GetMessageW and PeekMessageW accepts: all (null), the thread's
// own messages only (-1), or a window and its descendants. Found before any queue is locked:
// a queue's lock is always taken last, never before the tree's.
class MessageFilter {
 public:
  explicit MessageFilter(HWND filter, UINT first = 0, UINT last = 0);
  bool Matches(HWND hwnd) const;
  bool Matches(const MSG& message) const;

 private:
  HWND filter_;
  UINT first_;
  UINT last_;
  std::vector<HWND> accepted_;
};

// Runs the calls that other threads sent to this thread.
void ServeSentCalls(ThreadQueue& queue);

// Called when a thread has no message to take and would wait: the test driver answers modal
// loops here. `acted` asks to look for messages again; `waitUntil` bounds the wait.
struct IdleAnswer {
  bool acted = false;
  std::optional<std::chrono::steady_clock::time_point> waitUntil;
};
void SetIdleHandler(std::function<IdleAnswer(ThreadQueue&)> handler);

// Waits until a message may have arrived for the calling thread, a timer is due or `deadline`
// passes.
void WaitForMessages(std::chrono::steady_clock::time_point deadline);

// Wakes every thread that waits for messages (the virtual clock moved).
void WakeAllQueues();

// The tick count of message times, timers and clicks (the process's clock).
DWORD Ticks();

}  // namespace oxu::win
