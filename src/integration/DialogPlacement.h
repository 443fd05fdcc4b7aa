// Where the plug-in's dialogs open: centred on the window the integration was given.
#pragma once

#include "platform/win/Win.h"

namespace integration {

// Centred on the owner, or on the screen without one.
inline void CenterOnOwner(HWND dialog, HWND owner) {
  RECT frame{}, area{};
  GetWindowRect(dialog, &frame);
  if (owner == nullptr || !GetWindowRect(owner, &area)) {
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  MoveWindow(dialog, area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2,
             width, height, TRUE);
}

}  // namespace integration
