// The clipboard: one per process, opened by one thread at a time. It keeps a block of global
// memory per format; text put on it as Unicode is also offered as ANSI text and the other way
// round, converted through the ANSI code page, and a device-independent bitmap is also offered as
// a bitmap and the other way round. Windows in its viewer chain hear of every change.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/global_memory.h"
#include "platform/wintypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;

// False while another thread has it open. The owner is the window that empties it.
BOOL OpenClipboard(HWND owner);
// Tells the viewer chain (WM_DRAWCLIPBOARD) when the contents changed while it was open.
BOOL CloseClipboard();
// Drops every format; the clipboard must be open.
BOOL EmptyClipboard();
// The clipboard takes the memory block (it frees it when emptied), or for CF_BITMAP the bitmap
// (it deletes it); null when not open.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The block of the format, owned by the clipboard; null when absent or not open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
HWND GetClipboardOwner();
DWORD GetClipboardSequenceNumber();
// The same number for the same name (letter case ignored), from 0xC000 up; 0 for no name.
UINT RegisterClipboardFormatW(LPCWSTR name);

// Puts a window at the head of the viewer chain: it gets WM_DRAWCLIPBOARD now and after every
// change, and passes it on to the window answered here.
HWND SetClipboardViewer(HWND viewer);
HWND GetClipboardViewer();
// Takes `removed` out of the chain: WM_CHANGECBCHAIN goes to the head, which passes it along.
BOOL ChangeClipboardChain(HWND removed, HWND next);
