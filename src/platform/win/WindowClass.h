// Window classes: the registered ones of each module, the process's global classes and the
// system's own (buttons, edits, dialogs...), found by name without regard to case.
#pragma once

#include <memory>
#include <string>

#include "platform/win/WinTypes.h"

namespace oxu::win {

struct WindowClass {
  ATOM atom = 0;
  std::u16string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool system = false;
};

// The class a window of `instance` gets for `name` (a name or an atom): the module's own, then a
// global or system class. Null when none is registered.
std::shared_ptr<WindowClass> FindClass(LPCWSTR name, HINSTANCE instance);

// Registers a class of the window system itself (controls, dialogs, menus).
void RegisterSystemClass(const WNDCLASSEXW& windowClass);

// Makes sure the system classes exist (on first use of any class).
void EnsureSystemClasses();

}  // namespace oxu::win
