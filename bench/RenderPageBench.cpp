// Rendering pages: the dense page in process with the screen renderer and the anti-aliased
// renderer at 100% and 400%; then whole processes beside the peer tools on the same picture,
// written as a page file for oxu-render and, for mutool draw and pdftoppm, as a PDF for each
// resolution with hairlines and glyphs where the page puts them: the empty and the dense page,
// at 96 and 384 dots per inch, aliased against aliased and anti-aliased against anti-aliased, as
// interleaved rounds of the three. Each picture is compared with the peers' pictures, scaled down
// four times: the root mean square difference of ours from each peer beside that of the peers
// from each other; the run fails when ours is further from either peer than they are apart.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "RenderBenchPages.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "hosts/render/PageRendering.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// 96 dots per inch is the view at 100%.
constexpr int kScreenDpi = 96;
constexpr int kPairs = 7;
constexpr int kDownscale = 4;

OXU::ZODPage& DensePage() {
  static OXU::ZODPage* page = [] {
    auto* built = new OXU::ZODPage;
    OXU::BuildBenchPage(*built, OXU::BenchPage::Dense);
    return built;
  }();
  return *page;
}

// Arguments: zoom in percent, and 1 for the anti-aliased renderer.
void BM_RenderDensePage(benchmark::State& state) {
  OXU::PageRenderSize size;
  size.dpi = static_cast<int>(state.range(0)) * kScreenDpi / 100;
  const bool smooth = state.range(1) != 0;
  OXU::CColorRasterImageDC target;
  for (auto _ : state) {
    if (!OXU::RenderPageToRaster(DensePage(), size, target, nullptr, nullptr, smooth))
      state.SkipWithError("rendering failed");
  }
  state.counters["lines"] = OXU::kDenseLineCount;
  state.counters["texts"] = OXU::kDenseTextCount;
  state.SetLabel(std::to_string(target.GetWidth()) + "x" + std::to_string(target.GetHeight()));
}
BENCHMARK(BM_RenderDensePage)
    ->ArgNames({"zoom", "smooth"})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({100, 1})
    ->Args({400, 1})
    ->Unit(benchmark::kMillisecond);

// ---- whole processes beside the peers ------------------------------------------------------

bool HaveTool(const char* name) {
  const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Runs the program to its end, its output thrown away; false when it failed.
bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An RGB picture scaled down by averaging squares of kDownscale pixels; empty when unreadable.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<double> rgb;
};

Picture ReadScaledDown(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  Picture picture{static_cast<int>(image.width) / kDownscale, static_cast<int>(image.height) / kDownscale, {}};
  picture.rgb.assign(static_cast<size_t>(picture.width) * picture.height * 3, 0.0);
  for (int y = 0; y < picture.height * kDownscale; ++y) {
    for (int x = 0; x < picture.width * kDownscale; ++x) {
      for (int c = 0; c < 3; ++c) {
        picture.rgb[(static_cast<size_t>(y / kDownscale) * picture.width + x / kDownscale) * 3 + c] +=
            pixels[(static_cast<size_t>(y) * image.width + x) * 3 + c] / double(kDownscale * kDownscale);
      }
    }
  }
  return picture;
}

// Root mean square difference of the channels, 0 to 255; negative when the sizes differ.
double Rmse(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return -1.0;
  double sum = 0.0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += (a.rgb[i] - b.rgb[i]) * (a.rgb[i] - b.rgb[i]);
  return std::sqrt(sum / a.rgb.size());
}

// The three pictures' distances: ours from each peer, and the peers' from each other. Ours is
// near enough when it is no further from either peer than the peers are from each other.
struct Distances {
  double toMupdf = -1, toPoppler = -1, peers = -1;
  bool NearEnough() const {
    return toMupdf >= 0 && toPoppler >= 0 && peers >= 0 && toMupdf <= peers && toPoppler <= peers;
  }
};

Distances Measure(const std::string& ours, const std::string& mupdf, const std::string& poppler) {
  const Picture o = ReadScaledDown(ours);
  const Picture m = ReadScaledDown(mupdf);
  const Picture p = ReadScaledDown(poppler);
  return {Rmse(o, m), Rmse(o, p), Rmse(m, p)};
}

std::string TimeCells(const bench::RunTimes& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%9s %9s", bench::Milliseconds(t.min).c_str(), bench::Milliseconds(t.median).c_str());
  return text;
}

std::string RatioCells(const bench::RunTimes& ours, const bench::RunTimes& peer) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f %6.2f", ours.min / peer.min, ours.median / peer.median);
  return text;
}

