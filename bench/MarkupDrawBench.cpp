// Drawing a page's markups: a markup file of 5,000 filled rectangles, generated and read back,
// drawn through the markup view over an empty page, against rsvg-convert drawing an SVG of the
// same rectangles at the same size (a whole process, its PNG written). Interleaved rounds; the
// ink of both pictures is compared, and the run fails when it differs by more than a few per
// cent.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "MarkupGrid.h"
#include "PairedRuns.h"
#include "PeerPictures.h"
#include "ProcessRun.h"
#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODDocument.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "raster/ColorRasterImage.h"
#include "render/ZODViewState.h"
#include "view/ZODRedlineableView.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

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
    bench::AddGridPage(document);
    WriteMarkupFile();
    markups.SetOwner(&app);
    DLString name((folder / "markups.xml").u16string().c_str());
    if (!markups.Open(name, 0)) std::fprintf(stderr, "the markup file was not read\n");
    markups.SetPageCount(1);
    layer.AttachEditDocument(&markups);
    view.SetOwner(&app);
    view.AttachDocument(&document);
    view.AttachRedlineDocument(&layer);
    view.SetViewportIfEmpty(RECT{0, 0, bench::kGridWidth, bench::kGridHeight});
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
    bench::AddGridSquares(maker);
    maker.Save(DLString((folder / "markups.xml").u16string().c_str()), false, nullptr);
  }

  // The same rectangles in device pixels, where the view puts them.
  void WriteSvg() {
    std::vector<CRedlineElement*> squares;
    markups.VisitElementGuids(nullptr, [&](const GUID& guid) { squares.push_back(markups.FindElementByGuid(guid)); });
    bench::WriteGridSvg(folder / "markups.svg", squares, view.GetViewState().GetPageToDevice());
  }

  void Draw() {
    view.MarkMarkupsChanged();
    view.RequestRedraw();
    view.Draw(nullptr, RECT{0, 0, bench::kGridWidth, bench::kGridHeight});
  }

  bool RunPeer() { return bench::DrawGridSvg(folder / "markups.svg", folder / "peer.png"); }
};

void BM_MarkupsThroughTheView(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) scene.Draw();
  state.counters["markups"] = bench::kGridColumns * bench::kGridRows;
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
