/*
 * Wraps the Win32 calls dialogs need: measuring and centring windows, reading and setting items,
 * and tying a dialog to its object. The object travels as the creation parameter:
 * CreateShellChildDialog hands it to CreateDialogParamW, and BindDialogObject, called from the
 * dialog procedure, stores it at WM_INITDIALOG and returns it for that and later messages.
 * HandledDialogMessage then shapes the procedure's answer. No state is kept here; the pointer
 * lives in the window's GWLP_USERDATA slot, so a bound dialog must not use that slot for anything
 * else.
 */
#include "ui/shell/DialogHelpers.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/Accessibility.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

SIZE ClientSize(HWND hwnd) {
  RECT rect{};
  GetClientRect(hwnd, &rect);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

SIZE WindowSize(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void CentreOverWindow(HWND dialog, HWND over) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (over != nullptr && IsWindow(over)) GetWindowRect(over, &area);
  const SIZE size = WindowSize(dialog);
  // An area from 100 to 900 and a dialog 300 wide give x = 100 + (800 - 300) / 2 = 350.
  const int x = area.left + ((area.right - area.left) - size.cx) / 2;
  const int y = area.top + ((area.bottom - area.top) - size.cy) / 2;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DLString DialogItemText(HWND dialog, int id, int maxLength) { return WindowText(GetDlgItem(dialog, id), maxLength); }

bool IsItemChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void CheckItem(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void EnableItem(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

bool HasVisibleStyle(HWND window) {
  return window != nullptr && (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

DLString WindowText(HWND item, int maxLength) {
  int length = GetWindowTextLengthW(item);
  if (maxLength >= 0 && length > maxLength) length = maxLength;
  DLString text;
  if (length <= 0) return text;
  // The count includes the terminating null, so the buffer from SetLength needs room for length +
  // 1 characters.
  GetWindowTextW(item, text.SetLength(length), length + 1);
  return text;
}

void* BindDialogObject(HWND dialog, UINT message, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
  return reinterpret_cast<void*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

void CreateShellChildDialog(int templateId, HWND parent, DLGPROC procedure, LPARAM object, HWND& window) {
  SetLastError(0);
  if (CreateDialogParamW(ShellModule(), MAKEINTRESOURCEW(templateId), parent, procedure, object) != nullptr) return;
  // Read before DestroyWindow, which may overwrite the last error.
  const DWORD error = GetLastError();
  if (window != nullptr && IsWindow(window)) DestroyWindow(window);
  window = nullptr;
  SetLastError(error);
}

INT_PTR HandledDialogMessage(HWND dialog, UINT message, LRESULT result) {
  // For these messages the dialog manager takes the procedure's return value itself, such as the
  // brush for a colour message, and ignores DWLP_MSGRESULT.
  if (message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC))
    return static_cast<INT_PTR>(result);
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

void SetAccessibleNames(HWND dialog, std::initializer_list<std::pair<int, unsigned>> names) {
  for (const auto& [id, string] : names) {
    const DLString text = ShellString(string);
    oxu::win::SetAccessibleProperty(GetDlgItem(dialog, id), u"Name", std::u16string(text.GetData()));
  }
}

}  // namespace OXU
