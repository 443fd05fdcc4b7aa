#include "ui/shell/StatusGuard.h"

#include <deque>
#include <utility>

#include "platform/win/Win.h"

namespace OXU {
namespace {

// Status dialogs run on the user-interface thread that opened them.
thread_local int runningDialogs = 0;
thread_local std::deque<std::function<void()>> waiting;

// From the message loop, once the call that ran the last dialog has returned: a command that
// frees the container must not run under that container's own call. A command that waited may
// open a status dialog of its own; what it defers waits for that one.
void RunWaiting(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  while (runningDialogs == 0 && !waiting.empty()) {
    std::function<void()> command = std::move(waiting.front());
    waiting.pop_front();
    command();
  }
}

}  // namespace

bool IsStatusDialogRunning() { return runningDialogs > 0; }

bool RunWhenNoStatusDialog(std::function<void()> command) {
  if (runningDialogs == 0) {
    command();
    return true;
  }
  waiting.push_back(std::move(command));
  return false;
}

StatusDialogScope::StatusDialogScope() { ++runningDialogs; }

StatusDialogScope::~StatusDialogScope() {
  if (--runningDialogs == 0 && !waiting.empty()) SetTimer(nullptr, 0, 0, &RunWaiting);
}

}  // namespace OXU
