// Windows a test left open on its thread go with it, so that the next test starts on an empty
// screen.
#pragma once

#include <vector>

#include "platform/win/Win.h"

namespace oxu::win::test {

inline void DestroyThreadWindows() {
  std::vector<HWND> left;
  EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM p) {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&left));
  for (HWND h : left) DestroyWindow(h);
}

}  // namespace oxu::win::test
