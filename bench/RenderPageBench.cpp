// Rendering a dense vector page (tens of thousands of lines, thousands of text runs) with the
// screen renderer and with the anti-aliased renderer at 100% and 400%, then the same drawing as whole processes beside the peer
// tools: oxu-render on the page file, and pdftoppm and mutool draw on the same drawing written as
// PDF through cairo, each at the same size, all writing PNG.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DenseRenderPage.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "hosts/render/PageRendering.h"

extern char** environ;

namespace {

// 96 dots per inch is the view at 100%.
constexpr int kScreenDpi = 96;

OXU::ZODPage& DensePage() {
  static OXU::ZODPage* page = [] {
    auto* built = new OXU::ZODPage;
    OXU::BuildDenseRenderPage(*built);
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

// Wall-clock milliseconds of the program run to its end; negative when it failed.
double RunTimed(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double BestOf3(const std::vector<std::string>& args) {
  double best = -1.0;
  for (int i = 0; i < 3; ++i) {
    const double t = RunTimed(args);
    if (t < 0.0) return -1.0;
    best = best < 0.0 ? t : std::min(best, t);
  }
  return best;
}

void ComparePeers() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("oxu_render_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string page = (folder / "dense.zdl").string();
  const std::string pdf = (folder / "dense.pdf").string();
  OXU::DLString pageName;
  pageName.AppendMultiByte(page.c_str(), static_cast<int>(page.size()), OXU::DLString::EncUTF8);
  if (!OXU::SavePageFile(DensePage(), pageName, OXU::ZODWriteOptions{}) || !OXU::WriteDenseRenderPdf(pdf)) {
    std::printf("peer comparison: cannot write the page file or the PDF\n");
    return;
  }
  const std::string oxuRender = (fs::canonical("/proc/self/exe").parent_path() / "oxu-render").string();
  const bool pdftoppm = HaveTool("pdftoppm");
  const bool mutool = HaveTool("mutool");
  std::printf("\nWhole processes, PNG out, best of 3 (%d lines, %d text runs):\n", OXU::kDenseLineCount,
              OXU::kDenseTextCount);
  std::printf("%-6s %12s %12s %12s %10s %10s\n", "zoom", "oxu-render", "pdftoppm", "mutool", "pdftoppm/", "mutool/");
  for (int zoom : {100, 400}) {
    const std::string dpi = std::to_string(zoom * kScreenDpi / 100);
    const std::string png = (folder / ("oxu-" + dpi + ".png")).string();
    const double ours = BestOf3({oxuRender, page, "-o", png, "--dpi", dpi});
    const double poppler = pdftoppm ? BestOf3({"pdftoppm", "-r", dpi, "-png", "-singlefile", pdf,
                                               (folder / ("poppler-" + dpi)).string()})
                                    : -1.0;
    const double mupdf =
        mutool ? BestOf3({"mutool", "draw", "-q", "-r", dpi, "-o", (folder / ("mupdf-" + dpi + ".png")).string(), pdf})
               : -1.0;
    auto cell = [](double ms) { return ms < 0.0 ? std::string("n/a") : std::to_string(static_cast<int>(ms)) + " ms"; };
    auto ratio = [ours](double ms) {
      return ms < 0.0 || ours <= 0.0 ? std::string("n/a") : std::to_string(ms / ours).substr(0, 5);
    };
    std::printf("%-6s %12s %12s %12s %10s %10s\n", (std::to_string(zoom) + "%").c_str(), cell(ours).c_str(),
                cell(poppler).c_str(), cell(mupdf).c_str(), ratio(poppler).c_str(), ratio(mupdf).c_str());
  }
  std::printf("(ratios above 1: the peer took longer than oxu-render)\n");
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ComparePeers();
  return 0;
}
