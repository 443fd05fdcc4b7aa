// Repainting a bar of 40 tool-bar buttons (picture and label each, every fourth hot and every
// fifth checked): the container builds its back buffer with every widget drawn into it and puts
// it on its window, headless and then on an Xvfb display; min and median per frame. No peer
// draws these widgets. Before timing, the two runs must show the same pixels.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/kernel/clock.h"
#include "platform/win/Win.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "support/XServer.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/COXTBButton.h"

namespace {

constexpr int kButtons = 40;
constexpr int kFrames = 60;
constexpr int32_t kPageLight = 2855, kPageDark = 2856;

class Bar : public OXU::COX2DControlContainer {
 public:
  Bar()
      : COX2DControlContainer(nullptr, nullptr),
        window_(CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 2400, 30, nullptr, nullptr, nullptr,
                                nullptr)) {
    for (int i = 0; i < kButtons; ++i) {
      HWND item = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window_, nullptr, nullptr,
                                  nullptr);
      auto button = std::make_unique<OXU::COXTBButton>(this, item, 100 + i, 100 + i);
      button->SetImages(kPageLight, kPageDark, u"png");
      const std::string label = "Tool " + std::to_string(i);
      button->SetLabel(std::u16string(label.begin(), label.end()).c_str());
      if (i % 4 == 0) SendMessageW(item, WM_MOUSEMOVE, 0, 0);
      if (i % 5 == 0) button->SetChecked(1);
      AdoptControl(std::move(button));
    }
    ApplyColors();
    LayoutControls();
    CenterControlsHorizontally(0);
  }
  ~Bar() override {
    DestroyControls();
    DestroyWindow(window_);
  }
  HWND GetHwnd() const override { return window_; }

  // One frame: the back buffer built and copied onto the window.
  void Repaint() {
    bool handled = true;
    InvalidateRect(window_, nullptr, FALSE);
    OnPaint(WM_PAINT, 0, 0, handled);
  }
  COLORREF Pixel(int x, int y) const { return GetPixel(GetBackBufferDC(), x, y); }

 private:
  HWND window_;
};

}  // namespace

int main() {
  kernel::UseRealClock();
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  GdiplusStartup(&token, &input, nullptr);
  bench::RunTimes headless, display;
  std::vector<COLORREF> headlessPixels, displayPixels;
  auto sample = [](Bar& bar, std::vector<COLORREF>& pixels) {
    for (int x = 0; x < 2400; x += 7) pixels.push_back(bar.Pixel(x, 15));
  };
  {
    Bar bar;
    headless = bench::TimeRounds(kFrames, {[&] { bar.Repaint(); }})[0];
    sample(bar, headlessPixels);
  }
  testsupport::XServer server(2500, 200);
  std::string error;
  auto presenter = server.Running() ? oxu::win::x11::X11Presenter::Open(&error) : nullptr;
  if (!presenter) {
    std::fprintf(stderr, "bench_widget_bar: no display: %s%s\n", server.Problem().c_str(), error.c_str());
    GdiplusShutdown(token);
    return 1;
  }
  oxu::win::UsePresenter(std::move(presenter));
  {
    Bar bar;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    display = bench::TimeRounds(kFrames, {[&] { bar.Repaint(); }})[0];
    sample(bar, displayPixels);
  }
  GdiplusShutdown(token);
  if (headlessPixels != displayPixels) {
    std::fprintf(stderr, "bench_widget_bar: the bar drew differently on the display\n");
    return 1;
  }
  std::printf("%-34s %10s %10s\n", "repaint of 40 tool-bar buttons", "min ms", "median ms");
  std::printf("%-34s %10s %10s\n", "headless", bench::Milliseconds(headless.min).c_str(),
              bench::Milliseconds(headless.median).c_str());
  std::printf("%-34s %10s %10s\n", "Xvfb", bench::Milliseconds(display.min).c_str(),
              bench::Milliseconds(display.median).c_str());
  return 0;
}
