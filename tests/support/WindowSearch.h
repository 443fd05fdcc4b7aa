// Windows of the test's X display found by name with xdotool (an extended regular expression,
// case ignored), waited for until they come or go. xdotool gives a whole search up when a window
// goes while it reads the names (BadWindow), as a dialog closing just then does: it is asked
// again until the time is up.
#pragma once

#include <string>

#include "support/CommandOutput.h"
#include "support/ProgramsAtRest.h"
#include "support/WaitFor.h"

namespace testsupport {

// The windows of that name now, one number a line; `viewable`: only those mapped and shown.
// `field` is what xdotool matches: --name, or --classname for the instance name.
inline std::string WindowsNamed(const std::string& pattern, bool viewable = false, const std::string& field = "--name") {
  return SucceededCommandOutput("xdotool search " + std::string(viewable ? "--onlyvisible " : "") + field + " '" +
                                pattern + "' 2>/dev/null");
}

// The first window of that name once there is one; empty when none came.
inline std::string WaitForWindowNamed(const std::string& pattern, bool viewable = false,
                                      const std::string& field = "--name") {
  std::string found;
  WaitFor([&] { return !(found = WindowsNamed(pattern, viewable, field)).empty(); });
  return found.substr(0, found.find('\n'));
}

// The first window of that name once there is one and the programs the test started rest: a
// window is named before it is mapped, painted and given the keyboard, and what is typed next
// must reach it. Empty when none came.
inline std::string WaitForWindowReady(const std::string& pattern, bool viewable = false,
                                      const std::string& field = "--name") {
  const std::string found = WaitForWindowNamed(pattern, viewable, field);
  if (!found.empty()) WaitUntilProgramsRest(PatienceEnds());
  return found;
}

// True once no window of that name is left (`viewable`: none is shown); false when one still is.
inline bool WaitUntilNoWindowNamed(const std::string& pattern, bool viewable = false) {
  return WaitFor([&] { return WindowsNamed(pattern, viewable).empty(); });
}

}  // namespace testsupport
