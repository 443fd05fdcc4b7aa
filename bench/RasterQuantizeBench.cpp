// Quantising a 2000 x 2000 photo-like picture to 256 colours without dithering, in process and
// with ImageMagick's `convert -colors 256 +dither` on the same pixels. Besides the times, the
// mean squared error of each result against the picture tells whether the speed costs quality.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "raster/ColorQuant.h"

// A synthetic picture is generated once and then reduced along two paths, one through the
// in-process quantiser and one through a PPM file and a child process. Both paths end in the same
// packed layout as the picture, blue, green, red with the top row first, so the error can be
// summed byte by byte. The registered benchmarks time each path over three iterations; main then
// runs each once more and prints time and error side by side.
extern char** environ;

namespace {

constexpr int kSide = 2000;

// Smooth colour fields, a mid-frequency texture and a little noise: many distinct colours
// spread the way a photograph spreads them. Pixels are B, G, R, rows top first.
const std::vector<uint8_t>& Picture() {
  // The lambda runs on the first call only, and later calls return the same buffer. Callers that
  // time something call Picture beforehand to keep this work out of the figure.
  static const std::vector<uint8_t> pixels = [] {
    std::vector<uint8_t> p(static_cast<size_t>(kSide) * kSide * 3);
    // A fixed seed gives the same picture in every run, so errors can be compared between runs.
    uint32_t seed = 12345;
    auto noise = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      // The top four bits give 0 to 15, shifted to -8 to 7. The high bits are used because the low
      // bits of a generator that wraps at a power of two repeat after short periods.
      return static_cast<int>(seed >> 28) - 8;
    };
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double u = x / double(kSide), v = y / double(kSide);
        const double sky = 1.0 - v;
        const double texture = 0.5 + 0.5 * std::sin(x * 0.05 + std::sin(y * 0.031) * 3.0);
        const double r = 200 * sky * (0.6 + 0.4 * u) + 50 * texture * v;
        const double g = 150 * (0.5 + 0.5 * std::sin(u * 6.0 + v * 2.0)) + 60 * texture * v;
        const double b = 220 * sky + 30 * std::cos(u * 9.0) * v + 20 * texture;
        uint8_t* px = &p[(static_cast<size_t>(y) * kSide + x) * 3];
        // The sums can leave the byte range: near the bottom, blue can approach -30 before texture
        // and noise are added. Converting a negative double to uint8_t is undefined, so the value
        // is limited first.
        auto clamp = [](double c) { return static_cast<uint8_t>(std::fmin(255.0, std::fmax(0.0, c))); };
        // Separate statements fix the order in which the channels draw noise, and with it the
        // picture.
        px[0] = clamp(b + noise());
        px[1] = clamp(g + noise());
        px[2] = clamp(r + noise());
      }
    return p;
  }();
  return pixels;
}

int DistinctColours(const std::vector<uint8_t>& bgr) {
  // One flag for each possible 24-bit colour, about 2 MB as packed bits.
  std::vector<bool> seen(1 << 24);
  int count = 0;
  for (size_t i = 0; i < bgr.size(); i += 3) {
    const size_t key = bgr[i] | bgr[i + 1] << 8 | bgr[i + 2] << 16;
    if (!seen[key]) seen[key] = true, ++count;
  }
  return count;
}

double MeanSquaredError(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  // The bytes are promoted to int before subtracting, so 10 - 14 is -4 and adds 16. The mean is
  // over channel values, not pixels, and b must be at least as long as a.
  for (size_t i = 0; i < a.size(); ++i) sum += double(a[i] - b[i]) * (a[i] - b[i]);
  return sum / double(a.size());
}

// The picture through our quantiser: palette, then every pixel mapped to its entry.
std::vector<uint8_t> QuantiseInProcess() {
  const std::vector<uint8_t>& picture = Picture();
  OXU::CColorQuant quantiser;
  // Rows are packed without padding, so each starts 6000 bytes after the one before.
  quantiser.QuantizeImage(picture.data(), kSide * 3, 3, kSide, kSide, 256, false);
  const RGBQUAD* table = quantiser.GetColorTable();
  std::vector<uint8_t> out(picture.size());
  for (size_t i = 0; i < picture.size(); i += 3) {
    // The lookup for every pixel belongs to the measured work, as convert also has to produce a
    // full picture.
    const RGBQUAD& e = table[quantiser.FindIndex(picture[i], picture[i + 1], picture[i + 2])];
    out[i] = e.rgbBlue, out[i + 1] = e.rgbGreen, out[i + 2] = e.rgbRed;
  }
  return out;
}

std::string TempPath(const char* suffix) {
  return (std::filesystem::temp_directory_path() / ("oxu-quantize-" + std::to_string(getpid()) + suffix))
      .string();
}

