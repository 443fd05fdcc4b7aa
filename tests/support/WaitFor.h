// Polls a condition that another program brings about (a window that shows, a file written)
// until it holds or the time is up.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// How long a test waits for another program before it fails. It only bounds a failure: a wait
// ends as soon as what it looks for comes, so the bound is set for a machine loaded many times
// over, where a program may get a processor for a fraction of the time it would alone.
inline constexpr int kPatienceSeconds = 120;

inline std::chrono::steady_clock::time_point PatienceEnds(int seconds = kPatienceSeconds) {
  return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

// True once the condition holds; false when it still does not after `seconds`.
inline bool WaitFor(const std::function<bool()>& condition, int seconds = kPatienceSeconds) {
  const auto deadline = PatienceEnds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

}  // namespace testsupport
