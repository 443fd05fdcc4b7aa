// The timer behind a held widget: a spring slider's thumb or a repeat button. It counts the
// ticks since it started; a held button repeats its click from the 27th tick on, once a tick.
#pragma once

#include "platform/win/Win.h"

namespace OXU {

class RepeatTimer {
 public:
  static constexpr UINT_PTR kTimerId = 1002;
  // The count of ticks before which a held button does not repeat.
  static constexpr int kRepeatFromTick = 26;

  ~RepeatTimer() { Stop(); }

  // Kills a running timer, counts afresh and starts the timer on the window when it exists.
  void Start(HWND window) {
    Stop();
    if (window == nullptr) return;
    window_ = window;
    id_ = SetTimer(window, kTimerId, period, nullptr);
  }
  void Stop() {
    if (id_ != 0 && IsWindow(window_)) KillTimer(window_, id_);
    id_ = 0;
    window_ = nullptr;
    ticks = 0;
  }
  bool IsRunning() const { return id_ != 0; }
  bool RepeatsNow() const { return ticks >= kRepeatFromTick; }

  // Milliseconds between ticks; the system raises 0 to its minimum.
  UINT period = 0;
  int ticks = 0;

 private:
  HWND window_ = nullptr;
  UINT_PTR id_ = 0;
};

}  // namespace OXU
