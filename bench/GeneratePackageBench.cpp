// Publishing a 500-page source through its loader with oxu-generate, as a user runs it: pages
// per second and the process's peak memory, once as the pages come and once with the loader
// announcing a memory need on every page, so that the document swaps the pages it holds out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace {

constexpr int kPages = 500;

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("oxu-bench-generate-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// A source of drawings with a title line of text each; with `notices`, each page first asks for
// memory (64 MB).
std::filesystem::path MakeSource(bool notices) {
  const std::filesystem::path path = Folder() / (notices ? "swapping.oxt" : "plain.oxt");
  std::ofstream out(path);
  out << "oxt 1\n";
  for (int page = 0; page < kPages; ++page) {
    out << "page \"Sheet " << page + 1 << "\"\n"
        << "0x8001 [f32 0 0 1700 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n";
    if (notices) out << "0x8018 i32 67108864\n";
    out << "0x2003 f32 2\n";
    for (int line = 0; line < 200; ++line)
      out << "0x1001 f32 " << 50 + line * 8 << " 50 " << 1650 - line * 8 << " 1050\n";
    out << "0x2013 chars \"Arial\"\n0x200E f32 30\n"
        << "0x1027 i32 31 text \"Sheet title see www.example.org\" f32 100 1000 0 u8 0 255 255 255 0 null\n";
  }
  return path;
}

benchsupport::ProcessRun Generate(const std::filesystem::path& source, const std::filesystem::path& out) {
  std::filesystem::remove_all(out);
  return benchsupport::RunProcess({OXU_GENERATE_PATH, source.string(), out.string()});
}

void BM_Generate500Pages(benchmark::State& state, bool notices) {
  const std::filesystem::path source = MakeSource(notices);
  long peak = 0;
  for (auto _ : state) {
    const benchsupport::ProcessRun run = Generate(source, Folder() / "out");
    if (!run.ok) state.SkipWithError("oxu-generate failed");
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["pages_per_s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}

BENCHMARK_CAPTURE(BM_Generate500Pages, pages_as_they_come, false)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Generate500Pages, with_memory_notices, true)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(Folder());
  return 0;
}
