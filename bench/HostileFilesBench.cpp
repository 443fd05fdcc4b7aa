// How long each hostile file of the hostile-files table takes to be met by its host (or the
// burn pass), and the peak memory of that child process; and sealing a package of 40,000 pages.
// The goal: every refusal under a second and a few hundred MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "export/XDL2CSFManager.h"
#include "hosts/HostileFiles.h"

namespace {

// The lambda runs once, on the first call, so later callers get the same folder without creating
// it again. The process id in the name keeps two benchmark runs at the same time out of each
// other's files. main removes the folder after the last benchmark.
const std::string& Folder() {
  static const std::string folder = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("oxu-bench-hostile-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

// Built once, on the first call, which comes from RegisterAll, so making the cases falls outside
// every timed run. The index that each benchmark is registered with stays valid because the vector
// is const and lives until the program ends.
const std::vector<OXU::Hostile::HostileCase>& Cases() {
  static const std::vector<OXU::Hostile::HostileCase> cases = OXU::Hostile::MakeHostileCases(Folder(), OXU_FIXTURES);
  return cases;
}

void BM_HostileFile(benchmark::State& state, size_t index) {
  const OXU::Hostile::HostileCase& hostile = Cases()[index];
  long peak = 0;
  for (auto _ : state) {
    const OXU::Hostile::ChildResult result = OXU::Hostile::RunCase(hostile, OXU_HOST_FOLDER, Folder() + "/stderr.txt");
    // A time only counts when the child ended by itself with the exit status its case expects; a
    // child that did not exit normally, or gave another status, turns the run into an error.
    if (!result.exited || result.status != hostile.expected.exitStatus) state.SkipWithError("not met as the table says");
    // The time reported is the one RunCase measured for the child, which is why the registration
    // asks for manual time.
    state.SetIterationTime(result.seconds);
    peak = std::max(peak, result.peakKilobytes);
  }
  // Kilobytes to megabytes: a peak of 204800 is shown as 200.
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}

// A package of 40,000 copies of the fixture page, sealed in process.
void BM_Seal40000Pages(benchmark::State& state) {
  constexpr int kPages = 40000;
  const std::string folder = Folder() + "/pages";
  std::filesystem::create_directories(folder);
  std::ofstream index(folder + "/Index.xdl");
  index << "<OXUDLPackage majorversion=\"2\"><OXUDLDocument>2.0.0</OXUDLDocument><PageCount>" << kPages
        << "</PageCount><CompressedDLFiles>true</CompressedDLFiles><PageList>";
  for (int i = 0; i < kPages; ++i) {
    const std::string name = "Page" + std::to_string(i) + ".zdl";
    // The function runs again for each repetition and finds the pages of the one before; without
    // overwrite_existing the copy would throw on Page0.zdl.
    std::filesystem::copy_file(std::string(OXU_FIXTURES) + "/export/package/Page0.zdl", folder + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
    index << "<Page><PageID>" << name << "</PageID></Page>";
  }
  index << "</PageList></OXUDLPackage>\n";
  // Closing flushes the index to disk before WritePackage is given its path.
  index.close();
  // Holds the folder, not the index file; the file names are appended below. Each char becomes one
  // UTF-16 unit, which is exact for ASCII paths.
  const std::u16string indexPath(folder.begin(), folder.end());
  for (auto _ : state) {
    OXU::CXDL2CSFManager manager;
    const std::u16string out = indexPath + u"/sealed.csf";
    if (!manager.WritePackage(nullptr, nullptr, (indexPath + u"/Index.xdl").c_str(), out.c_str(), false, nullptr,
                              nullptr))
      state.SkipWithError("not sealed");
  }
}

// Each case runs its child once per repetition, three times in all, and only the aggregates are
// printed, with the fastest run added to them as "min".
void RegisterAll() {
  for (size_t i = 0; i < Cases().size(); ++i)
    benchmark::RegisterBenchmark(("BM_HostileFile/" + Cases()[i].name).c_str(), BM_HostileFile, i)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("BM_Seal40000Pages", BM_Seal40000Pages)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
