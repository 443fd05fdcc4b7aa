// Which window is under a point of the screen.
#pragma once

#include "platform/win/WinTypes.h"

namespace oxu::win {

// The front-most shown top-level window containing the point.
HWND TopLevelAt(POINT screen);

struct Hit {
  HWND hwnd = nullptr;
  LRESULT code = 0;  // HT_ value
};

// The deepest shown, enabled window at the point inside `top`. With `ask`, windows of this thread
// answer WM_NCHITTEST and those answering HTTRANSPARENT let the point through to what lies
// beneath; without, the answer is geometric (client or frame).
Hit DeepestAt(HWND top, POINT screen, bool ask);

}  // namespace oxu::win
