// The thumbnail grid of a 1000-page package as the thumbnail panel fills it, one render a call:
// the time until every thumbnail of the visible grid (three columns of 100-pixel thumbnails in a
// 440 x 800 area) is drawn, and then the time to scroll to the end and fill the grid there; the
// peak of the pictures' memory and of the process. No peer draws this format's thumbnails. Runs
// are repeated; each step reports its fastest and its median run.
#include <sys/resource.h>

#include <cstdio>

#include "PairedRuns.h"
#include "ThousandPagePackage.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "raster/RasterImageDC.h"
#include "view/CThumbnailManager.h"
#include "view/ZODCompareView.h"

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 800;
constexpr int kRuns = 7;

// Renders and draws until the drawing finds nothing left to render; the renders it took.
int FillVisibleGrid(OXU::CThumbnailManager& grid, OXU::CColorRasterImageDC& area) {
  int renders = 0;
  while (grid.Draw(area.GetMemoryDC(), kWidth, kHeight)) {
    grid.RenderNextVisible(kWidth, kHeight);
    ++renders;
  }
  return renders;
}

}  // namespace

int main() {
  const OXU::DLString& path = benchsupport::ThousandPagePackage();
  if (path.GetLength() == 0) {
    std::printf("thumbnail grid: FAILED: the package cannot be written\n");
    return 1;
  }
  OXU::CDLUIDoNothingCallback host;
  OXU::CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  OXU::CColorRasterImageDC area;
  area.Create(kWidth, kHeight);
  std::vector<double> fill, scroll;
  size_t peakPictures = 0;
  int status = 0;
  for (int run = 0; run <= kRuns; ++run) {
    OXU::ZODElaborateDocument document;
    document.OpenSourceFile(path, u"");
    OXU::ZODRedlineMarkupHost markups(&document);
    OXU::ZODCompareView view;
    view.SetOwner(&app);
    view.AttachDocument(&document);
    view.AttachRedlineDocument(&markups);
    OXU::CThumbnailManager& grid = view.GetActiveThumbnailManager();
    int filled = 0;
    const double toFull = bench::TimeOnce([&] { filled = FillVisibleGrid(grid, area); });
    const double toEnd = bench::TimeOnce([&] {
      grid.SetScrollPosition(grid.GetContentHeight());
      filled += FillVisibleGrid(grid, area);
    });
    peakPictures = std::max(peakPictures, grid.GetUsedBytes());
    // Seven rows of three meet the view at the top; fewer at the end, whose last row holds one.
    if (grid.GetCount() != benchsupport::kPackagePages || filled < 21 + 1) {
      std::printf("thumbnail grid: FAILED: %d pages, %d thumbnails rendered\n", grid.GetCount(), filled);
      status = 1;
      break;
    }
    // The first run warms the caches and is not counted.
    if (run > 0) {
      fill.push_back(toFull);
      scroll.push_back(toEnd);
    }
    view.OnRedlineDocumentClosed(&markups);
    view.DetachDocument(&document);
  }
  benchsupport::RemoveThousandPagePackage();
  if (status != 0) return status;
  const bench::RunTimes full = bench::Summarise(fill), end = bench::Summarise(scroll);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("thumbnail grid of %d pages, %dx%d           min ms  median ms\n", benchsupport::kPackagePages, kWidth,
              kHeight);
  std::printf("  to a full grid                  %10s %10s\n", bench::Milliseconds(full.min).c_str(),
              bench::Milliseconds(full.median).c_str());
  std::printf("  scrolled to the end and full    %10s %10s\n", bench::Milliseconds(end.min).c_str(),
              bench::Milliseconds(end.median).c_str());
  std::printf("  peak pictures %zu KiB, peak process %ld KiB\n", peakPictures / 1024, usage.ru_maxrss);
  return 0;
}
