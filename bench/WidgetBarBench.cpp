// Repainting a bar of 40 tool-bar buttons (picture and label each, every fourth a split button
// and every fifth checked): the container builds its back buffer with every widget drawn into it and puts
// it on its window, headless and then on an Xvfb display; min and median per frame. No peer
// draws these widgets. Before timing, the two runs must show the same pixels.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ToolButtonBar.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/kernel/clock.h"
#include "platform/win/Win.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "support/XServer.h"

namespace {

constexpr int kButtons = 40;
constexpr int kFrames = 60;

class Bar : public bench::ToolButtonBar {
 public:
  Bar()
      : ToolButtonBar(kButtons, [](OXU::COXTBButton& button, int i) {
          if (i % 4 == 0) button.SetDropDownMode(OXU::COXTBButton::kSplit);
          if (i % 5 == 0) button.SetChecked(1);
        }) {
    ApplyColors();
    LayoutControls();
    CenterControlsHorizontally(0);
  }

  // One frame: the back buffer built and copied onto the window.
  void Repaint() {
    bool handled = true;
    InvalidateRect(GetHwnd(), nullptr, FALSE);
    OnPaint(WM_PAINT, 0, 0, handled);
  }
};

// The run on the display happens in a child process of its own (this program with --display):
// a window system that has shown windows headless does not take a display afterwards. It prints
// its min, median and a digest of the pixels it drew.
struct Run {
  bench::RunTimes times;
  size_t digest = 0;
};

Run Measure() {
  Bar bar;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  Run run;
  run.times = bench::TimeRounds(kFrames, {[&] { bar.Repaint(); }})[0];
  run.digest = bar.Digest();
  return run;
}

int OnDisplay() {
  testsupport::XServer server(2500, 200);
  std::string error;
  auto presenter = server.Running() ? oxu::win::x11::X11Presenter::Open(&error) : nullptr;
  if (!presenter) {
    std::fprintf(stderr, "bench_widget_bar: no display: %s%s\n", server.Problem().c_str(), error.c_str());
    std::_Exit(1);
  }
  oxu::win::UsePresenter(std::move(presenter));
  const Run run = Measure();
  std::printf("%.6f %.6f %zu\n", run.times.min, run.times.median, run.digest);
  std::fflush(stdout);
  // The display's reader thread ends with the process, and the server with it.
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  kernel::UseRealClock();
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  GdiplusStartup(&token, &input, nullptr);
  if (argc == 2 && std::string(argv[1]) == "--display") return OnDisplay();
  const Run headless = Measure();
  Run display;
  FILE* child = ::popen((std::string("'") + argv[0] + "' --display").c_str(), "r");
  const bool ran = child != nullptr && std::fscanf(child, "%lf %lf %zu", &display.times.min, &display.times.median,
                                                   &display.digest) == 3;
  if (child != nullptr) ::pclose(child);
  GdiplusShutdown(token);
  if (!ran) {
    std::fprintf(stderr, "bench_widget_bar: the run on the display gave no times\n");
    return 1;
  }
  if (headless.digest != display.digest) {
    std::fprintf(stderr, "bench_widget_bar: the bar drew differently on the display\n");
    return 1;
  }
  std::printf("%-34s %10s %10s\n", "repaint of 40 tool-bar buttons", "min ms", "median ms");
  std::printf("%-34s %10s %10s\n", "headless", bench::Milliseconds(headless.times.min).c_str(),
              bench::Milliseconds(headless.times.median).c_str());
  std::printf("%-34s %10s %10s\n", "Xvfb", bench::Milliseconds(display.times.min).c_str(),
              bench::Milliseconds(display.times.median).c_str());
  return 0;
}