// PPM stores red first, so each triple is reversed; the rows already run from the top. The file is
// closed on return, before convert opens it.
void WritePpm(const std::string& path, const std::vector<uint8_t>& bgr) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kSide << " " << kSide << "\n255\n";
  for (size_t i = 0; i < bgr.size(); i += 3) {
    const char rgb[3] = {char(bgr[i + 2]), char(bgr[i + 1]), char(bgr[i])};
    out.write(rgb, 3);
  }
}

// Reads the pixels of a binary PPM written by `convert`; empty when it is not one.
std::vector<uint8_t> ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  // Extraction stops right after the maximum value, so the single whitespace byte before the
  // pixels must be consumed, or every channel would be shifted by one byte.
  in.get();
  // A file that could not be opened fails here too, as magic stays empty. A maximum of 255 also
  // ensures one byte per channel value.
  if (magic != "P6" || width != kSide || height != kSide || maxValue != 255) return {};
  std::vector<uint8_t> bgr(static_cast<size_t>(kSide) * kSide * 3);
  for (size_t i = 0; i < bgr.size(); i += 3) {
    char rgb[3];
    in.read(rgb, 3);
    bgr[i] = uint8_t(rgb[2]), bgr[i + 1] = uint8_t(rgb[1]), bgr[i + 2] = uint8_t(rgb[0]);
  }
  // A file that ends early leaves the stream failed, and the partly filled buffer is dropped.
  return in ? bgr : std::vector<uint8_t>{};
}

// Runs `convert` without a shell; false when it is missing or fails.
bool RunConvert(const std::string& input, const std::string& output) {
  std::vector<std::string> args = {"convert", input, "-colors", "256", "+dither", output};
  std::vector<char*> argv;
  // These pointers refer into args, which must not change before the spawn; the list has to end
  // with a null pointer.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "convert", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_QuantizeInProcess(benchmark::State& state) {
  Picture();
  // DoNotOptimize keeps the compiler from dropping a result that nothing reads.
  for (auto _ : state) benchmark::DoNotOptimize(QuantiseInProcess());
}
BENCHMARK(BM_QuantizeInProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ImageMagickConvert(benchmark::State& state) {
  const std::string input = TempPath("-in.ppm"), output = TempPath("-out.ppm");
  // The input is written before the loop, so only the child process is timed, including its
  // reading and writing of files.
  WritePpm(input, Picture());
  for (auto _ : state)
    if (!RunConvert(input, output)) {
      // SkipWithError does not leave the loop by itself, hence the break; the temporary files are
      // still removed below.
      state.SkipWithError("ImageMagick's convert is not installed");
      break;
    }
  std::remove(input.c_str());
  std::remove(output.c_str());
}
// Wall time is needed here, because the work is done in a child whose processor time is not
// counted as this process's own.
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One timed run of each, with the quality of each result.
void CompareWithImageMagick() {
  using Clock = std::chrono::steady_clock;
  const std::string input = TempPath("-in.ppm"), output = TempPath("-out.ppm");
  // Writing the file also builds the picture if no benchmark has, so that cost stays ahead of t0.
  WritePpm(input, Picture());
  const auto t0 = Clock::now();
  const std::vector<uint8_t> ours = QuantiseInProcess();
  const auto t1 = Clock::now();
  const bool converted = RunConvert(input, output);
  const auto t2 = Clock::now();
  // The result is read back after t2, so parsing it does not count against convert.
  const std::vector<uint8_t> theirs = converted ? ReadPpm(output) : std::vector<uint8_t>{};
  std::remove(input.c_str());
  std::remove(output.c_str());
  const double oursMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  const double theirsMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
  std::printf("\nquantise %dx%d (%d distinct colours) to 256 colours, no dither\n", kSide, kSide,
              DistinctColours(Picture()));
  std::printf("  octree quantiser:    %8.1f ms  mean squared error %.2f\n", oursMs,
              MeanSquaredError(Picture(), ours));
  // An empty result covers a convert that did not start, one that failed and an output that
  // ReadPpm rejected.
  if (theirs.empty()) {
    std::printf("  convert: not available\n");
    return;
  }
  std::printf("  convert -colors 256: %8.1f ms  mean squared error %.2f (whole process, PPM in and out)\n",
              theirsMs, MeanSquaredError(Picture(), theirs));
  // A value above 1 means convert took longer: 900 ms against 300 ms prints 3.00.
  std::printf("  time ratio (convert / octree): %.2f\n", theirsMs / oursMs);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // This follows the benchmarks even when a filter selected none of them.
  CompareWithImageMagick();
  return 0;
}
