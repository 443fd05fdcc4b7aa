// The pointer and keyboard as the whole process sees them: where the pointer is, which keys and
// buttons are down as input arrives, which window has the capture and which is in front.
#pragma once

#include <memory>
#include <mutex>

#include "platform/win/ThreadQueue.h"

namespace oxu::win {

struct GlobalInput {
  std::mutex lock;
  POINT cursor{};
  BYTE keys[256] = {};  // bit 7 down, bit 0 toggled
  HWND capture = nullptr;
  HWND foreground = nullptr;
  std::shared_ptr<ThreadQueue> lastMouseQueue;
};

GlobalInput& TheInput();

// Activates a top-level window of this thread; `how` is WA_ACTIVE or WA_CLICKACTIVE.
HWND Activate(HWND top, WPARAM how);

// The MK_ flags of the buttons and modifiers down now.
WPARAM MouseKeyFlags(const BYTE keys[256]);

}  // namespace oxu::win
