// A window manager on the test's X display, as a desktop has one: it frames, places and focuses
// the windows programs map, and its close button asks a window to close (WM_DELETE_WINDOW). The
// tests that drive a program as a desktop user would start one after their XServer; it is
// running once it has claimed the screen (the root window's _NET_SUPPORTING_WM_CHECK property,
// which it sets when it has taken over).
#pragma once

#include <memory>
#include <string>

#include "support/CommandOutput.h"
#include "support/WaitFor.h"
#include "support/XServer.h"

namespace testsupport {

class WindowManager {
 public:
  WindowManager() {
    problem_ = MissingProgram("openbox", "openbox");
    if (problem_.empty()) problem_ = MissingProgram("xprop", "x11-utils");
    if (!problem_.empty()) return;
    program_ = std::make_unique<ChildProgram>(std::vector<std::string>{"openbox", "--sm-disable"});
    const bool claimed = WaitFor([&] {
      return program_->Finished() ||
             SucceededCommandOutput("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
                 std::string::npos;
    });
    if (!claimed || program_->Finished()) problem_ = "the window manager did not take the screen";
  }

  bool Running() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

 private:
  std::unique_ptr<ChildProgram> program_;
  std::string problem_;
};

}  // namespace testsupport
