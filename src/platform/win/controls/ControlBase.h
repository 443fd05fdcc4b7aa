// What the controls share: their state behind a pointer in the window's first extra bytes,
// notifications to the parent, the font they draw with and the colours the parent gives them.
#pragma once

#include <string>

#include "platform/win/controls/Controls.h"

namespace oxu::win::controls {

constexpr int kStateBytes = sizeof(void*);

template <class T>
T* StateOf(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, 0));
}

template <class T>
T* CreateState(HWND hwnd) {
  auto* state = new T;
  SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
  return state;
}

template <class T>
void DestroyState(HWND hwnd) {
  delete StateOf<T>(hwnd);
  SetWindowLongPtrW(hwnd, 0, 0);
}

// WM_COMMAND with the control's identifier and a notification code.
void NotifyParent(HWND control, WORD code);
// WM_NOTIFY to the parent with the header's sender, identifier and code filled in; the parent's
// answer (0 without a parent). A handler may destroy the control: callers check IsWindow before
// they touch its state again.
LRESULT NotifyParent(HWND control, NMHDR& header, UINT code);
// The control's font, or the dialog font when none was set.
HFONT FontOrDefault(HFONT font);
// The text height of a font (or of the dialog font).
int FontHeight(HFONT font);
// Ends the pointer tracking a press started (the flag and the capture).
void StopTracking(bool& tracking);
// Asks the parent for the control's colours (WM_CTLCOLOR...), with the system's as a fall-back.
HBRUSH ParentBrush(HWND control, HDC hdc, UINT message);
DWORD StyleOf(HWND hwnd);
// The first row a control of rows shows after WM_VSCROLL (`page` rows a page) or WM_MOUSEWHEEL;
// the caller keeps it within its rows.
int ScrolledRow(HWND hwnd, UINT message, WPARAM wParam, int top, int page);
// The clipboard's text, and text put on it (as an edit's copy and paste use it).
std::u16string ClipboardText(HWND owner);
void PutClipboardText(HWND owner, const std::u16string& text);
std::u16string TextOf(HWND hwnd);

// Registers a control class of the window system.
void AddControlClass(LPCWSTR name, WNDPROC proc, UINT style, LPCWSTR cursor, int extraBytes = kStateBytes);

}  // namespace oxu::win::controls
