// The thread's caret, drawn by inverting its pixels in the window's buffer. Painting hides it
// while it draws and shows it again after.
#pragma once

#include "platform/win/WinTypes.h"

namespace oxu::win {

void HideCaretFor(HWND hwnd);
void ShowCaretFor(HWND hwnd);

}  // namespace oxu::win
