/*
 * Backs the test control with a real window and with the COM container for its file-I/O connection
 * point. The window finds its control through the pointer kept in its user data, then counts
 * paints, runs the paint hook and records completed package keys. Posted messages and timers get
 * there only while the window's thread dispatches messages, in PumpUntil or in a modal dialog's
 * loop.
 */
#include "IntegrationFixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace OXU::testing {

namespace {

LRESULT ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for the messages sent during CreateWindowExW, since the constructor stores the pointer
  // afterwards; those fall through to the default handling.
  auto* control = reinterpret_cast<IntegrationControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (control != nullptr && message == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    ++control->paints;
    if (control->onPaint) control->onPaint();
    return 0;
  }
  if (control != nullptr && message == WM_USER + 103) {
    control->completedKeys.push_back(wParam);
    return 0;
  }
  if (message == WM_TIMER) {
    // Turns a test's timer into a steady stream of paints, which shows whether messages are still
    // being served.
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

IntegrationControl::IntegrationControl() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &ControlWindowProc;
  windowClass.lpszClassName = u"OxuIntegrationTestControl";
  RegisterClassW(&windowClass);
  window = CreateWindowExW(0, u"OxuIntegrationTestControl", u"control", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240,
                           nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Runs while the members still exist, so messages sent during destruction find a whole control.
IntegrationControl::~IntegrationControl() { DestroyWindow(window); }

HRESULT IntegrationControl::QueryInterface(REFIID riid, void** object) {
  if (riid == IID_IUnknown || riid == IID_IConnectionPointContainer) {
    *object = static_cast<IConnectionPointContainer*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT IntegrationControl::EnumConnectionPoints(IEnumConnectionPoints** points) {
  *points = nullptr;
  return E_NOTIMPL;
}

HRESULT IntegrationControl::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return com::FindConnectionPointIn({&fileIO}, riid, point);
}

DWORD IntegrationControl::Advise(IUnknown* sink) {
  DWORD cookie = 0;
  EXPECT_EQ(fileIO.com::ConnectionPoint::Advise(sink, &cookie), S_OK);
  return cookie;
}

bool PumpUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    // Checked between rounds, so a handler that blocks is not cut short.
    if (std::chrono::steady_clock::now() > until) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

int IntegrationErrorsShown(const RecordingControl& control) {
  return static_cast<int>(std::count_if(control.requests.begin(), control.requests.end(),
                                        [](const InfoRequest& request) { return request.code == 28; }));
}

}  // namespace OXU::testing
