// One frame of the focused review: the off-screen picture of a 1920 x 1080 drawing area over the
// demo's floor plan, the band of 123 rows as the page shows, the rows around it drawn by the
// second view and tinted, with the glow and the two edge lines; then the same after a Page Down.
// On a private display of that size, oxu-view's review window: a real Page Down (xdotool,
// through XTEST) to the first change of the drawing area's middle on the screen, xdotool's own
// start included. No other program draws this picture, so there is no peer: the frame is
// checked to have its band as it is and its tint around it, and each kind reports its fastest
// and median run.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PairedRuns.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "hosts/render/RenderSource.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/kernel/utf16_path.h"
#include "render/ZODViewState.h"
#include "ui/shell/FocusBand.h"
#include "view/ZODFocusController.h"
#include "view/ZODFocusView.h"
#include "support/XServer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRounds = 9;

// The band's middle row is drawn as it is, a row far above it tinted.
bool LooksFocused(const OXU::ZODFocusView& view, const RECT& band) {
  const OXU::CColorRasterImage& picture = view.GetFocusRaster();
  const auto row = [&](int y) { return picture.GetBits() + static_cast<ptrdiff_t>(kHeight - 1 - y) * picture.GetStride(); };
  const uint8_t* inside = row((band.top + band.bottom) / 2);
  const uint8_t* outside = row(band.top / 2);
  long changed = 0;
  for (int x = 0; x < kWidth * 3; ++x) changed += inside[x] != outside[x];
  return changed > kWidth;
}

std::string Run(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  return text;
}

// A strip of 64 columns down the middle of a window, as the display holds it.
std::string Strip(xcb_connection_t* c, xcb_window_t window, int width, int height) {
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(width / 2 - 32), 0, 64,
                       static_cast<uint16_t>(height), ~0u),
      nullptr);
  std::string pixels;
  if (image != nullptr)
    pixels.assign(reinterpret_cast<const char*>(xcb_get_image_data(image)), xcb_get_image_data_length(image));
  free(image);
  return pixels;
}

// Page Down in oxu-view's review on a private display, to the first change on the screen.
int TimeOnDisplay(const std::string& index) {
  if (!testsupport::MissingProgram("Xvfb", "xvfb").empty() || !testsupport::MissingProgram("xdotool", "xdotool").empty()) {
    std::printf("Page Down on a display: Xvfb or xdotool missing; skipped\n");
    return 0;
  }
  testsupport::XServer server(kWidth, kHeight);
  if (!server.Running()) {
    std::printf("Page Down on a display: FAILED: %s\n", server.Problem().c_str());
    return 1;
  }
  testsupport::ChildProgram viewer({OXU_VIEW_PATH, index, "--focus"});
  const std::string found = Run("timeout 20 xdotool search --sync --name 'Verify Entire Document'");
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (found.empty() || xcb_connection_has_error(c)) {
    std::printf("Page Down on a display: FAILED: no review window\n");
    xcb_disconnect(c);
    return 1;
  }
  const auto window = static_cast<xcb_window_t>(std::stoul(found));
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  const int width = geometry != nullptr ? geometry->width : 0;
  const int area = geometry != nullptr ? geometry->height - 40 : 0;
  free(geometry);
  Run("xdotool mousemove --window " + found.substr(0, found.find('\n')) + " " + std::to_string(width / 2) + " " +
      std::to_string(area / 2) + " click 1");
  std::vector<double> times;
  for (int press = 0; press < 20; ++press) {
    const std::string before = Strip(c, window, width, area);
    const auto start = std::chrono::steady_clock::now();
    Run("xdotool key Next");
    const auto limit = start + std::chrono::seconds(5);
    while (Strip(c, window, width, area) == before && std::chrono::steady_clock::now() < limit) {
    }
    if (std::chrono::steady_clock::now() >= limit) break;  // the end of the document: nothing moves
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  xcb_disconnect(c);
  if (times.size() < 5) {
    std::printf("Page Down on a display: FAILED: only %zu presses changed the screen\n", times.size());
    return 1;
  }
  const bench::RunTimes t = bench::Summarise(times);
  std::printf("%-24s %10s %10s   (%zu presses, %d x %d window)\n", "Page Down on a display",
              bench::Milliseconds(t.min).c_str(), bench::Milliseconds(t.median).c_str(), times.size(), width,
              area + 40);
  return 0;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/oxu-focus-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const std::string package = (folder / "demo").string();
  if (std::system((std::string(OXU_GENERATE_PATH) + " '" + OXU_DEMO_SOURCE + "' '" + package + "' >/dev/null").c_str()) != 0) {
    std::printf("focus frame: FAILED: the demo package cannot be made\n");
    return 1;
  }
  OXU::RenderSource source;
  std::string error;
  if (!OXU::OpenRenderSource(OXU::DLString(kernel::FromUtf8(package + "/Index.xdl").c_str()), 1, source, error)) {
    std::printf("focus frame: FAILED: %s\n", error.c_str());
    return 1;
  }
  OXU::CDLUIDoNothingCallback host;
  OXU::CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  app.LoadDefaultTexts();
  OXU::ZODRedlineMarkupHost markups(source.GetDocument());
  int status = 0;
  {
    OXU::ZODFocusView view;
    OXU::ZODFocusController controller;
    view.CreateMagnifier();
    view.SetOwner(&app);
    view.AttachDocument(source.GetDocument());
    view.AttachRedlineDocument(&markups);
    view.SetHintTimes(0, 0);
    controller.SetOwner(&app);
    controller.AttachView(&view);
    controller.AttachRedlineableView(&view);
    controller.SetFocusView(&view);
    controller.SetPageScrollMode(true);
    controller.GotoPage(0);
    view.FinishAnimation();
    view.GetViewState().SetFitFlags(false, true);
    const RECT window{0, 0, kWidth, kHeight};
    const RECT band = OXU::FocusBand(window, OXU::kFocusSizeDefault);
    const auto frame = [&] {
      view.Invalidate();
      view.DrawFocused(nullptr, window, band);
    };
    frame();
    view.ScrollToTop();
    frame();
    if (!LooksFocused(view, band)) {
      std::printf("focus frame: FAILED: the frame has no band between tinted rows\n");
      status = 1;
    } else {
      // A Page Down and the frame after it; at the page's end the top again, so every run moves.
      const auto pageDown = [&] {
        if (view.GetViewState().GetScrollBottom() >= 0.995f) view.ScrollToTop();
        controller.PageDown();
        frame();
      };
      const auto times = bench::TimeRounds(kRounds, {frame, pageDown});
      std::printf("%-24s %10s %10s\n", "1920 x 1080, band 123", "min ms", "median ms");
      std::printf("%-24s %10s %10s\n", "frame", bench::Milliseconds(times[0].min).c_str(),
                  bench::Milliseconds(times[0].median).c_str());
      std::printf("%-24s %10s %10s\n", "Page Down and frame", bench::Milliseconds(times[1].min).c_str(),
                  bench::Milliseconds(times[1].median).c_str());
    }
    controller.ClearFocusView();
    controller.DetachRedlineableView(&view);
    controller.DetachView(&view);
    view.OnRedlineDocumentClosed(&markups);
    view.DetachDocument(source.GetDocument());
  }
  app.Shutdown();
  if (status == 0) status = TimeOnDisplay(package + "/Index.xdl");
  std::filesystem::remove_all(folder);
  return status;
}
