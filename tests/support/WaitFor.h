// Polls a condition that another program brings about (a window that shows, a file written)
// until it holds or the time is up.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// True once the condition holds; false when it still does not after `seconds`.
inline bool WaitFor(const std::function<bool()>& condition, int seconds = 30) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return condition();
}

}  // namespace testsupport
