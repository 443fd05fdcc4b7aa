// Presenting under Xvfb: a 1600 by 1200 back buffer put on its window by the X11 presenter,
// beside cairo's xcb surface painting the same picture on a window of its own in the same run
// (interleaved; min and median), and the latency from a click to the repainted pixels on the
// display.
#include <cairo-xcb.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "PairedRuns.h"
#include "platform/gdi/Bitmap.h"
#include "platform/kernel/clock.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "support/XServer.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kPairs = 30;
constexpr int kClicks = 30;

// Waits until the display has carried out every request of the connection.
void Sync(xcb_connection_t* c) { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

xcb_visualtype_t* RootVisual(const xcb_screen_t* screen) {
  for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth)) {
    for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual)) {
      if (visual.data->visual_id == screen->root_visual) return visual.data;
    }
  }
  return nullptr;
}

// The colour of one screen pixel, read back from the display.
uint32_t PixelAt(xcb_connection_t* c, xcb_window_t root, int x, int y) {
  xcb_get_image_reply_t* image =
      xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(x),
                                           static_cast<int16_t>(y), 1, 1, ~0u), nullptr);
  uint32_t pixel = 0;
  if (image && xcb_get_image_data_length(image) >= 4) std::memcpy(&pixel, xcb_get_image_data(image), 4);
  free(image);
  return pixel & 0xFFFFFF;
}

std::atomic<COLORREF> clickColour{RGB(0, 0, 0)};

LRESULT PictureProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_LBUTTONDOWN) {
    clickColour = clickColour.load() == RGB(255, 0, 0) ? RGB(0, 0, 255) : RGB(255, 0, 0);
    RECT patch{0, 0, 64, 64};
    InvalidateRect(h, &patch, FALSE);
    return 0;
  }
  if (m == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(h, &paint);
    HBRUSH brush = CreateSolidBrush(clickColour.load());
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(h, &paint);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

// A picture with detail everywhere, so that neither side can skip work.
void PaintPattern(oxu::gdi::Bitmap& buffer) {
  for (int y = 0; y < buffer.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(buffer.Row(y));
    for (int x = 0; x < buffer.Width(); ++x) row[x] = static_cast<uint32_t>((x * 7) ^ (y * 13)) * 0x010101u;
  }
}

}  // namespace

int main() {
  // Room for both windows side by side: a covered window would cost the display nothing to draw.
  testsupport::XServer server(2 * kWidth + 16, kHeight + 16);
  if (!server.Running()) {
    std::fprintf(stderr, "bench_x11_present: %s\n", server.Problem().c_str());
    return 1;
  }
  std::string error;
  auto made = oxu::win::x11::X11Presenter::Open(&error);
  if (!made) {
    std::fprintf(stderr, "bench_x11_present: %s\n", error.c_str());
    return 1;
  }
  oxu::win::x11::X11Presenter* presenter = made.get();
  oxu::win::UsePresenter(std::move(made));
  kernel::UseRealClock();

  WNDCLASSEXW cls{sizeof cls, 0, PictureProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, u"OxuBench", nullptr};
  RegisterClassExW(&cls);
  HWND ours = CreateWindowExW(0, u"OxuBench", u"ours", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, kWidth, kHeight,
                              nullptr, nullptr, nullptr, nullptr);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  std::shared_ptr<oxu::gdi::Bitmap> buffer;
  {
    auto hold = oxu::win::LockTree();
    buffer = oxu::win::Lookup(ours)->buffer;
  }
  PaintPattern(*buffer);

  // The peer: cairo on its own connection and window, painting the same pixels.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t peerWindow = xcb_generate_id(c);
  const uint32_t noBackground[] = {XCB_BACK_PIXMAP_NONE, 1};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, peerWindow, screen->root, kWidth + 8, 0, kWidth, kHeight, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT,
                    noBackground);
  xcb_map_window(c, peerWindow);
  Sync(c);
  cairo_surface_t* target = cairo_xcb_surface_create(c, peerWindow, RootVisual(screen), kWidth, kHeight);
  cairo_surface_t* picture = cairo_image_surface_create_for_data(buffer->Row(0), CAIRO_FORMAT_RGB24, kWidth, kHeight,
                                                                 buffer->Stride());
  cairo_t* cr = cairo_create(target);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);

  const RECT all{0, 0, kWidth, kHeight};
  // Both sides show the same picture, pixel for pixel, before they are timed.
  presenter->Present(ours, all);
  presenter->Finish();
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  cairo_surface_flush(target);
  Sync(c);
  for (int y : {0, 599, kHeight - 1}) {
    for (int x : {0, 801, kWidth - 1}) {
      const uint32_t want = reinterpret_cast<const uint32_t*>(buffer->Row(y))[x] & 0xFFFFFF;
      if (PixelAt(c, screen->root, x, y) != want || PixelAt(c, screen->root, kWidth + 8 + x, y) != want) {
        std::fprintf(stderr, "bench_x11_present: the two windows do not show the same picture at %d,%d\n", x, y);
        return 1;
      }
    }
  }
  const bench::PairedTimes present = bench::TimePairs(
      kPairs,
      [&] {
        presenter->Present(ours, all);
        presenter->Finish();
      },
      [&] {
        cairo_surface_mark_dirty(picture);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_surface_flush(target);
        Sync(c);
      });
  std::printf("present %dx%d        %s\n", kWidth, kHeight, bench::PairHeader("X11 pres.", "cairo xcb").c_str());
  std::printf("                         %s\n", bench::PairUnits().c_str());
  std::printf("whole buffer             %s\n", bench::PairColumns(present).c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(picture);
  cairo_surface_destroy(target);
  xcb_destroy_window(c, peerWindow);
  Sync(c);

  // A click from another client to the repainted pixels on the display, while this thread
  // runs the window's message loop as a program does.
  SetWindowPos(ours, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const xcb_window_t window = presenter->WindowOf(ours);
  std::vector<double> latencies;
  std::atomic<bool> measuring{true};
  const DWORD uiThread = GetCurrentThreadId();
  std::thread clicker([&] {
    for (int i = 0; i < kClicks; ++i) {
      const uint32_t before = PixelAt(c, screen->root, 10, 10);
      xcb_button_press_event_t press{};
      press.response_type = XCB_BUTTON_PRESS;
      press.detail = 1;
      press.root = screen->root;
      press.event = window;
      press.root_x = press.event_x = 10;
      press.root_y = press.event_y = 10;
      press.same_screen = 1;
      xcb_button_release_event_t release = press;
      release.response_type = XCB_BUTTON_RELEASE;
      const auto start = std::chrono::steady_clock::now();
      xcb_send_event(c, 0, window, XCB_EVENT_MASK_BUTTON_PRESS, reinterpret_cast<const char*>(&press));
      xcb_send_event(c, 0, window, XCB_EVENT_MASK_BUTTON_RELEASE, reinterpret_cast<const char*>(&release));
      xcb_flush(c);
      while (PixelAt(c, screen->root, 10, 10) == before) {
      }
      latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    measuring = false;
    PostThreadMessageW(uiThread, WM_NULL, 0, 0);
  });
  while (measuring) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      WaitMessage();
    }
  }
  clicker.join();
  const bench::RunTimes latency = bench::Summarise(latencies);
  std::printf("click to repainted pixels on the display: min %s ms, median %s ms (%d clicks)\n",
              bench::Milliseconds(latency.min).c_str(), bench::Milliseconds(latency.median).c_str(), kClicks);
  DestroyWindow(ours);
  xcb_disconnect(c);
  return 0;
}
