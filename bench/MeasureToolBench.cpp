// A pointer move with a measuring polyline of 2,000 vertices: the controller hands the move to
// the polyline tool (a polygon tool that leaves its shape open), whose rubber point follows and
// whose path length is computed again, and the view draws the page with the shape over it;
// against rsvg-convert drawing an SVG of the same polyline and vertex marks at the same size (a
// whole process, its PNG written). Interleaved rounds; the pixels the shape inks on the page are
// counted in both pictures, and the run fails when the counts differ by more than a few per cent.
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
#include "markup/model/CRedlineableDisplayListApp.h"
#include "raster/ColorRasterImage.h"
#include "render/ZODViewState.h"
#include "view/ZODController.h"
#include "view/ZODMeasureTools.h"
#include "view/ZODView.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

// The vertices snake over a grid of 50 columns and 40 rows, 20 pixels apart.
constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr int kSpacing = 20;
constexpr int kWidth = kColumns * kSpacing;
constexpr int kHeight = kRows * kSpacing;
constexpr int kPairs = 7;
constexpr double kInkTolerance = 0.05;

std::vector<POINT> SnakeVertices() {
  std::vector<POINT> vertices;
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < kColumns; ++i) {
      const int column = row % 2 == 0 ? i : kColumns - 1 - i;
      vertices.push_back(POINT{column * kSpacing + kSpacing / 2, row * kSpacing + kSpacing / 2});
    }
  return vertices;
}

// The pixels that are not white paper: an edge drawn smooth or aliased, light or dark, counts
// once wherever it touches.
long Ink(const CRasterImage& image) {
  constexpr int kPaper = 250;
  long ink = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    const uint8_t* row = image.GetBits() + static_cast<size_t>(y) * image.GetStride();
    for (int x = 0; x < image.GetWidth(); ++x) {
      const uint8_t* pixel = row + static_cast<size_t>(x) * image.GetBytesPerPixel();
      ink += pixel[0] < kPaper || pixel[1] < kPaper || pixel[2] < kPaper;
    }
  }
  return ink;
}

struct Scene {
  fs::path folder = fs::temp_directory_path() / ("oxu-bench-measure-" + std::to_string(::getpid()));
  CRedlineableDisplayListApp app;
  ZODDocument document;
  ZODView view;
  ZODController controller;
  std::vector<POINT> vertices = SnakeVertices();
  bool atEnd = false;
  long pageInk = 0;

  Scene() {
    fs::create_directories(folder);
    // A blank page of the viewport's shape, at a thousandth of an inch a unit so that the view
    // shows it far above its own size and the tool opens no auto-magnifier.
    document.CreatePage(DLString(), DLString(), 0);
    PageRecordWriter page(*document.GetPage(0));
    page.Header(kWidth, kHeight, 0.001f);
    page.End();
    view.SetOwner(&app);
    view.AttachDocument(&document);
    view.SetViewportIfEmpty(RECT{0, 0, kWidth, kHeight});
    controller.SetOwner(&app);
    controller.AttachView(&view);
    controller.GotoPage(0);
    view.FinishAnimation();
    Draw();
    pageInk = Ink(view.GetBackBuffer());
    controller.SetMouseTool(ZODController::kToolMeasurePolyline);
    for (const POINT& p : vertices) {
      controller.OnMouseMove(p.x, p.y);
      controller.OnLButtonDown(p.x, p.y);
      controller.OnLButtonUp(p.x, p.y);
    }
    Move();
    WriteSvg();
  }
  ~Scene() {
    controller.DetachView(&view);
    view.DetachDocument(&document);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // The rubber point goes to the last vertex or back to the first.
  POINT RubberPoint() const { return atEnd ? vertices.back() : vertices.front(); }
  void Move() {
    atEnd = !atEnd;
    const POINT p = RubberPoint();
    controller.OnMouseMove(p.x, p.y);
    Draw();
  }
  void Draw() {
    view.RequestRedraw();
    view.Draw(nullptr, RECT{0, 0, kWidth, kHeight});
  }

  // The polyline in the tool's blue, smooth at the points' device places as the overlay draws
  // it, and at each point the renderer's mark pixel by pixel: two diagonals in five greys,
  // darkening towards the centre, each a line without its last pixel.
  void WriteSvg() {
    const auto& tool = static_cast<ZODMeasureBaseTool&>(*controller.GetCurrentTool());
    const CPointList& points = tool.GetPoints();
    const DLMatrix& toDevice = view.GetViewState().GetPageToDevice();
    std::ofstream svg(folder / "polyline.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<polyline fill=\"none\" stroke=\"#0000ff\" "
           "stroke-width=\"1\" stroke-linejoin=\"round\" stroke-linecap=\"round\" points=\"";
    std::vector<DLPoint> device;
    for (int i = 0; i < points.GetCount(); ++i) device.push_back(toDevice.TransformPoint(points[i]));
    for (const DLPoint& d : device) svg << d.x << "," << d.y << " ";
    svg << "\"/>\n";
    constexpr int kGreys[5] = {204, 192, 170, 128, 0};
    for (int k = 0; k < 5; ++k) {
      char colour[8];
      std::snprintf(colour, sizeof colour, "#%02x%02x%02x", kGreys[k], kGreys[k], kGreys[k]);
      svg << "<path shape-rendering=\"crispEdges\" fill=\"" << colour << "\" d=\"";
      for (const DLPoint& d : device) {
        const int cx = static_cast<int>(d.x), cy = static_cast<int>(d.y);
        for (int i = 0; i < 15 - 2 * k; ++i) {
          svg << "M" << cx - 7 + k + i << " " << cy - 7 + k + i << "h1v1h-1z";
          svg << "M" << cx + 7 - k - i << " " << cy - 7 + k + i << "h1v1h-1z";
        }
      }
      svg << "\"/>\n";
    }
    svg << "</svg>\n";
  }

  bool RunPeer() {
    return benchsupport::RunProcess({"/usr/bin/rsvg-convert", "-w", std::to_string(kWidth), "-h",
                                     std::to_string(kHeight), "-o", (folder / "peer.png").string(),
                                     (folder / "polyline.svg").string()})
        .ok;
  }
};

void BM_PolylineMoveThroughTheView(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) scene.Move();
  state.counters["vertices"] = static_cast<double>(scene.vertices.size());
}
BENCHMARK(BM_PolylineMoveThroughTheView)->Unit(benchmark::kMillisecond);

void BM_PolylineMoveBesideRsvgConvert(benchmark::State& state) {
  static Scene scene;
  for (auto _ : state) {
    const std::optional<bench::PairedTimes> times = bench::TimeBesidePeer(
        state, "/usr/bin/rsvg-convert", "rsvg-convert is not installed (librsvg2-bin)", kPairs, [&] { scene.Move(); },
        [&] { return scene.RunPeer(); });
    if (!times) return;
    // The peer draws again what the last move left: the rubber point at its end.
    scene.WriteSvg();
    scene.RunPeer();
    CColorRasterImage peerPicture;
    const long peer = bench::ReadPeerPicture(scene.folder / "peer.png", peerPicture) ? Ink(peerPicture) : -1;
    bench::ReportAgainstPeer(state, *times, "polyline tool", "rsvg-convert", "pixels the shape inks",
                             Ink(scene.view.GetBackBuffer()) - scene.pageInk, peer, kInkTolerance);
  }
}
BENCHMARK(BM_PolylineMoveBesideRsvgConvert)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
