// Dialogs and menus made from a module's resources by id: the template is found in the
// module's resource table and handed to the window system.
#pragma once

#include "platform/res/Resources.h"
#include "platform/win/WinTypes.h"

// -1 with the last error set when the module has no such dialog or it cannot be made. Under
// the test driver the dialog is known by its resource number.
INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM param);
inline INT_PTR DialogBoxW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC procedure) {
  return DialogBoxParamW(module, name, parent, procedure, 0);
}
// A modeless dialog; null when the module has no such dialog.
HWND CreateDialogParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM param);
// Null when the module has no such menu.
HMENU LoadMenuW(HINSTANCE module, LPCWSTR name);
