// The pointer messages of a window that shows a document, handed to its controller in the
// window's pixels.
#pragma once

#include "platform/win/Win.h"

namespace OXU {

class ZODController;

// Mouse moves, button presses and releases and left double clicks; false for any other message.
bool SendPointerMessage(ZODController& controller, UINT message, int x, int y);

}  // namespace OXU
