// Off-screen images of windows never outgrow the screen: a window larger than the screen shows
// no more of itself than the screen holds, and a host that sizes the control to a huge or
// negative extent cannot make the back buffers huge.
#pragma once

#include "platform/win/Win.h"

namespace OXU {

// The size with each side limited to 0 .. the screen's.
SIZE ScreenBoundedSize(int width, int height);

}  // namespace OXU
