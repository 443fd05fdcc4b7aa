// Page Down in oxu-view on a private display, as a person presses it: a real key (xdotool,
// through XTEST) goes through the control's shortcut table to the next page and is timed to
// the first change of the drawing area's middle on the screen, xdotool's own start included.
// Page Up, interleaved with it, brings the first page back before the next press and is timed
// alike. No other program shows these pages, so there is no peer: every Page Down must end on
// the picture the first one ended on and every Page Up on the first page's, or the program
// fails. Each key reports its fastest and median run.
#include <stdlib.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PairedRuns.h"
#include "support/CommandOutput.h"
#include "support/XServer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kPresses = 15;
// The bars above and below the drawing area, which the middle strip leaves out: the page box
// of the navigation bar changes with the page too, before the page is drawn.
constexpr int kBarsMargin = 90;

class Screen {
 public:
  Screen() : c_(xcb_connect(nullptr, nullptr)) {}
  ~Screen() { xcb_disconnect(c_); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool Watch(xcb_window_t window) {
    if (xcb_connection_has_error(c_)) return false;
    window_ = window;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
    if (geometry == nullptr) return false;
    width_ = geometry->width;
    height_ = geometry->height;
    free(geometry);
    return height_ > 2 * kBarsMargin;
  }
  // 64 columns down the middle of the drawing area, as the display holds them.
  std::string Strip() const {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, static_cast<int16_t>(width_ / 2 - 32), kBarsMargin,
                          64, static_cast<uint16_t>(height_ - 2 * kBarsMargin), ~0u),
        nullptr);
    std::string pixels;
    if (image != nullptr)
      pixels.assign(reinterpret_cast<const char*>(xcb_get_image_data(image)), xcb_get_image_data_length(image));
    free(image);
    return pixels;
  }
  // The strip once two readings 50 ms apart agree; empty when it never holds still within 10 s.
  std::string Settled() const {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string previous = Strip();
    while (std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::string now = Strip();
      if (now == previous) return now;
      previous = std::move(now);
    }
    return std::string();
  }
  // Presses the key and waits for the strip to change from `before`: the milliseconds, or -1
  // when nothing changed within 5 s.
  double Press(const std::string& key, const std::string& before) const {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(("xdotool key " + key).c_str()) != 0) return -1;
    const auto limit = start + std::chrono::seconds(5);
    while (Strip() == before) {
      if (std::chrono::steady_clock::now() >= limit) return -1;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  xcb_connection_t* c_;
  xcb_window_t window_ = 0;
  int width_ = 0, height_ = 0;
};

int Measure(const std::string& index) {
  testsupport::XServer server(kWidth, kHeight);
  if (!server.Running()) {
    std::printf("Page Down: FAILED: %s\n", server.Problem().c_str());
    return 1;
  }
  testsupport::ChildProgram viewer({OXU_VIEW_PATH, index});
  const std::string found = testsupport::CommandOutput("timeout 20 xdotool search --sync --name 'Index.xdl$'");
  Screen screen;
  if (found.empty() || !screen.Watch(static_cast<xcb_window_t>(std::stoul(found)))) {
    std::printf("Page Down: FAILED: no viewer window\n");
    return 1;
  }
  // A click in the page gives the drawing window the keyboard.
  const std::string window = found.substr(0, found.find('\n'));
  if (std::system(("xdotool mousemove --window " + window + " " + std::to_string(screen.Width() / 2) + " " +
                   std::to_string(screen.Height() / 2) + " click 1 mousemove 0 0")
                      .c_str()) != 0) {
    std::printf("Page Down: FAILED: xdotool cannot click\n");
    return 1;
  }
  const std::string first = screen.Settled();
  std::string second;
  std::vector<double> downs, ups;
  for (int press = 0; press <= kPresses && !first.empty(); ++press) {
    const double down = screen.Press("Next", first);
    const std::string shown = screen.Settled();
    if (second.empty()) second = shown;
    const double up = down < 0 || shown != second ? -1 : screen.Press("Prior", second);
    if (up < 0 || screen.Settled() != first) {
      std::printf("Page Down: FAILED: press %d did not show the %s page as before\n", press + 1,
                  down < 0 || shown != second ? "second" : "first");
      return 1;
    }
    // The first pair warms the caches and is not counted.
    if (press == 0) continue;
    downs.push_back(down);
    ups.push_back(up);
  }
  if (downs.empty()) {
    std::printf("Page Down: FAILED: the first page never settled\n");
    return 1;
  }
  const bench::RunTimes d = bench::Summarise(downs), u = bench::Summarise(ups);
  std::printf("Key to the first paint in oxu-view on a %d x %d display, %d interleaved presses each.\n", kWidth,
              kHeight, kPresses);
  std::printf("%-28s %10s %10s\n", "", "min ms", "median ms");
  std::printf("%-28s %10s %10s\n", "Page Down (next page)", bench::Milliseconds(d.min).c_str(),
              bench::Milliseconds(d.median).c_str());
  std::printf("%-28s %10s %10s\n", "Page Up (first page again)", bench::Milliseconds(u.min).c_str(),
              bench::Milliseconds(u.median).c_str());
  return 0;
}

}  // namespace

int main() {
  if (!testsupport::MissingProgram("Xvfb", "xvfb").empty() || !testsupport::MissingProgram("xdotool", "xdotool").empty()) {
    std::printf("Page Down: Xvfb or xdotool missing; skipped\n");
    return 0;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "oxu-page-down-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::printf("Page Down: FAILED: no temporary folder\n");
    return 1;
  }
  const std::filesystem::path folder = pattern;
  const std::string package = (folder / "demo").string();
  int status = 1;
  if (std::system((std::string(OXU_GENERATE_PATH) + " '" + OXU_DEMO_SOURCE + "' '" + package + "' >/dev/null").c_str()) == 0)
    status = Measure(package + "/Index.xdl");
  else
    std::printf("Page Down: FAILED: the demo package cannot be made\n");
  std::filesystem::remove_all(folder);
  return status;
}
