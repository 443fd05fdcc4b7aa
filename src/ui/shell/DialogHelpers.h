// Helpers of the control's modal dialogs: sizes of windows, placing a dialog, and binding a
// dialog window to the object that runs it.
#pragma once

#include "platform/win/WinTypes.h"

namespace OXU {

SIZE ClientSize(HWND hwnd);
SIZE WindowSize(HWND hwnd);
// Centres the dialog over the window (over the screen without one), keeping its size.
void CentreOverWindow(HWND dialog, HWND over);

// The object behind a dialog: stored from WM_INITDIALOG's parameter, read for later messages;
// null before.
void* BindDialogObject(HWND dialog, UINT message, LPARAM lParam);

}  // namespace OXU
