// Helpers of the modal dialogs: sizes of windows, placing a dialog, reading an item's text, and
// binding a dialog window to the object that runs it.
#pragma once

#include <initializer_list>
#include <utility>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

SIZE ClientSize(HWND hwnd);
SIZE WindowSize(HWND hwnd);
// Centres the dialog over the window (over the screen without one), keeping its size.
void CentreOverWindow(HWND dialog, HWND over);
// The whole text of a dialog item, or at most `maxLength` characters of it.
DLString DialogItemText(HWND dialog, int id, int maxLength = -1);
DLString WindowText(HWND window, int maxLength = -1);
// Whether a check box or radio button is checked; checking or clearing one; enabling an item.
bool IsItemChecked(HWND dialog, int id);
void CheckItem(HWND dialog, int id, bool on);
void EnableItem(HWND dialog, int id, bool on);
// Whether the window is not hidden itself, whatever its parents are: a panel lays itself out as
// it is being shown, before it and its items are visible.
bool HasVisibleStyle(HWND window);

// Names the dialog's items for assistive tools, each from a string of the shell's module:
// (item id, string id) pairs.
void SetAccessibleNames(HWND dialog, std::initializer_list<std::pair<int, unsigned>> names);
// The object behind a dialog: stored from WM_INITDIALOG's parameter, read for later messages;
// null before.
void* BindDialogObject(HWND dialog, UINT message, LPARAM lParam);
// A child dialog of the shell's template for the object its procedure binds, which keeps the
// window in `window` from WM_INITDIALOG on. When it cannot be made, a window the initialisation
// left is destroyed, `window` is cleared and the error stays the thread's last error.
void CreateShellChildDialog(int templateId, HWND parent, DLGPROC procedure, LPARAM object, HWND& window);
// What a dialog procedure returns for a message it handled: the initialisation's and the colour
// questions' answers as they are, any other answer through DWLP_MSGRESULT.
INT_PTR HandledDialogMessage(HWND dialog, UINT message, LRESULT result);

}  // namespace OXU
