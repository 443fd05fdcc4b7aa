// Windows of the test's X display found by name with xdotool (an extended regular expression,
// case ignored), waited for until they come or go. xdotool gives a whole search up when a window
// goes while it reads the names (BadWindow), as a dialog closing just then does: it is asked
// again until the time is up.
#pragma once

#include <string>

#include "support/CommandOutput.h"
#include "support/WaitFor.h"

namespace testsupport {

// The windows of that name now, one number a line; `viewable`: only those mapped and shown.
inline std::string WindowsNamed(const std::string& pattern, bool viewable = false) {
  return SucceededCommandOutput(std::string("xdotool search ") + (viewable ? "--onlyvisible " : "") + "--name '" +
                                pattern + "' 2>/dev/null");
}

// The first window of that name once there is one; empty when none came within `seconds`.
inline std::string WaitForWindowNamed(const std::string& pattern, bool viewable = false,
                                      int seconds = kPatienceSeconds) {
  std::string found;
  WaitFor([&] { return !(found = WindowsNamed(pattern, viewable)).empty(); }, seconds);
  return found.substr(0, found.find('\n'));
}

// True once no window of that name is left; false when one still is after `seconds`.
inline bool WaitUntilNoWindowNamed(const std::string& pattern, int seconds = kPatienceSeconds) {
  return WaitFor([&] { return WindowsNamed(pattern).empty(); }, seconds);
}

}  // namespace testsupport
