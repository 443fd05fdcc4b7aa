/*
 * Gives the tests one X server and one presenter per process, runs X tools against them and
 * records what the test windows receive. MakeWindow leaves a window's look in `pending`, and
 * LoggingProc copies it into Looks() at that window's first message. From then on each message is
 * logged, offered to the window's Handler, and only then painted or passed to DefWindowProcW.
 * Waiting goes through PumpUntil, so the windows keep answering while a child program runs. No
 * lock guards the log, the looks or `pending`: use them from the test's thread.
 */
#include "X11Fixture.h"

#include "support/XCloseRequest.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "platform/kernel/clock.h"
#include "../ThreadWindows.h"

namespace oxu::win::test {

// Not owned: SetUp gives the presenter to UsePresenter and keeps this pointer, which also tells
// later tests that one exists.
x11::X11Presenter* X11Test::presenter = nullptr;

void X11Test::SetUp() {
  OXU_NEED_PROGRAM("Xvfb", "xvfb");
  // One server and one presenter for the process: the presenter is chosen once.
  static testsupport::XServer server;
  // A failed ASSERT_ leaves only this SetUp, so a derived fixture must look at HasFatalFailure()
  // before it goes on.
  ASSERT_TRUE(server.Running()) << server.Problem();
  if (!presenter) {
    std::string error;
    auto made = x11::X11Presenter::Open(&error);
    ASSERT_TRUE(made) << error;
    // Taken before the move below, which empties `made`.
    presenter = made.get();
    ASSERT_TRUE(UsePresenter(std::move(made))) << "a presenter was chosen before the X11 tests";
  }
  kernel::UseRealClock();
  Log().clear();
}

void X11Test::TearDown() {
  DestroyThreadWindows();
  PumpFor(10);
}

std::string X11Test::Run(const std::vector<std::string>& args) {
  // What this process asked of the display is done before another client looks.
  presenter->Finish();
  testsupport::ChildProgram child(args);
  // EXPECT_ because ASSERT_ works only in functions that return void.
  EXPECT_TRUE(child.Started()) << args[0] << " cannot be started";
  const bool ended = PumpUntil([&] { return child.Finished(); });
  EXPECT_TRUE(ended) << args[0] << " did not end";
  std::string line;
  for (const std::string& a : args) line += a + " ";
  EXPECT_EQ(child.Status(), 0) << line;
  return child.Output();
}

bool X11Test::PumpUntil(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Asked after the queue is drained and before the clock is read, so a limit of 0 still takes
    // messages once.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void X11Test::PumpFor(int ms) {
  PumpUntil([] { return false; }, ms);
}

std::string X11Test::XId(HWND top) { return std::to_string(presenter->WindowOf(top)); }

}  // namespace oxu::win::test

namespace oxu::win::test {
namespace {

struct WindowLook {
  COLORREF colour;
  RECT patch;
  Handler handler;
};

std::map<HWND, WindowLook>& Looks() {
  static std::map<HWND, WindowLook> looks;
  return looks;
}

// CreateWindowExW sends messages before it returns the handle, so the look has to wait here rather
// than under its key.
WindowLook pending{};

LRESULT LoggingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (!Looks().count(h)) Looks()[h] = pending;
  // A map reference survives insertions, so windows created while this message is handled do not
  // disturb it.
  WindowLook& look = Looks()[h];
  Log().push_back(Received{h, m, w, l});
  LRESULT answer = 0;
  if (look.handler && look.handler(h, m, w, l, answer)) return answer;
  if (m == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(h, &paint);
    RECT client;
    GetClientRect(h, &client);
    HBRUSH fill = CreateSolidBrush(look.colour);
    FillRect(dc, &client, fill);
    DeleteObject(fill);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &look.patch, red);
    DeleteObject(red);
    EndPaint(h, &paint);
    return 0;
  }
  // A reused handle must not inherit this look. `look` dangles from here on.
  if (m == WM_NCDESTROY) Looks().erase(h);
  return DefWindowProcW(h, m, w, l);
}

const char16_t* ClassFor(bool doubleClicks) {
  static const bool registered = [] {
    for (bool dbl : {true, false}) {
      WNDCLASSEXW c{sizeof c, dbl ? CS_DBLCLKS : 0u, LoggingProc, 0, 0, nullptr, nullptr,
                    LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr, dbl ? u"OxuX11Double" : u"OxuX11Single",
                    nullptr};
      RegisterClassExW(&c);
    }
    return true;
  }();
  (void)registered;
  return doubleClicks ? u"OxuX11Double" : u"OxuX11Single";
}

// The number after the first `label`, or -1 without one; atoi skips the blanks between, so "Width:
// 400" gives 400.
int Number(const std::string& text, const std::string& label) {
  size_t at = text.find(label);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

}  // namespace

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

std::vector<UINT> MessagesOf(HWND hwnd) {
  std::vector<UINT> out;
  for (const Received& r : Log()) {
    if (r.hwnd == hwnd) out.push_back(r.message);
  }
  return out;
}

// The pointer goes into the log's vector: it holds only until another message is logged or the log
// is cleared.
const Received* Find(HWND hwnd, UINT message) {
  for (const Received& r : Log()) {
    if (r.hwnd == hwnd && r.message == message) return &r;
  }
  return nullptr;
}

HWND MakeWindow(const char16_t* title, RECT rect, DWORD style, HWND parent, COLORREF colour, bool doubleClicks,
                RECT patch) {
  pending = WindowLook{colour, patch, nullptr};
  // A parent makes a child window, except with WS_POPUP, where it becomes the owner. Right and
  // bottom are exclusive: 100 to 500 is a width of 400.
  return CreateWindowExW(0, ClassFor(doubleClicks), title, style | WS_VISIBLE | (parent && !(style & WS_POPUP) ? WS_CHILD : 0),
                         rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr,
                         nullptr);
}

void Handle(HWND hwnd, Handler handler) { Looks()[hwnd].handler = std::move(handler); }

void X11Test::SendDeleteWindow(xcb_window_t window) {
  presenter->Finish();  // the window exists on the display before another client names it
  EXPECT_TRUE(testsupport::SendDeleteWindow(window)) << "the display refused the close request";
}

XGeometry X11Test::Geometry(const std::string& xid) {
  const std::string text = Run({"xwininfo", "-id", xid});
  XGeometry g;
  const int x = Number(text, "Absolute upper-left X:");
  const int y = Number(text, "Absolute upper-left Y:");
  g.rect = RECT{x, y, x + Number(text, "Width:"), y + Number(text, "Height:")};
  g.overrideRedirect = text.find("Override Redirect State: yes") != std::string::npos;
  return g;
}

}  // namespace oxu::win::test
