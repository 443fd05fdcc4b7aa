/*
 * Finds a dialog or menu template among a module's resources and passes its bytes to the window
 * code. The three calls share one lookup, which fills a small record and leaves the last error to
 * FindResourceW when the entry is missing.
 */
#include "platform/res/ResourceWindows.h"

#include "platform/kernel/last_error.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/menus/Menus.h"

namespace {

// The bytes of a resource and its number (0 for a named one).
struct Found {
  const void* bytes = nullptr;
  size_t size = 0;
  int number = 0;
};

bool Find(HINSTANCE module, LPCWSTR name, LPCWSTR type, Found& found) {
  const HRSRC resource = FindResourceW(module, name, type);
  if (resource == nullptr) return false;
  found.bytes = LockResource(LoadResource(module, resource));
  found.size = SizeofResource(module, resource);
  // The number is carried in the pointer value itself. A name written as "#123" is found too, but
  // keeps number 0 here because it is a real string.
  found.number = IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<uintptr_t>(name)) : 0;
  return found.bytes != nullptr;
}

}  // namespace

INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM param) {
  Found dialog;
  if (!Find(module, name, RT_DIALOG, dialog)) return -1;
  return oxu::win::RunModalDialog(module, dialog.bytes, dialog.size, dialog.number, parent, procedure, param);
}

HWND CreateDialogParamW(HINSTANCE module, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM param) {
  Found dialog;
  if (!Find(module, name, RT_DIALOG, dialog)) return nullptr;
  return oxu::win::CreateDialogFromTemplate(module, dialog.bytes, dialog.size, dialog.number, parent, procedure, param);
}

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name) {
  Found menu;
  return Find(module, name, RT_MENU, menu) ? LoadMenuIndirectW(menu.bytes) : nullptr;
}
