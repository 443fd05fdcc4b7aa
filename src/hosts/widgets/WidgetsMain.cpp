// oxu-widgets --png OUT | --x11: shows one bar holding every drawn widget of the viewer's
// shell and prints each notification the widgets send (hover, click, dropdown, key, enter,
// focus) as a line on standard output, after a line "widget ID X Y WIDTH HEIGHT NAME" for each
// widget: its place in the bar's window and the name it gives assistive tools. With --png the
// bar is drawn off screen and its picture written to OUT; with --x11 it shows on the X display
// until its window is closed.
// Exit status: 0 shown, 1 the bar or the picture could not be made, 2 usage.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "hosts/io/HostGuard.h"
#include "hosts/io/HostOutput.h"
#include "hosts/widgets/WidgetsBar.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "platform/win/testing/Driver.h"

namespace {

constexpr const char* kProgram = "oxu-widgets";
constexpr const char* kUsage =
    "usage: oxu-widgets --png OUT | --x11\n"
    "exit status: 0 shown, 1 the bar or picture not made, 2 usage\n";

HWND ShowBar() {
  HWND bar = oxu::hosts::WidgetsBar::Show();
  if (bar == nullptr)
    std::fprintf(stderr, "%s: the bar could not be made (error %u)\n", kProgram, static_cast<unsigned>(GetLastError()));
  return bar;
}

int WritePicture(oxu::win::testing::Driver& driver, HWND bar, const char* path) {
  hostio::OutputFile png(path);
  if (!png.IsReady()) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path, png.Problem().c_str());
    return 1;
  }
  errno = 0;
  if (!driver.RenderToPng(bar, png.Path()) || !png.Commit()) {
    std::fprintf(stderr, "%s: %s: cannot write the picture%s%s\n", kProgram, path, errno ? ": " : "",
                 errno ? std::strerror(errno) : png.Problem().c_str());
    return 1;
  }
  return 0;
}

void Serve(HWND bar) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsWindow(bar) && IsDialogMessageW(bar, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int Run(int argc, char** argv) {
  const bool onDisplay = argc == 2 && std::strcmp(argv[1], "--x11") == 0;
  const bool toPicture = argc == 3 && std::strcmp(argv[1], "--png") == 0 && argv[2][0];
  if (!onDisplay && !toPicture) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  GdiplusStartup(&token, &input, nullptr);
  struct Shutdown {
    ULONG_PTR token;
    ~Shutdown() { GdiplusShutdown(token); }
  } shutdown{token};
  if (onDisplay) {
    std::string error;
    auto presenter = oxu::win::x11::X11Presenter::Open(&error);
    if (!presenter) {
      std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
      return 1;
    }
    oxu::win::UsePresenter(std::move(presenter));
    HWND bar = ShowBar();
    if (bar == nullptr) return 1;
    Serve(bar);
    return 0;
  }
  oxu::win::testing::Driver driver;
  driver.OnFailure([](const std::string& message) { std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str()); });
  HWND bar = ShowBar();
  if (bar == nullptr) return 1;
  driver.PumpUntilIdle();
  const int status = WritePicture(driver, bar, argv[2]);
  DestroyWindow(bar);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return hostio::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
