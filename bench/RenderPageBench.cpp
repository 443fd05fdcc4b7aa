// Rendering pages: the dense page in process with the screen renderer and the anti-aliased
// renderer at 100% and 400%; then whole processes beside the peer tools on the same picture,
// written as a page file for oxu-render and, for mutool draw and pdftoppm, as a PDF for each
// resolution with hairlines and glyphs where the page puts them: the empty and the dense page,
// at 96 and 384 dots per inch, aliased against aliased and anti-aliased against anti-aliased, as
// interleaved pairs. Each picture is compared with the peers' pictures, scaled down four times:
// the root mean square difference of ours from each peer beside that of the peers from each other.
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

std::string Rmse3(const std::string& ours, const std::string& mupdf, const std::string& poppler) {
  const Picture o = ReadScaledDown(ours);
  const Picture m = ReadScaledDown(mupdf);
  const Picture p = poppler.empty() ? Picture() : ReadScaledDown(poppler);
  char text[96];
  auto cell = [](double v) { return v < 0 ? std::string("n/a") : std::to_string(v).substr(0, 5); };
  std::snprintf(text, sizeof text, "%6s %6s %6s", cell(Rmse(o, m)).c_str(), cell(Rmse(o, p)).c_str(),
                cell(Rmse(m, p)).c_str());
  return text;
}

void ComparePeers() {
  const fs::path folder = fs::temp_directory_path() / ("oxu_render_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string oxuRender = (fs::canonical("/proc/self/exe").parent_path() / "oxu-render").string();
  if (!HaveTool("mutool")) {
    std::printf("peer comparison: mutool is not installed\n");
    return;
  }
  const bool pdftoppm = HaveTool("pdftoppm");
  std::printf("\nWhole processes writing PNG, %d interleaved pairs; peer: mutool draw (-A 0 for the aliased rows).\n",
              kPairs);
  std::printf("RMSE of the pictures scaled down %d times: ours/mutool, ours/pdftoppm, mutool/pdftoppm.\n", kDownscale);
  std::printf("%-6s %4s %-9s %s  %20s\n", "page", "dpi", "drawing", bench::PairHeader("oxu-render", "mutool").c_str(),
              "RMSE o/m  o/p  m/p");
  std::printf("%-6s %4s %-9s %s\n", "", "", "", bench::PairUnits().c_str());
  for (OXU::BenchPage kind : {OXU::BenchPage::Empty, OXU::BenchPage::Dense}) {
    const std::string name = kind == OXU::BenchPage::Empty ? "empty" : "dense";
    const std::string page = (folder / (name + ".zdl")).string();
    OXU::ZODPage built;
    OXU::BuildBenchPage(built, kind);
    OXU::DLString pageName;
    pageName.AppendMultiByte(page.c_str(), static_cast<int>(page.size()), OXU::DLString::EncUTF8);
    if (!OXU::SavePageFile(built, pageName, OXU::ZODWriteOptions{})) {
      std::printf("peer comparison: cannot write the %s page\n", name.c_str());
      continue;
    }
    for (int dpi : {kScreenDpi, 4 * kScreenDpi}) {
      const std::string pdf = (folder / (name + "-" + std::to_string(dpi) + ".pdf")).string();
      if (!OXU::WriteBenchPagePdf(pdf, kind, dpi)) {
        std::printf("peer comparison: cannot write the %s page's PDF (qpdf installed?)\n", name.c_str());
        continue;
      }
      for (bool smooth : {false, true}) {
        const std::string tag = name + "-" + std::to_string(dpi) + (smooth ? "-smooth" : "");
        const std::string ours = (folder / ("oxu-" + tag + ".png")).string();
        const std::string mupdf = (folder / ("mupdf-" + tag + ".png")).string();
        const std::string poppler = (folder / ("poppler-" + tag)).string();
        std::vector<std::string> ourRun = {oxuRender, page, "-o", ours, "--dpi", std::to_string(dpi)};
        if (smooth) ourRun.push_back("--smooth");
        std::vector<std::string> peerRun = {"mutool", "draw", "-q", "-r", std::to_string(dpi), "-o", mupdf, pdf};
        if (!smooth) peerRun.insert(peerRun.begin() + 3, {"-A", "0"});
        bool ran = true;
        const bench::PairedTimes t = bench::TimePairs(
            kPairs, [&] { ran = Run(ourRun) && ran; }, [&] { ran = Run(peerRun) && ran; });
        bool popplerRan = pdftoppm;
        if (pdftoppm) {
          std::vector<std::string> popplerRun = {"pdftoppm", "-r", std::to_string(dpi), "-png", "-singlefile", pdf, poppler};
          if (!smooth) popplerRun.insert(popplerRun.begin() + 1, {"-aa", "no", "-aaVector", "no"});
          popplerRan = Run(popplerRun);
        }
        std::printf("%-6s %4d %-9s %s  %s%s\n", name.c_str(), dpi, smooth ? "smooth" : "aliased",
                    bench::PairColumns(t).c_str(),
                    Rmse3(ours, mupdf, popplerRan ? poppler + ".png" : std::string()).c_str(), ran ? "" : "  (a run failed)");
        std::fflush(stdout);
      }
    }
  }
  std::printf("(ratios below 1: oxu-render took less time than the peer)\n");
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
