// Redacting packages by the SSN pattern with oxu-redact, as a user runs it: the search, the
// redactions, burning them into every page and writing the burned package. No other program
// burns this format, so there is no peer.
//
// First the 300-page sample (numbers split over runs and pages): pages per second and peak
// memory. Then how the cost grows with the pages: 1,000, 4,000 and 10,000 pages of forty lines,
// ten numbers a page, the sizes run in turn, round after round: the whole run, the time per hit
// and the peak memory, min and median, and how each size's min compares with the 1,000 pages'.
// Every run's burned package must be byte for byte the first run's of its size and hold none
// of the numbers, the first run's must have the SHA-256 recorded for its size, and the package
// redacted must hold every one of them; the program fails when not.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "TextPackage.h"
#include "hosts/RedactionSamplePackage.h"

namespace {

constexpr int kCopies = 100;  // of the three sample pages
constexpr int kPages = 3 * kCopies;
constexpr int kRounds = 3;

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-bench-redact-" + std::to_string(getpid()));
  return folder;
}

benchsupport::ProcessRun Redact(const std::filesystem::path& index, const std::filesystem::path& out) {
  std::filesystem::remove_all(out);
  return benchsupport::MeasureProcess(
      {OXU_REDACT_PATH, "--pattern", benchsupport::NumberPattern(), index.string(), "-o", out.string()});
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
    const benchsupport::ProcessRun run = Redact(in / "Index.xdl", Folder() / "out");
    if (!run.ok) state.SkipWithError("oxu-redact failed");
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["pages_per_s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}

BENCHMARK(BM_Redact300Pages)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5)->ComputeStatistics(
    "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

struct Size {
  Size(int pageCount, const char* burnedDigest) : pages(pageCount), digest(burnedDigest) {}
  int pages;
  const char* digest;  // of the burned package, by FolderDigest
  std::filesystem::path index;
  std::vector<double> seconds;
  std::vector<double> microsecondsPerHit;
  std::vector<double> cpuMicrosecondsPerHit;
  std::vector<double> peakMegabytes;
};

// Relative to the bench's folder, which the comparison works in: the burned index names the
// package it was burned from, and so names it the same in every run.
std::filesystem::path Burned(const Size& size, int round) {
  return "burned-" + std::to_string(size.pages) + "-" + std::to_string(round);
}

// False, with the reason printed, when a run failed or burned something else than the first.
bool RunRound(Size& size, int round) {
  const benchsupport::ProcessRun run = Redact(size.index, Burned(size, round));
  if (!run.ok) {
    std::printf("%d pages: oxu-redact failed\n", size.pages);
    return false;
  }
  const double hits = static_cast<double>(size.pages) * benchsupport::kNumbersPerPage;
  size.seconds.push_back(run.seconds);
  size.microsecondsPerHit.push_back(run.seconds * 1e6 / hits);
  size.cpuMicrosecondsPerHit.push_back(run.cpuSeconds * 1e6 / hits);
  size.peakMegabytes.push_back(static_cast<double>(run.peakKilobytes) / 1024);
  if (round == 0) {
    const std::string digest = benchsupport::FolderDigest(Burned(size, 0));
    if (digest != size.digest) {
      std::printf("%d pages: the burned package's SHA-256 is %s, not %s\n", size.pages, digest.c_str(), size.digest);
      return false;
    }
    const long left = benchsupport::CountNumberHits(OXU_FIND_PATH, Burned(size, 0) / "Index.xdl");
    if (left != 0) {
      std::printf("%d pages: the burned package still holds %ld numbers\n", size.pages, left);
      return false;
    }
    return true;
  }
  const bool same = benchsupport::SameFolderContents(Burned(size, 0), Burned(size, round));
  std::filesystem::remove_all(Burned(size, round));
  if (!same) std::printf("%d pages: round %d burned another package than round 0\n", size.pages, round + 1);
  return same;
}

int CompareSizes() {
  // The packages burned by the build that burns each run of burnt characters into one space; the
  // generator's pages, the fonts they are laid out in and the burn fix these bytes.
  std::vector<Size> sizes = {Size(1000, "43ba998fa7a2b78a0cee59e9b1cbc0449dca6687eb1750b3f449f2858630ae71"),
                             Size(4000, "125cc2adc635ac57387c6574062877fc68788bf30fca1700f602295ef6d2ef77"),
                             Size(10000, "1dd7361cf604150c6417985a5ec102a3dac366a1d424978b97440a732f772ba6")};
  std::filesystem::create_directories(Folder());
  std::filesystem::current_path(Folder());
  for (Size& size : sizes) {
    size.index = benchsupport::PublishTextPackage(OXU_GENERATE_PATH, "in-" + std::to_string(size.pages), size.pages);
    const long hits = size.index.empty() ? -1 : benchsupport::CountNumberHits(OXU_FIND_PATH, size.index);
    if (hits != static_cast<long>(size.pages) * benchsupport::kNumbersPerPage) {
      std::printf("%d pages: the package was not made with its numbers (%ld found)\n", size.pages, hits);
      return 1;
    }
  }
  for (int round = 0; round < kRounds; ++round) {
    for (Size& size : sizes) {
      if (!RunRound(size, round)) return 1;
    }
  }
  std::printf("\noxu-redact --pattern, ten numbers a page, sizes in turn over %d rounds; every round burned the same bytes\n",
              kRounds);
  std::printf("%7s %7s %9s %9s %11s %11s %11s %11s %9s %9s %8s %8s\n", "pages", "hits", "min s", "median",
              "min us/hit", "median", "min cpu us", "median", "min MB", "median", "x time", "x memory");
  const bench::RunTimes base = bench::Summarise(sizes.front().seconds);
  const bench::RunTimes basePeak = bench::Summarise(sizes.front().peakMegabytes);
  for (const Size& size : sizes) {
    const bench::RunTimes whole = bench::Summarise(size.seconds);
    const bench::RunTimes perHit = bench::Summarise(size.microsecondsPerHit);
    const bench::RunTimes cpuPerHit = bench::Summarise(size.cpuMicrosecondsPerHit);
    const bench::RunTimes peak = bench::Summarise(size.peakMegabytes);
    std::printf("%7d %7d %9.2f %9.2f %11.1f %11.1f %11.1f %11.1f %9.1f %9.1f %8.2f %8.2f\n", size.pages,
                size.pages * benchsupport::kNumbersPerPage, whole.min, whole.median, perHit.min, perHit.median,
                cpuPerHit.min, cpuPerHit.median, peak.min, peak.median, whole.min / base.min, peak.min / basePeak.min);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const int status = CompareSizes();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(Folder());
  return status;
}
