// The small looping clip that shows the control is busy. It plays on a thread of its own, with
// its own message loop, so it keeps moving while the user-interface thread is blocked loading.
// That thread never sends a message to a window of another thread (its windows ask nothing of
// the bar they hang in), so a stop is a flag, a quit and a bounded wait for the thread to end:
// it never serves the caller's messages, which would run them in the middle of what the caller
// is doing. The thread is never killed. Each animation has its own hand-over state; nothing is
// shared between bars or controls.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/win/Win.h"

namespace OXU {

class BusyAnimation {
 public:
  // How long a stop waits for the thread to have started, and then to have ended.
  static constexpr int kWaitMilliseconds = 10000;

  // The clip plays in `place` of the `parent` window, from `module`'s animation resource.
  BusyAnimation(HWND parent, RECT place, HMODULE module, int clipId);
  ~BusyAnimation();
  BusyAnimation(const BusyAnimation&) = delete;
  BusyAnimation& operator=(const BusyAnimation&) = delete;

  // Stops a running animation first; false (and nothing started) when that stop failed, or when
  // no thread could be started.
  bool Start();
  // True when no animation thread is left: none ran, or the running one was told to quit and
  // ended; false when it did not end within the bounds (it is left to end, never killed).
  bool Stop();
  // The clip's window while the animation runs; none otherwise.
  HWND AnimationWindow() const;
  bool IsRunning() const { return thread_.joinable(); }

 private:
  void Run();
  // Makes the holder and the clip in it and plays the clip until told to quit.
  void Play(HWND holder);
  // Waits, without serving any message, until the predicate holds or the time is up.
  template <typename Done>
  bool WaitFor(std::unique_lock<std::mutex>& lock, Done done);

  HWND parent_;
  RECT place_;
  HMODULE module_;
  int clipId_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  DWORD threadId_ = 0;
  HWND animation_ = nullptr;
  bool started_ = false;
  bool finished_ = false;
  bool quit_ = false;
};

}  // namespace OXU
