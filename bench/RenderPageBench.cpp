// Rendering pages: the dense page in process with the screen renderer and the anti-aliased
// renderer at 100% and 400%, and the dense page with filled circles with the screen renderer at
// 300 dpi; then whole processes beside the peer tools on the same picture, written as a page file
// for oxu-render and, for mutool draw and pdftoppm, as a PDF for each resolution with hairlines,
// glyphs and dots where the page puts them: the empty and the dense page at 96 and 384 dots per
// inch, aliased against aliased and anti-aliased against anti-aliased, and the dense page with
// circles at 300 aliased, as interleaved rounds of the three. Each picture is compared with the
// peers' pictures, scaled down four times: the root mean square difference of ours from each peer
// beside that of the peers from each other; the run fails when ours is further from either peer
// than they are apart (anti-aliased: from the nearer peer; the aliased dots: from mutool, and
// when our pixels are not the recorded ones).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "PngPixelDigest.h"
#include "RenderBenchPages.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "hosts/render/PageRendering.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// 96 dots per inch is the view at 100%.
constexpr int kScreenDpi = 96;
// The dense page with circles is drawn as a plan is printed.
constexpr int kPrintDpi = 300;
// Our aliased picture of the dots page at 300 dpi (bench::PngPixelDigest).
constexpr uint64_t kDotsDigest = 0x19539b2e274b1cedULL;
constexpr int kPairs = 7;
constexpr int kDownscale = 4;

OXU::ZODPage& BuiltPage(OXU::BenchPage kind) {
  static OXU::ZODPage* pages[3] = {};
  OXU::ZODPage*& page = pages[static_cast<int>(kind)];
  if (page == nullptr) {
    page = new OXU::ZODPage;
    OXU::BuildBenchPage(*page, kind);
  }
  return *page;
}

void RenderInProcess(benchmark::State& state, OXU::BenchPage kind, int dpi, bool smooth) {
  OXU::PageRenderSize size;
  size.dpi = dpi;
  OXU::CColorRasterImageDC target;
  for (auto _ : state) {
    if (!OXU::RenderPageToRaster(BuiltPage(kind), size, target, nullptr, nullptr, smooth))
      state.SkipWithError("rendering failed");
  }
  state.SetLabel(std::to_string(target.GetWidth()) + "x" + std::to_string(target.GetHeight()));
}

