// The clipboard: one per process, opened by one thread at a time. It keeps a block of global
// memory per format; text put on it as Unicode is also offered as ANSI text and the other way
// round, converted through the ANSI code page.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/global_memory.h"
#include "platform/wintypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;

// False while another thread has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Drops every format; the clipboard must be open.
BOOL EmptyClipboard();
// The clipboard takes the memory block (it frees it when emptied); null when not open.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The block of the format, owned by the clipboard; null when absent or not open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// The same number for the same name (letter case ignored), from 0xC000 up; 0 for no name.
UINT RegisterClipboardFormatW(LPCWSTR name);
