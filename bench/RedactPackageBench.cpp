// Redacting a 300-page package by the SSN pattern with oxu-redact, as a user runs it: the search,
// the redactions, burning them into every page and writing the burned package. Pages per second
// and the process's peak memory. No other program burns this format, so there is no peer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ProcessRun.h"
#include "hosts/RedactionSamplePackage.h"

namespace {

constexpr int kCopies = 100;  // of the three sample pages
constexpr int kPages = 3 * kCopies;

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-bench-redact-" + std::to_string(getpid()));
  return folder;
}

void BM_Redact300Pages(benchmark::State& state) {
  const std::filesystem::path in = Folder() / "in";
  std::filesystem::create_directories(in);
  if (!redactiontest::WriteSamplePackage(in.string(), kCopies)) {
    state.SkipWithError("the sample package cannot be written");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(Folder() / "out");
    const benchsupport::ProcessRun run = benchsupport::RunProcess(
        {OXU_REDACT_PATH, "--pattern", "oxu::\\#\\#\\#-\\#\\#-\\#\\#\\#\\#", (in / "Index.xdl").string(), "-o",
         (Folder() / "out").string()});
    if (!run.ok) state.SkipWithError("oxu-redact failed");
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["pages_per_s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}

BENCHMARK(BM_Redact300Pages)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5)->ComputeStatistics(
    "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(Folder());
  return 0;
}
