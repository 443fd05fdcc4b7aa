// A dialog holding one of each control class the window system has, in their usual styles and
// states: what oxu-controls shows and the tests look at.
#pragma once

#include "platform/win/Win.h"

namespace oxu::hosts {

// The gallery, shown as a modeless dialog; null when it cannot be made.
HWND ShowControlsGallery();

}  // namespace oxu::hosts
