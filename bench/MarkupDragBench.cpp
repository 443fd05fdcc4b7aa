// Dragging 200 selected markups across a page that holds 5,000: each pointer move goes through
// the markup controller to the edit tool, which moves the selection by one undo event applied
// again, and the view draws the window anew; against rsvg-convert drawing an SVG of the same
// 5,000 rectangles, the 200 where the move put them, at the same size (a whole process, its PNG
// written). Interleaved rounds, the minimum and median of each; the darkness of both pictures is
// compared, and the run fails when it differs by more than a few per cent.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MarkupGrid.h"
#include "PairedRuns.h"
#include "PeerPictures.h"
#include "displaylist/document/ZODDocument.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "render/ZODViewState.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

// The selection: the top two rows of the grid, the last made.
constexpr int kSelected = 200;
constexpr int kPairs = 7;
constexpr double kInkTolerance = 0.05;

struct Scene {
  fs::path folder = fs::temp_directory_path() / ("oxu-bench-drag-" + std::to_string(::getpid()));
  CRedlineableDisplayListApp app;
  ZODDocument document;
  ZODRedlineMarkupHost layer{nullptr};
  ZODRedlineDocument markups;
  ZODRedlineableView view;
  ZODRedlineableController controller;
  std::vector<CRedlineElement*> boxes;
  POINT press{0, 0};
  int step = 0;

  Scene() {
    fs::create_directories(folder);
    bench::AddGridPage(document);
    markups.SetOwner(&app);
    markups.SetAuthorName(u"bench");
    markups.SetPageCount(1);
    boxes = bench::AddGridSquares(markups);
    for (size_t i = boxes.size() - kSelected; i < boxes.size(); ++i) boxes[i]->Select();
    layer.AttachEditDocument(&markups);
    view.SetOwner(&app);
    view.AttachDocument(&document);
    view.AttachRedlineDocument(&layer);
    view.SetViewportIfEmpty(RECT{0, 0, bench::kGridWidth, bench::kGridHeight});
    controller.SetOwner(&app);
    controller.AttachView(&view);
    controller.AttachRedlineableView(&view);
    controller.GotoPage(0);
    view.FinishAnimation();
    controller.SetMouseTool(ZODRedlineableController::kToolEdit);
    Draw();
    // The drag starts on the last selected box and goes on for as long as the benchmark runs.
    DLRect world;
    boxes.back()->ComputeWorldBounds(world);
    const DLPoint centre = view.GetViewState().GetPageToDevice().TransformPoint(
        DLPoint((world.minX + world.maxX) / 2, (world.minY + world.maxY) / 2));
    press = POINT{static_cast<LONG>(centre.x), static_cast<LONG>(centre.y)};
    controller.OnMouseMove(press.x, press.y);
    controller.OnLButtonDown(press.x, press.y);
    Move();
  }
  ~Scene() {
    controller.OnLButtonUp(Pointer().x, Pointer().y);
    controller.DetachRedlineableView(&view);
    controller.DetachView(&view);
    view.OnRedlineDocumentClosed(&layer);
    view.DetachDocument(&document);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Down and left over the page and back, 7 pixels down a move, between 100 and 380 below the press.
  POINT Pointer() const {
    const int travel = step % 80 < 40 ? step % 40 : 40 - step % 40;
    return POINT{press.x - 3 * travel, press.y + 100 + 7 * travel};
  }
  void Move() {
    ++step;
    controller.OnMouseMove(Pointer().x, Pointer().y);
    Draw();
  }
  void Draw() {
    view.MarkMarkupsChanged();
    view.RequestRedraw();
    view.Draw(nullptr, RECT{0, 0, bench::kGridWidth, bench::kGridHeight});
  }

  // Every box where it now lies, in device pixels.
  void WriteSvg() { bench::WriteGridSvg(folder / "markups.svg", boxes, view.GetViewState().GetPageToDevice()); }
  bool RunPeer() { return bench::DrawGridSvg(folder / "markups.svg", folder / "peer.png"); }
};

void BM_DragOfTwoHundredMarkups(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) scene.Move();
  state.counters["markups"] = bench::kGridColumns * bench::kGridRows;
  state.counters["moved"] = kSelected;
}
BENCHMARK(BM_DragOfTwoHundredMarkups)->Unit(benchmark::kMillisecond);

void BM_DragBesideRsvgConvert(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) {
    scene.WriteSvg();
    const std::optional<bench::PairedTimes> times =
        bench::TimeBesidePeer(state, "/usr/bin/rsvg-convert", "rsvg-convert is not installed (librsvg2-bin)", kPairs,
                              [&] { scene.Move(); }, [&] { return scene.RunPeer(); });
    if (!times) return;
    // The peer draws again what the last move left.
    scene.WriteSvg();
    scene.RunPeer();
    CColorRasterImage peerPicture;
    const long peer = bench::ReadPeerPicture(scene.folder / "peer.png", peerPicture) ? bench::Darkness(peerPicture) : -1;
    bench::ReportAgainstPeer(state, *times, "edit tool drag", "rsvg-convert", "ink (darkness summed over the pixels)",
                             bench::Darkness(scene.view.GetBackBuffer()), peer, kInkTolerance);
  }
}
BENCHMARK(BM_DragBesideRsvgConvert)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
