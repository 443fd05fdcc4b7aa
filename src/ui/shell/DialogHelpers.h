// Helpers of the modal dialogs: sizes of windows, placing a dialog, reading an item's text, and
// binding a dialog window to the object that runs it.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

SIZE ClientSize(HWND hwnd);
SIZE WindowSize(HWND hwnd);
// Centres the dialog over the window (over the screen without one), keeping its size.
void CentreOverWindow(HWND dialog, HWND over);
// The whole text of a dialog item, or at most `maxLength` characters of it.
DLString DialogItemText(HWND dialog, int id, int maxLength = -1);

// The object behind a dialog: stored from WM_INITDIALOG's parameter, read for later messages;
// null before.
void* BindDialogObject(HWND dialog, UINT message, LPARAM lParam);

}  // namespace OXU
