// An edit box of a dialog that keeps its Enter key from the dialog manager: Enter neither
// presses the default button nor closes the dialog, and runs the given action instead (none:
// Enter does nothing). The box gets its window procedure back when released or destroyed.
#pragma once

#include <functional>

#include "platform/win/WinTypes.h"

namespace OXU {

class EnterKeyEdit {
 public:
  EnterKeyEdit() = default;
  ~EnterKeyEdit() { Release(); }
  EnterKeyEdit(const EnterKeyEdit&) = delete;
  EnterKeyEdit& operator=(const EnterKeyEdit&) = delete;

  void Attach(HWND edit, std::function<void()> onEnter);
  void Release();

  // The edit field of a drop-down combo box.
  static HWND EditOfCombo(HWND combo);

 private:
  static LRESULT Procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  HWND edit_ = nullptr;
  WNDPROC previous_ = nullptr;
  std::function<void()> onEnter_;
};

}  // namespace OXU
