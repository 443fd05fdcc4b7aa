// Nested modal loops (dialogs, message boxes, menus, common dialogs): what runs them, so that the
// test driver can answer them and its watchdog can end them.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/win/WinTypes.h"

namespace oxu::win {

// What a nested modal loop runs: the test driver answers it, the watchdog ends it.
enum class ModalKind { Dialog, MessageBox, Menu, FileDialog, ColorDialog, FontDialog, PrintDialog, Other };
struct ModalContext {
  ModalKind kind = ModalKind::Other;
  HWND window = nullptr;
  int templateId = 0;
  std::function<void()> cancel;  // ends the loop with its failure result
  // What the loop does with a message before dispatching it (a dialog's IsDialogMessageW); true
  // when that took care of it. Whoever pumps messages inside the loop does the same.
  std::function<bool(MSG&)> preTranslate;
  std::optional<std::chrono::steady_clock::time_point> watchdog;  // set while it waits unanswered
  HWND owner = nullptr;  // besides its window, the window whose end ends the loop (a menu's owner)
};

// Ends every modal loop of the calling thread whose window or owner is gone, and wakes the
// thread so that a loop waiting for its next message sees it: destroying a window calls it.
void EndModalLoopsOfDestroyedWindows();

// Marks a nested modal loop of the calling thread for as long as it runs.
class ModalScope {
 public:
  explicit ModalScope(ModalContext context);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace oxu::win
