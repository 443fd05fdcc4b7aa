// A library loaded at run time that puts a window of its own into the program's window, as a
// control or plug-in does: it shares the program's window system through the platform libraries.
#include "platform/win/Win.h"

namespace {

int painted = 0;
int clicks = 0;

LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(hwnd, &paint);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(hdc, &client, red);
      DeleteObject(red);
      EndPaint(hwnd, &paint);
      ++painted;
      return 0;
    }
    case WM_LBUTTONDOWN: ++clicks; return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HWND OxuTestMakeChild(HWND parent) {
  static HINSTANCE module = reinterpret_cast<HINSTANCE>(&painted);
  WNDCLASSEXW c{sizeof c, 0, ChildProc, 0, 0, module, nullptr, nullptr, nullptr, nullptr, u"OxuTestChild", nullptr};
  RegisterClassExW(&c);
  return CreateWindowExW(0, u"OxuTestChild", u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent, nullptr, module, nullptr);
}

extern "C" __attribute__((visibility("default"))) int OxuTestChildPaints() { return painted; }
extern "C" __attribute__((visibility("default"))) int OxuTestChildClicks() { return clicks; }
