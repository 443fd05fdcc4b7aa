// The parts of a window outside its client area that the window system draws: the borders and
// edges of child windows and of bordered pop-ups without a caption (drop-down lists), and the
// scroll bars of any window. Other top-level windows have no border of ours: a desktop's window
// manager frames them.
#pragma once

#include "platform/win/WinTypes.h"

namespace oxu::win {

// The client area of a window of this style whose window rectangle is `window`.
RECT ClientFromWindow(const RECT& window, DWORD style, DWORD exStyle, bool child);
// The border thickness on each side (scroll bars excluded).
RECT BorderInsets(DWORD style, DWORD exStyle, bool child);

LRESULT NonClientHitTest(HWND hwnd, POINT screen);
void PaintNonClient(HWND hwnd);

}  // namespace oxu::win
