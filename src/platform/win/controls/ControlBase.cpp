/*
 * Wraps the Win32 calls that controls repeat: messages to the parent, font height, colours,
 * scrolling and the clipboard. The helpers work from their arguments and keep nothing between
 * calls, so lasting values such as a tracking flag or a top row stay with the caller. Messages to
 * the parent go out with SendMessageW, so its handler has finished before the helper returns. The
 * clipboard pair closes the clipboard again once it has managed to open it.
 */
#include "platform/win/controls/ControlBase.h"

#include <algorithm>

#include "platform/crt16/wide_string.h"
#include "platform/win/WindowClass.h"
#include "platform/win/clipboard.h"

namespace oxu::win::controls {

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetWindowLongPtrW(control, GWLP_ID), code), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, NMHDR& header, UINT code) {
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(GetWindowLongPtrW(control, GWLP_ID));
  header.code = code;
  HWND parent = GetParent(control);
  return parent ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

HFONT FontOrDefault(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

int FontHeight(HFONT font) {
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  // The font has to leave the DC before the DC is deleted; it still belongs to the caller.
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return metrics.tmHeight;
}

void StopTracking(bool& tracking) {
  if (!tracking) return;
  // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns. Without a
  // tracked press the capture is left alone, as another window may hold it.
  tracking = false;
  ReleaseCapture();
}

HBRUSH ParentBrush(HWND control, HDC hdc, UINT message) {
  HWND parent = GetParent(control);
  LRESULT brush = parent ? SendMessageW(parent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control))
                         : 0;
  if (!brush) brush = DefWindowProcW(control, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control));
  return reinterpret_cast<HBRUSH>(brush);
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

std::u16string TextOf(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  int got = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(0, got)));
  return text;
}

int ScrolledRow(HWND hwnd, UINT message, WPARAM wParam, int top, int page) {
  constexpr int kWheelRows = 3;
  // One notch up is 120, so from row 10 this gives 10 - 1 * 3 = 7.
  if (message == WM_MOUSEWHEEL) return top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: return top - 1;
    case SB_LINEDOWN: return top + 1;
    case SB_PAGEUP: return top - page;
    case SB_PAGEDOWN: return top + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, SB_VERT, &info);
      return info.nTrackPos;
    }
    default: return top;
  }
}

std::u16string ClipboardText(HWND owner) {
  std::u16string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const char16_t*>(GlobalLock(block))) {
      // GlobalSize counts bytes and can exceed the text, so the terminator or the end of the block
      // stops the copy, whichever comes first.
      text.assign(chars, wcsnlen(chars, GlobalSize(block) / 2));
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return text;
}

void PutClipboardText(HWND owner, const std::u16string& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
  if (auto* bytes = static_cast<char16_t*>(GlobalLock(block))) {
    std::copy(text.begin(), text.end(), bytes);
    bytes[text.size()] = u'\0';
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
  }
  CloseClipboard();
}

void AddControlClass(LPCWSTR name, WNDPROC proc, UINT style, LPCWSTR cursor, int extraBytes) {
  WNDCLASSEXW c{sizeof c, style | CS_GLOBALCLASS, proc, 0, extraBytes, nullptr, nullptr,
                LoadCursorW(nullptr, cursor), nullptr, nullptr, name, nullptr};
  RegisterSystemClass(c);
}

}  // namespace oxu::win::controls
