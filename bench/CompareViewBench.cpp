// One repaint of the compare view in its differences mode (both pages rendered, classified
// pixel by pixel) in a 1920 x 1080 window of the demo's floor plan against its revision, and
// ImageMagick's `compare -metric AE` on the same two pages drawn by oxu-render --view at that
// size. Both answer how many pixels differ: the counts must agree, else the benchmark fails.
// Runs alternate; each side reports its fastest and median run.
#include <sys/wait.h>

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
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace {

// Both sides take their size from these two constants: the view's viewport and paint rectangle,
// and the --view argument given to oxu-render. The counts can only be compared while the sizes
// match.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPairs = 7;

// Collects the command's standard output. The exit status is dropped and a pipe that cannot be
// opened gives an empty string, so callers judge success by the text alone.
std::string Run(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  return text;
}

// The pixels of the back buffer that are neither paper nor unchanged ink.
long DifferingPixels(OXU::ZODCompareView& view) {
  // The buffer holds whatever the last Draw left, so a repaint must come before this call.
  const OXU::CColorRasterImage& picture = view.GetBackBuffer();
  long count = 0;
  for (int y = 0; y < picture.GetHeight(); ++y) {
    // Each row is found through the stride, since a row may take more bytes than width times 3.
    const uint8_t* p = picture.GetBits() + static_cast<ptrdiff_t>(y) * picture.GetStride();
    for (int x = 0; x < picture.GetWidth(); ++x, p += 3) {
      const bool paper = p[0] == 255 && p[1] == 255 && p[2] == 255;
      const bool unchanged = p[0] == 170 && p[1] == 170 && p[2] == 170;
      // The condition groups as (paper || unchanged) ? 0 : 1. A pixel of 255,255,255 or
      // 170,170,170 adds 0, while 170,170,171 adds 1.
      count += paper || unchanged ? 0 : 1;
    }
  }
  return count;
}

}  // namespace

// Returns 0 when the counts agree or the peer tool is absent, and 1 when a step fails or the
// counts differ.
int main() {
  if (Run("command -v compare").empty()) {
    std::printf("compare view: ImageMagick's compare missing; skipped\n");
    return 0;
  }
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/oxu-compare-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  std::string packages[2];
  const char* sources[2] = {OXU_DEMO_SOURCE, OXU_DEMO_REVISED_SOURCE};
  for (int i = 0; i < 2; ++i) {
    packages[i] = (folder / (i == 0 ? "demo" : "revised")).string();
    const std::string page = packages[i] + ".png";
    // The order matters: oxu-render reads the Index.xdl that the generator has just written, and
    // || skips it when generating fails.
    if (std::system((std::string(OXU_GENERATE_PATH) + " '" + sources[i] + "' '" + packages[i] + "' >/dev/null").c_str()) !=
            0 ||
        std::system((std::string(OXU_RENDER_PATH) + " '" + packages[i] + "/Index.xdl' --page 1 --view " + size +
                     " -o '" + page + "' >/dev/null").c_str()) != 0) {
      std::printf("compare view: FAILED: the demo packages or their pictures cannot be made\n");
      return 1;
    }
  }
  // compare prints its metric on standard error, so 2>&1 is needed for Run to see it; null:
  // discards the difference picture.
  const std::string peer = "compare -metric AE '" + packages[0] + ".png' '" + packages[1] + ".png' null: 2>&1";

  OXU::RenderSource primary, revised;
  std::string error;
  if (!OXU::OpenRenderSource(OXU::DLString(kernel::FromUtf8(packages[0] + "/Index.xdl").c_str()), 1, primary, error) ||
      !OXU::OpenRenderSource(OXU::DLString(kernel::FromUtf8(packages[1] + "/Index.xdl").c_str()), 1, revised, error)) {
    std::printf("compare view: FAILED: %s\n", error.c_str());
    return 1;
  }
  OXU::CDLUIDoNothingCallback host;
  OXU::CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  app.LoadDefaultTexts();
  OXU::ZODRedlineMarkupHost primaryMarkups(primary.GetDocument());
  OXU::ZODRedlineMarkupHost revisedMarkups(revised.GetDocument());
  int status = 0;
  {
    // This block destroys the controller and then the view before app.Shutdown(), while the markup
    // hosts and sources declared outside it are still alive.
    OXU::ZODCompareView view;
    OXU::ZODCompareController controller;
    view.CreateMagnifier();
    view.SetOwner(&app);
    view.AttachDocument(primary.GetDocument());
    view.AttachRedlineDocument(&primaryMarkups);
    view.SetViewportIfEmpty(RECT{0, 0, kWidth, kHeight});
    controller.SetOwner(&app);
    controller.AttachView(&view);
    controller.GotoPage(0);
    view.FinishAnimation();
    view.AttachRedlineDocument(&revisedMarkups);
    const RECT window{0, 0, kWidth, kHeight};
    // The same lambda serves the check and the timing, so the work timed is the work whose pixels
    // were counted.
    const auto repaint = [&] {
      view.Invalidate();
      view.Draw(nullptr, window);
    };
    repaint();
    const long ours = DifferingPixels(view);
    // atol reads the leading digits and gives 0 for text without any, which cannot match a nonzero
    // count from the view.
    const long theirs = std::atol(Run(peer).c_str());
    // Nothing above selects the differences mode explicitly, so it is read back here; the pixel
    // count has its meaning only in that mode.
    if (view.GetCompareMode() != OXU::ZODCompareView::kOverlayDifferences || ours != theirs) {
      std::printf("compare view: FAILED: %ld pixels differ in the compare view, %ld by compare -metric AE\n", ours,
                  theirs);
      status = 1;
    } else {
      // The peer's time includes starting a process and reading two PNG files, whereas the repaint
      // works on documents already open.
      const bench::PairedTimes t = bench::TimePairs(kPairs, repaint, [&] { Run(peer); });
      std::printf("%-16s %s\n", "window", bench::PairHeader("mode-2 repaint", "compare -metric AE").c_str());
      std::printf("%-16s %s\n", "", bench::PairUnits().c_str());
      std::printf("%-16s %s   (%ld pixels differ)\n", size.c_str(), bench::PairColumns(t).c_str(), ours);
    }
    // Teardown runs in reverse: the controller lets go of the view first, then the markup hosts
    // are closed, the last attached first.
    controller.DetachView(&view);
    view.OnRedlineDocumentClosed(&revisedMarkups);
    view.OnRedlineDocumentClosed(&primaryMarkups);
  }
  app.Shutdown();
  std::filesystem::remove_all(folder);
  return status;
}
