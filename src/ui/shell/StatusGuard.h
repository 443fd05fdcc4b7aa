// While a status dialog runs its operation, the dialog serves the thread's messages between
// progress calls, so a host's call can arrive in the middle of the operation. Calls that would
// close the document or destroy a container (and so free what the operation works on) are not
// run then: they wait here and run once the last status dialog has ended.
#pragma once

#include <functional>

namespace OXU {

bool IsStatusDialogRunning();
// Runs the command now when no status dialog runs, else after the last one ends; true when it
// ran now.
bool RunWhenNoStatusDialog(std::function<void()> command);

// Marks a status dialog running for its lifetime; the last one to end runs what waited.
class StatusDialogScope {
 public:
  StatusDialogScope();
  ~StatusDialogScope();
  StatusDialogScope(const StatusDialogScope&) = delete;
  StatusDialogScope& operator=(const StatusDialogScope&) = delete;
};

}  // namespace OXU
