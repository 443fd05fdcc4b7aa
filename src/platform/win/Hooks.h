// Hooks into the window system: WH_CALLWNDPROC sees the messages sent to a thread's windows,
// WH_KEYBOARD_LL the keys on their way to this process's windows.
#pragma once

#include "platform/win/WinTypes.h"

namespace oxu::win {

void RunCallWndProcHooks(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// True when a hook swallowed the key; each hook runs on the thread that installed it.
bool RunKeyboardHooks(UINT message, const KBDLLHOOKSTRUCT& key);

}  // namespace oxu::win
