// Opening a 1000-page package: what the viewer needs before it shows anything (page count,
// every page's extents and label, from the index alone), and the time to the first page
// (open plus loading page 0). A counter reports the heap the open document holds. Then the time
// to the first page beside libxml2 reading the package's index into its tree, in the same
// process, as interleaved pairs.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "PairedRuns.h"
#include "ThousandPagePackage.h"
#include "displaylist/document/ZODElaborateDocument.h"

namespace {

constexpr int kPages = benchsupport::kPackagePages;

size_t HeapInUse() { return mallinfo2().uordblks; }

const OXU::DLString& PackageIndexPath() { return benchsupport::ThousandPagePackage(); }

void BM_OpenPackageCountAndExtents(benchmark::State& state) {
  const OXU::DLString& path = PackageIndexPath();
  if (path.GetLength() == 0) state.SkipWithError("package not written");
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    OXU::ZODElaborateDocument document;
    document.OpenSourceFile(path, u"");
    float width = 0;
    for (int page = 0; page < document.GetPageCount(); ++page) width += document.GetPageExtents(page)->GetWidth();
    benchmark::DoNotOptimize(width);
    held = HeapInUse() - before;
    if (document.GetPageCount() != kPages || document.IsPageLoaded(0)) state.SkipWithError("pages were loaded");
  }
  state.counters["heap_KiB_held"] = static_cast<double>(held) / 1024;
}
BENCHMARK(BM_OpenPackageCountAndExtents)->Unit(benchmark::kMillisecond);

void BM_TimeToFirstPage(benchmark::State& state) {
  const OXU::DLString& path = PackageIndexPath();
  for (auto _ : state) {
    OXU::ZODElaborateDocument document;
    document.OpenSourceFile(path, u"");
    benchmark::DoNotOptimize(document.GetPage(0));
  }
}
BENCHMARK(BM_TimeToFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace

void CompareWithLibxml2() {
  const OXU::DLString& path = PackageIndexPath();
  if (path.GetLength() == 0) return;
  OXU::DLString indexName = path;
  const std::string index = indexName.ToMultiByte(false, OXU::DLString::EncUTF8, false);
  xmlInitParser();
  bench::KeepFreesWithTheirSide();
  const bench::PairedTimes t = bench::TimePairs(
      15,
      [&] {
        OXU::ZODElaborateDocument document;
        document.OpenSourceFile(path, u"");
        benchmark::DoNotOptimize(document.GetPage(0));
      },
      [&] { xmlFreeDoc(xmlReadFile(index.c_str(), nullptr, XML_PARSE_NONET)); });
  std::printf("\nTime to the first page of the %d-page package (ours) beside libxml2 reading its index (peer),\n"
              "interleaved runs (index %ju bytes):\n",
              kPages, static_cast<uintmax_t>(std::filesystem::file_size(index)));
  std::printf("%s\n%s\n%s\n", bench::PairHeader("first page", "libxml2").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(t).c_str());
  xmlCleanupParser();
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CompareWithLibxml2();
  benchsupport::RemoveThousandPagePackage();
  return 0;
}
