// Drawing a page's markups: a markup file of 5,000 filled rectangles, generated and read back,
// drawn through the markup view over an empty page, against rsvg-convert drawing an SVG of the
// same rectangles at the same size (a whole process, its PNG written). Interleaved rounds; the
// ink of both pictures is compared, and the run fails when it differs by more than a few per
// cent. A markup's hairline outline is one pixel wide on the screen: the SVG strokes its
// rectangles so.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "PairedRuns.h"
#include "PeerPictures.h"
#include "ProcessRun.h"
#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODDocument.h"
#include "generator/CRedlineableDisplayListApp.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "raster/ColorRasterImage.h"
#include "render/ZODViewState.h"
#include "view/ZODRedlineableView.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr float kCell = 10.0f;  // page units, 1/100 inch each
constexpr float kSide = 6.0f;
constexpr int kWidth = 1000;
constexpr int kHeight = 500;
constexpr int kPairs = 7;
// How far apart the two pictures' ink may lie, as a share of the ink.
constexpr double kInkTolerance = 0.05;

struct Scene {
  fs::path folder = fs::temp_directory_path() / ("oxu-bench-markups-" + std::to_string(::getpid()));
  CRedlineableDisplayListApp app;
  ZODDocument document;
  ZODRedlineMarkupHost layer{nullptr};
  ZODRedlineDocument markups;
  ZODRedlineableView view;

  Scene() {
    fs::create_directories(folder);
    document.CreatePage(DLString(), DLString(), 0);
    PageRecordWriter page(*document.GetPage(0));
    page.Header(kColumns * kCell, kRows * kCell, 0.01f);
    page.End();
    WriteMarkupFile();
    markups.SetOwner(&app);
    DLString name((folder / "markups.xml").u16string().c_str());
    if (!markups.Open(name, 0)) std::fprintf(stderr, "the markup file was not read\n");
    markups.SetPageCount(1);
    layer.AttachEditDocument(&markups);
    view.SetOwner(&app);
    view.AttachDocument(&document);
    view.AttachRedlineDocument(&layer);
    view.SetViewportIfEmpty(RECT{0, 0, kWidth, kHeight});
    view.GoToPage(0, false);
    view.FinishAnimation();
    Draw();
    WriteSvg();
  }
  ~Scene() {
    view.OnRedlineDocumentClosed(&layer);
    view.DetachDocument(&document);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // The markups are made and saved by a markup document of their own, as a user's file is.
  void WriteMarkupFile() {
    ZODRedlineDocument maker;
    maker.SetOwner(&app);
    maker.SetAuthorName(u"bench");
    maker.SetPageCount(1);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        CRedlineElement* box = maker.CreateElement(0, kRedlinePolygon);
        const float x = column * kCell + 2, y = row * kCell + 2;
        for (const DLPoint& corner : {DLPoint(x, y), DLPoint(x + kSide, y), DLPoint(x + kSide, y + kSide),
                                      DLPoint(x, y + kSide)})
          box->AddPoint(corner);
        box->SetColor(DLColor(0, 0, 160));
        box->SetDrawStyle(kDrawSolid);
        box->SetLineWidth(0.0f);
      }
    }
    maker.Save(DLString((folder / "markups.xml").u16string().c_str()), false, nullptr);
  }

  // The same rectangles in device pixels, where the view puts them.
  void WriteSvg() {
    const DLMatrix& toDevice = view.GetViewState().GetPageToDevice();
    std::ofstream svg(folder / "markups.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const float x = column * kCell + 2, y = row * kCell + 2;
        const DLPoint a = toDevice.TransformPoint(DLPoint(x, y));
        const DLPoint b = toDevice.TransformPoint(DLPoint(x + kSide, y + kSide));
        svg << "<rect x=\"" << std::min(a.x, b.x) << "\" y=\"" << std::min(a.y, b.y) << "\" width=\""
            << std::abs(b.x - a.x) << "\" height=\"" << std::abs(b.y - a.y) << "\" fill=\"#0000a0\" stroke=\"#0000a0\" stroke-width=\"1\"/>\n";
      }
    }
    svg << "</svg>\n";
  }

  void Draw() {
    view.MarkMarkupsChanged();
    view.RequestRedraw();
    view.Draw(nullptr, RECT{0, 0, kWidth, kHeight});
  }

  bool RunPeer() {
    return benchsupport::RunProcess({"/usr/bin/rsvg-convert", "-w", std::to_string(kWidth), "-h",
                                     std::to_string(kHeight), "-o", (folder / "peer.png").string(),
                                     (folder / "markups.svg").string()})
        .ok;
  }
};

void BM_MarkupsThroughTheView(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) scene.Draw();
  state.counters["markups"] = kColumns * kRows;
}
BENCHMARK(BM_MarkupsThroughTheView)->Unit(benchmark::kMillisecond);

void BM_MarkupsBesideRsvgConvert(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) {
    const std::optional<bench::PairedTimes> times =
        bench::TimeBesidePeer(state, "/usr/bin/rsvg-convert", "rsvg-convert is not installed (librsvg2-bin)", kPairs,
                              [&] { scene.Draw(); }, [&] { return scene.RunPeer(); });
    if (!times) return;
    CColorRasterImage peerPicture;
    const long peer = bench::ReadPeerPicture(scene.folder / "peer.png", peerPicture) ? bench::Darkness(peerPicture) : -1;
    bench::ReportAgainstPeer(state, *times, "markup view", "rsvg-convert", "ink (darkness summed over the pixels)",
                             bench::Darkness(scene.view.GetBackBuffer()), peer, kInkTolerance);
  }
}
BENCHMARK(BM_MarkupsBesideRsvgConvert)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
