// Drawing a 300-dpi A4 scan (2480 x 3508) into a 1600 x 1200 view at several zoom levels: a
// colour scan through resampling and a one-bit scan through area coverage. The page fitted to
// the view is compared with ImageMagick's `convert -resize` of the same scan to the same size
// (whole process, PPM or PBM in and out).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

// Two scans are built from one ink pattern, each on first use, and kept in function-local statics
// together with the view they are drawn into. The registered benchmarks touch those statics before
// their timed loops, so only the clearing and drawing are measured. After the benchmarks, main
// runs the comparison: the scans go to temporary files, the fitted draw is timed in process, and a
// child process resizes each file. The images store the bottom row first, so row numbers are
// flipped when the pixels are made and again when the files are written.
extern char** environ;

namespace {

constexpr int kPageWidth = 2480, kPageHeight = 3508;
constexpr int kViewWidth = 1600, kViewHeight = 1200;
// The height is the tighter fit: 1200 / 3508 is about 0.342, which makes the page about 848 pixels
// wide in a view of 1600.
constexpr double kFitZoom = double(kViewHeight) / kPageHeight;

// Text-like ink: short strokes in lines across the page, a frame and a few long rules.
bool InkAt(int x, int y) {
  // This test returns first, so the rules and text below never reach the 60-pixel margin. The
  // margin's ink is columns 0 to 3 and rows 0 to 3, plus whatever parts of columns 2400 to 2403
  // and rows 3400 to 3403 lie in it.
  if (x < 60 || x >= kPageWidth - 60 || y < 60 || y >= kPageHeight - 60) return x % 2400 < 4 || y % 3400 < 4;
  if (y % 500 < 3) return true;
  const int line = y % 50, column = x % 24;
  return line > 10 && line < 36 && column < 14 && (x / 24 * 7 + y / 50 * 3) % 11 != 0 &&
         (column < 3 || line < 13 || (x + y) % 17 == 0);
}

OXU::CColorRasterImage& ColourScan() {
  static OXU::CColorRasterImage image;
  if (!image.GetBits()) {
    image.Create(kPageWidth, kPageHeight);
    for (int y = 0; y < kPageHeight; ++y) {
      uint8_t* row = image.GetBits() + static_cast<size_t>(y) * image.GetStride();
      for (int x = 0; x < kPageWidth; ++x) {
        // Stored row 0 is the bottom of the page, while InkAt counts from the top, so row 0 asks
        // for page row 3507.
        const bool ink = InkAt(x, kPageHeight - 1 - y);
        // Paper runs from 235 to 251, so the offsets below stay within a byte. Bytes are stored
        // blue, green, red.
        const int paper = 235 + (x * 7 + y * 13) % 17;
        row[x * 3 + 0] = static_cast<uint8_t>(ink ? 60 + x % 40 : paper - 10);
        row[x * 3 + 1] = static_cast<uint8_t>(ink ? 30 : paper - 5);
        row[x * 3 + 2] = static_cast<uint8_t>(ink ? 20 + y % 60 : paper);
      }
    }
    // This runs once, after the last pixel is written, and inside the first-use branch, so its
    // cost falls outside the timed draws.
    image.RebuildReductionLevels();
  }
  return image;
}

// Only ink pixels are set; the rest keep what Create leaves in them.
OXU::CMonochromeRasterImage& OneBitScan() {
  static OXU::CMonochromeRasterImage image;
  if (!image.GetBits()) {
    image.Create(kPageWidth, kPageHeight);
    for (int y = 0; y < kPageHeight; ++y)
      for (int x = 0; x < kPageWidth; ++x)
        if (InkAt(x, kPageHeight - 1 - y)) image.SetPixel(x, y, true);
    image.RebuildReductionLevels();
  }
  return image;
}

// The page at `zoom`, centred in the view.
OXU::DLMatrix ViewMatrix(double zoom) {
  OXU::DLMatrix m;
  // Above the fitted zoom the offsets turn negative and the view shows the middle of the page: at
  // 2.0, left is (1600 - 4960) / 2 = -1680.
  const double left = (kViewWidth - kPageWidth * zoom) / 2, top = (kViewHeight - kPageHeight * zoom) / 2;
  // The negative y scale turns the upward page into the downward view: page y 0 lands at top +
  // zoom * 3508 and page y 3508 at top.
  m.SetAffine(zoom, 0, 0, -zoom, left, top + zoom * kPageHeight);
  return m;
}

OXU::CColorRasterImage& View() {
  static OXU::CColorRasterImage view;
  if (!view.GetBits()) view.Create(kViewWidth, kViewHeight);
  return view;
}

// Argument 0 stands for the fitted zoom; other arguments are percentages, so 50 gives 0.5.
double ZoomOf(const benchmark::State& state) { return state.range(0) == 0 ? kFitZoom : state.range(0) / 100.0; }

void DrawColour(double zoom) {
  // The view is shared by all draws, so it is cleared each time; the clearing counts in the
  // measured time.
  View().Fill(RGB(128, 128, 128));
  ColourScan().Draw(&View(), ViewMatrix(zoom), false, {}, {}, 0, 0, 1.0f, SRCCOPY, nullptr);
}

void DrawOneBit(double zoom) {
  View().Fill(RGB(255, 255, 255));
  OneBitScan().Draw(&View(), ViewMatrix(zoom), false, OXU::DLColor(255, 255, 255), OXU::DLColor(0, 0, 0), 0,
                    0, 1.0f, SRCCOPY, nullptr);
}

void BM_DrawColourScan(benchmark::State& state) {
  // These calls build the statics before the loop, which keeps their cost out of the first
  // iteration.
  ColourScan();
  View();
  for (auto _ : state) DrawColour(ZoomOf(state));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawColourScan)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawOneBitScan(benchmark::State& state) {
  OneBitScan();
  View();
  for (auto _ : state) DrawOneBit(ZoomOf(state));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawOneBitScan)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process id keeps the files of two simultaneous runs apart.
std::string TempPath(const char* suffix) {
  return (std::filesystem::temp_directory_path() / ("oxu-rasterdraw-" + std::to_string(getpid()) + suffix))
      .string();
}

// Both streams close on return, so the files are complete before another process reads them.
void WriteScans(const std::string& ppm, const std::string& pbm) {
  std::ofstream colour(ppm, std::ios::binary);
  colour << "P6\n" << kPageWidth << " " << kPageHeight << "\n255\n";
  const OXU::CColorRasterImage& image = ColourScan();
  std::vector<char> row(static_cast<size_t>(kPageWidth) * 3);
  // PPM wants the top row first and red, green, blue, so rows are read from the last down and the
  // bytes swapped.
  for (int y = kPageHeight - 1; y >= 0; --y) {
    const uint8_t* p = image.GetBits() + static_cast<size_t>(y) * image.GetStride();
    for (int x = 0; x < kPageWidth; ++x)
      row[x * 3] = char(p[x * 3 + 2]), row[x * 3 + 1] = char(p[x * 3 + 1]), row[x * 3 + 2] = char(p[x * 3]);
    colour.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  std::ofstream bits(pbm, std::ios::binary);
  bits << "P4\n" << kPageWidth << " " << kPageHeight << "\n";
  std::vector<char> packed(static_cast<size_t>(kPageWidth + 7) / 8);
  for (int y = kPageHeight - 1; y >= 0; --y) {
    // Bits are only ever ORed in below, so the previous row must be cleared.
    std::fill(packed.begin(), packed.end(), 0);
    // In PBM a 1 is black and the leftmost pixel is the high bit: x = 10 sets 0x20 in byte 1.
    for (int x = 0; x < kPageWidth; ++x)
      if (OneBitScan().GetPixel(x, y)) packed[x / 8] = char(packed[x / 8] | (0x80 >> (x % 8)));
    bits.write(packed.data(), static_cast<std::streamsize>(packed.size()));
  }
}

// Runs `convert input -resize WxH! output` without a shell; the seconds taken, or -1.
double TimeConvert(const std::string& input, const std::string& size, const std::string& output) {
  std::vector<std::string> args = {"convert", input, "-resize", size, output};
  std::vector<char*> argv;
  // The pointers refer into args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, "convert", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A missing program may show up as a failed spawn or as a child that exits with 127; both give
  // -1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Draw>
double TimeOurs(Draw draw) {
  // The result is the mean of five runs with no warm-up, so the scans should exist beforehand;
  // WriteScans sees to that here.
  constexpr int kRuns = 5;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) draw();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void CompareWithImageMagick() {
  const std::string ppm = TempPath(".ppm"), pbm = TempPath(".pbm"), out = TempPath("-out.ppm");
  WriteScans(ppm, pbm);
  // This gives 848x1200!, where the exclamation mark makes ImageMagick use exactly that size
  // instead of keeping the aspect ratio.
  const std::string size = std::to_string(int(kPageWidth * kFitZoom + 0.5)) + "x" + std::to_string(kViewHeight) + "!";
  const double colour = TimeOurs([] { DrawColour(kFitZoom); });
  const double oneBit = TimeOurs([] { DrawOneBit(kFitZoom); });
  const double theirColour = TimeConvert(ppm, size, out);
  const double theirOneBit = TimeConvert(pbm, size, out);
  std::printf("\nA4 at 300 dpi (%dx%d) fitted into %dx%d (%s):\n", kPageWidth, kPageHeight, kViewWidth,
              kViewHeight, size.c_str());
  std::printf("  colour scan:  draw %7.1f ms (%.1f fps)", colour * 1e3, 1 / colour);
  // A ratio above 1 means convert took longer; a failed run, at -1, prints no figure.
  if (theirColour > 0) std::printf("  convert -resize %7.1f ms  ratio %.1f", theirColour * 1e3, theirColour / colour);
  std::printf("\n  one-bit scan: draw %7.1f ms (%.1f fps)", oneBit * 1e3, 1 / oneBit);
  if (theirOneBit > 0) std::printf("  convert -resize %7.1f ms  ratio %.1f", theirOneBit * 1e3, theirOneBit / oneBit);
  std::printf("\n");
  if (theirColour < 0) std::printf("  convert: not available\n");
  std::remove(ppm.c_str());
  std::remove(pbm.c_str());
  std::remove(out.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The comparison runs whatever benchmark filter was given, and its outcome does not change the
  // exit code.
  CompareWithImageMagick();
  return 0;
}