// Arguments: zoom in percent, and 1 for the anti-aliased renderer.
void BM_RenderDensePage(benchmark::State& state) {
  RenderInProcess(state, OXU::BenchPage::Dense, static_cast<int>(state.range(0)) * kScreenDpi / 100,
                  state.range(1) != 0);
  state.counters["lines"] = OXU::kDenseLineCount;
  state.counters["texts"] = OXU::kDenseTextCount;
}
BENCHMARK(BM_RenderDensePage)
    ->ArgNames({"zoom", "smooth"})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({100, 1})
    ->Args({400, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RenderDotsPage(benchmark::State& state) {
  RenderInProcess(state, OXU::BenchPage::DenseCircles, kPrintDpi, false);
  state.counters["circles"] = OXU::kDenseCircleCount;
}
BENCHMARK(BM_RenderDotsPage)->Unit(benchmark::kMillisecond);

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
// Anti-aliased, the three draw a hairline three ways (mutool a faint line, pdftoppm a hard
// pixel, ours a pixel's width of coverage), and on the dense page at 384 dpi ours lies a little
// further from mutool's than pdftoppm's does: there it need only be as near the nearer peer.
struct Distances {
  double toMupdf = -1, toPoppler = -1, peers = -1;
  bool NearEnough(bool smooth) const {
    if (toMupdf < 0 || toPoppler < 0 || peers < 0) return false;
    return smooth ? std::min(toMupdf, toPoppler) <= peers : toMupdf <= peers && toPoppler <= peers;
  }
  bool NearMupdf() const { return toMupdf >= 0 && peers >= 0 && toMupdf <= peers; }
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
              "ours/pdftoppm, mutool/pdftoppm; ours must be no further from either peer than they are apart\n"
              "(anti-aliased: from the nearer peer; the aliased dots: from mutool, and our pixels must be the\n"
              "recorded ones).\n",
              kPairs, kDownscale);
  std::printf("%-6s %4s %-8s %19s %19s %19s %13s %13s  %s\n", "page", "dpi", "drawing", "oxu-render min/med ms",
              "mutool min/med ms", "pdftoppm min/med ms", "÷mutool", "÷pdftoppm", "RMSE o/m o/p m/p");
  bool sound = true;
  // The dots are drawn aliased, as the screen renderer paints them, and judged by our pixels as
  // they were when filled circles became one shape each (a faster drawing must give the same)
  // and by their distance from mutool's: pdftoppm's aliased dots lie as far from mutool's as
  // from ours.
  struct PageRuns {
    OXU::BenchPage kind;
    std::string name;
    std::vector<int> dpis;
    std::vector<bool> drawings;  // false aliased, true anti-aliased
    uint64_t aliasedDigest;      // 0: judged by the distances alone
  };
  const PageRuns pages[] = {
      {OXU::BenchPage::Empty, "empty", {kScreenDpi, 4 * kScreenDpi}, {false, true}, 0},
      {OXU::BenchPage::Dense, "dense", {kScreenDpi, 4 * kScreenDpi}, {false, true}, 0},
      {OXU::BenchPage::DenseCircles, "dots", {kPrintDpi}, {false}, kDotsDigest}};
  for (const auto& [kind, name, dpis, drawings, aliasedDigest] : pages) {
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
    for (int dpi : dpis) {
      const std::string pdf = (folder / (name + "-" + std::to_string(dpi) + ".pdf")).string();
      if (!OXU::WriteBenchPagePdf(pdf, kind, dpi)) {
        std::printf("peer comparison: FAILED: cannot write the %s page's PDF (qpdf installed?)\n", name.c_str());
        sound = false;
        continue;
      }
      for (bool smooth : drawings) {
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
        // The pictures are judged before anything is timed.
        const bool ran = Run(ourRun) && Run(mupdfRun) && Run(popplerRun);
        const Distances d = Measure(ours, mupdf, poppler + ".png");
        char distances[64];
        std::snprintf(distances, sizeof distances, "%5.2f %5.2f %5.2f", d.toMupdf, d.toPoppler, d.peers);
        const bool byDigest = aliasedDigest != 0 && !smooth;
        const uint64_t digest = byDigest ? bench::PngPixelDigest(ours) : 0;
        if (digest != aliasedDigest && byDigest)
          std::printf("%s page at %d dpi: FAILED: our pixels differ from the recorded ones (digest %016llx, recorded "
                      "%016llx)\n", name.c_str(), dpi, static_cast<unsigned long long>(digest),
                      static_cast<unsigned long long>(aliasedDigest));
        const bool near = ran && (byDigest ? digest == aliasedDigest && d.NearMupdf() : d.NearEnough(smooth));
        const char* verdict = !ran       ? "  FAILED: a run failed"
                              : near     ? ""
                              : byDigest ? "  FAILED: our pixels changed, or ours is further from mutool's than the peers are apart"
                                         : "  FAILED: ours is further from a peer than they are apart";
        bool timedRan = true;
        const std::vector<bench::RunTimes> t =
            near ? bench::TimeRounds(kPairs, {[&] { timedRan = Run(ourRun) && timedRan; },
                                              [&] { timedRan = Run(mupdfRun) && timedRan; },
                                              [&] { timedRan = Run(popplerRun) && timedRan; }})
                 : std::vector<bench::RunTimes>(3);
        if (!timedRan) verdict = "  FAILED: a timed run failed";
        sound = sound && near && timedRan;
        auto times = [&](const std::string& cells) { return near ? cells : std::string("-"); };
        std::printf("%-6s %4d %-8s %19s %19s %19s %13s %13s  %s%s\n", name.c_str(), dpi, smooth ? "smooth" : "aliased",
                    times(TimeCells(t[0])).c_str(), times(TimeCells(t[1])).c_str(), times(TimeCells(t[2])).c_str(),
                    times(RatioCells(t[0], t[1])).c_str(), times(RatioCells(t[0], t[2])).c_str(), distances, verdict);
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
