// One frame of the focused review: the off-screen picture of a 1920 x 1080 drawing area over the
// demo's floor plan, the band of 123 rows as the page shows, the rows around it drawn by the
// second view and tinted, with the glow and the two edge lines; then the same after a Page Down.
// No other program draws this picture, so there is no peer: the frame is checked to have its
// band as it is and its tint around it, and each kind reports its fastest and median run.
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
  std::filesystem::remove_all(folder);
  return status;
}
