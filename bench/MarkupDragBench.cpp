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
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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
#include "render/ZODViewState.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr int kSelected = 200;  // the first two rows
constexpr float kCell = 10.0f;  // page units, 1/100 inch each
constexpr float kSide = 6.0f;
constexpr int kWidth = 1000;
constexpr int kHeight = 500;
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
    document.CreatePage(DLString(), DLString(), 0);
    PageRecordWriter page(*document.GetPage(0));
    page.Header(kColumns * kCell, kRows * kCell, 0.01f);
    page.End();
    markups.SetOwner(&app);
    markups.SetAuthorName(u"bench");
    markups.SetPageCount(1);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        CRedlineElement* box = markups.CreateElement(0, kRedlinePolygon);
        const float x = column * kCell + 2, y = (kRows - 1 - row) * kCell + 2;
        for (const DLPoint& corner : {DLPoint(x, y), DLPoint(x + kSide, y), DLPoint(x + kSide, y + kSide),
                                      DLPoint(x, y + kSide)})
          box->AddPoint(corner);
        box->SetColor(DLColor(0, 0, 160));
        box->SetDrawStyle(kDrawSolid);
        box->SetLineWidth(0.0f);
        if (static_cast<int>(boxes.size()) < kSelected) box->Select();
        boxes.push_back(box);
      }
    }
    layer.AttachEditDocument(&markups);
    view.SetOwner(&app);
    view.AttachDocument(&document);
    view.AttachRedlineDocument(&layer);
    view.SetViewportIfEmpty(RECT{0, 0, kWidth, kHeight});
    controller.SetOwner(&app);
    controller.AttachView(&view);
    controller.AttachRedlineableView(&view);
    controller.GotoPage(0);
    view.FinishAnimation();
    controller.SetMouseTool(ZODRedlineableController::kToolEdit);
    Draw();
    // The drag starts on the first selected box and goes on for as long as the benchmark runs.
    DLRect world;
    boxes.front()->ComputeWorldBounds(world);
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

  // Down the page and back, 7 pixels a move, between 100 and 380 pixels below the press.
  POINT Pointer() const {
    const int travel = step % 80 < 40 ? step % 40 : 40 - step % 40;
    return POINT{press.x + 3 * travel, press.y + 100 + 7 * travel};
  }
  void Move() {
    ++step;
    controller.OnMouseMove(Pointer().x, Pointer().y);
    Draw();
  }
  void Draw() {
    view.MarkMarkupsChanged();
    view.RequestRedraw();
    view.Draw(nullptr, RECT{0, 0, kWidth, kHeight});
  }

  // Every box where it now lies, in device pixels.
  void WriteSvg() {
    const DLMatrix& toDevice = view.GetViewState().GetPageToDevice();
    std::ofstream svg(folder / "markups.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (CRedlineElement* box : boxes) {
      DLRect world;
      box->ComputeWorldBounds(world);
      const DLPoint a = toDevice.TransformPoint(DLPoint(world.minX, world.minY));
      const DLPoint b = toDevice.TransformPoint(DLPoint(world.maxX, world.maxY));
      svg << "<rect x=\"" << std::min(a.x, b.x) << "\" y=\"" << std::min(a.y, b.y) << "\" width=\"" << std::abs(b.x - a.x)
          << "\" height=\"" << std::abs(b.y - a.y) << "\" fill=\"#0000a0\" stroke=\"#0000a0\" stroke-width=\"1\"/>\n";
    }
    svg << "</svg>\n";
  }

  bool RunPeer() {
    return benchsupport::RunProcess({"/usr/bin/rsvg-convert", "-w", std::to_string(kWidth), "-h",
                                     std::to_string(kHeight), "-o", (folder / "peer.png").string(),
                                     (folder / "markups.svg").string()})
        .ok;
  }
};

void BM_DragOfTwoHundredMarkups(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) scene.Move();
  state.counters["markups"] = kColumns * kRows;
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
