// What the X11 presenter's tests share: a private Xvfb for the test process, the presenter on
// it, the X tools run while the test's thread keeps taking messages, and waiting for messages
// with a time limit.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win/Win.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "support/XServer.h"

namespace oxu::win::test {

// A message a test window received.
struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the test windows received, in order.
std::vector<Received>& Log();
// The messages of one window in the log, in order.
std::vector<UINT> MessagesOf(HWND hwnd);
// The first logged message of a window, if any.
const Received* Find(HWND hwnd, UINT message);

// A shown window of a test class (double clicks or not) whose procedure logs what it gets and
// paints its client area `colour`, with `patch` (client coordinates) in red.
HWND MakeWindow(const char16_t* title, RECT rect, DWORD style, HWND parent, COLORREF colour = RGB(0, 0, 200),
                bool doubleClicks = true, RECT patch = RECT{});
// Runs a test window's extra handling of a message before the logging one; true answers it.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
void Handle(HWND hwnd, Handler handler);

// What xwininfo says of a window: its place on the screen and whether it is override-redirect.
struct XGeometry {
  RECT rect{};
  bool overrideRedirect = false;
};

class X11Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a program to its end while this thread takes messages (our windows answer it
  // meanwhile); what it printed. A failing program fails the test.
  std::string Run(const std::vector<std::string>& args);
  // Takes messages until `done` answers true; false after `ms` without it.
  // The limit is generous: a loaded machine must not fail a test that only waits.
  bool PumpUntil(const std::function<bool()>& done, int ms = testsupport::kPatienceSeconds * 1000);
  void PumpFor(int ms);
  // The X window of a top-level, as a number the X tools take.
  std::string XId(HWND top);
  XGeometry Geometry(const std::string& xid);
  // Asks a window to close as a window manager does: WM_DELETE_WINDOW in a WM_PROTOCOLS client
  // message, sent through a connection of the test's own.
  void SendDeleteWindow(xcb_window_t window);

  static x11::X11Presenter* presenter;
};

}  // namespace oxu::win::test