// Answers false when a run failed or our picture is further from a peer's than the peers' are
// from each other.
bool ComparePeers() {
  if (!HaveTool("mutool") || !HaveTool("pdftoppm")) {
    std::printf("peer comparison: FAILED: mutool (mupdf-tools) and pdftoppm (poppler-utils) are needed\n");
    return false;
  }
  const fs::path folder = fs::temp_directory_path() / ("oxu_render_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string oxuRender = (fs::canonical("/proc/self/exe").parent_path() / "oxu-render").string();
  std::printf("\nWhole processes writing PNG, %d interleaved rounds: oxu-render, mutool draw, pdftoppm (the\n"
              "peers aliased for the aliased rows). RMSE of the pictures scaled down %d times: ours/mutool,\n"
              "ours/pdftoppm, mutool/pdftoppm; ours must be no further from either peer than they are apart.\n",
              kPairs, kDownscale);
  std::printf("%-6s %4s %-8s %19s %19s %19s %13s %13s  %s\n", "page", "dpi", "drawing", "oxu-render min/med ms",
              "mutool min/med ms", "pdftoppm min/med ms", "÷mutool", "÷pdftoppm", "RMSE o/m o/p m/p");
  bool sound = true;
  for (OXU::BenchPage kind : {OXU::BenchPage::Empty, OXU::BenchPage::Dense}) {
    const std::string name = kind == OXU::BenchPage::Empty ? "empty" : "dense";
    const std::string page = (folder / (name + ".zdl")).string();
    OXU::ZODPage built;
    OXU::BuildBenchPage(built, kind);
    OXU::DLString pageName;
    pageName.AppendMultiByte(page.c_str(), static_cast<int>(page.size()), OXU::DLString::EncUTF8);
    if (!OXU::SavePageFile(built, pageName, OXU::ZODWriteOptions{})) {
      std::printf("peer comparison: FAILED: cannot write the %s page\n", name.c_str());
      sound = false;
      continue;
    }
    for (int dpi : {kScreenDpi, 4 * kScreenDpi}) {
      const std::string pdf = (folder / (name + "-" + std::to_string(dpi) + ".pdf")).string();
      if (!OXU::WriteBenchPagePdf(pdf, kind, dpi)) {
        std::printf("peer comparison: FAILED: cannot write the %s page's PDF (qpdf installed?)\n", name.c_str());
        sound = false;
        continue;
      }
      for (bool smooth : {false, true}) {
        const std::string tag = name + "-" + std::to_string(dpi) + (smooth ? "-smooth" : "");
        const std::string ours = (folder / ("oxu-" + tag + ".png")).string();
        const std::string mupdf = (folder / ("mupdf-" + tag + ".png")).string();
        const std::string poppler = (folder / ("poppler-" + tag)).string();
        std::vector<std::string> ourRun = {oxuRender, page, "-o", ours, "--dpi", std::to_string(dpi)};
        if (smooth) ourRun.push_back("--smooth");
        std::vector<std::string> mupdfRun = {"mutool", "draw", "-q", "-r", std::to_string(dpi), "-o", mupdf, pdf};
        if (!smooth) mupdfRun.insert(mupdfRun.begin() + 3, {"-A", "0"});
        std::vector<std::string> popplerRun = {"pdftoppm", "-r", std::to_string(dpi), "-png", "-singlefile", pdf, poppler};
        if (!smooth) popplerRun.insert(popplerRun.begin() + 1, {"-aa", "no", "-aaVector", "no"});
        bool ran = true;
        const std::vector<bench::RunTimes> t =
            bench::TimeRounds(kPairs, {[&] { ran = Run(ourRun) && ran; }, [&] { ran = Run(mupdfRun) && ran; },
                                       [&] { ran = Run(popplerRun) && ran; }});
        const Distances d = Measure(ours, mupdf, poppler + ".png");
        char distances[64];
        std::snprintf(distances, sizeof distances, "%5.2f %5.2f %5.2f", d.toMupdf, d.toPoppler, d.peers);
        const bool near = ran && d.NearEnough();
        sound = sound && near;
        std::printf("%-6s %4d %-8s %19s %19s %19s %13s %13s  %s%s\n", name.c_str(), dpi, smooth ? "smooth" : "aliased",
                    TimeCells(t[0]).c_str(), TimeCells(t[1]).c_str(), TimeCells(t[2]).c_str(),
                    RatioCells(t[0], t[1]).c_str(), RatioCells(t[0], t[2]).c_str(), distances,
                    !ran ? "  FAILED: a run failed" : near ? "" : "  FAILED: ours is further from a peer than they are apart");
        std::fflush(stdout);
      }
    }
  }
  std::printf("(ratios below 1: oxu-render took less time than the peer)\n");
  fs::remove_all(folder);
  return sound;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ComparePeers() ? 0 : 1;
}
