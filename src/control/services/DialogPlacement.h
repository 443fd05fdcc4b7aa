// Placing the control's modal dialogs.
#pragma once

#include "platform/win/WinTypes.h"

namespace OXU {

// Centres the dialog over the window (over the screen without one), keeping its size.
void CentreOverWindow(HWND dialog, HWND over);

}  // namespace OXU
