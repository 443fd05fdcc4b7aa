// Opening a 1000-page package of text pages: what the viewer needs before it shows anything
// (page count, every page's extents and label, from the index alone), and the time to the first
// page (open plus loading page 0). A counter reports the heap the open document holds. Then the
// time to the first page beside libxml2 reading the package's index into its tree, in the same
// process, as interleaved pairs. Last, oxu-render drawing the first page of a 10,000-page package
// whose pages carry text, beside the same package with an empty text index: interleaved whole
// processes, time and peak memory; the pictures must be the same bytes, and a search of the
// package with text must find every number its pages hold.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "TextPackage.h"
#include "ThousandPagePackage.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/ZODTextIndex.h"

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

namespace {

constexpr int kLargePages = 10000;
constexpr int kRenderPairs = 7;

std::filesystem::path LargeFolder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-first-page-" + std::to_string(getpid()));
}

// The package again, its text index holding no page's text (written as the package writes it).
std::filesystem::path WithoutText(const std::filesystem::path& index) {
  const std::filesystem::path copy = LargeFolder() / "without-text";
  std::filesystem::copy(index.parent_path(), copy, std::filesystem::copy_options::recursive);
  std::ifstream original(copy / "Text.idx", std::ios::binary);
  const bool compressed = original.get() == 0x1f && original.get() == 0x8b;
  original.close();
  OXU::ZODTextIndex empty;
  empty.SetPageCount(kLargePages);
  const std::string target = (copy / "Text.idx").string();
  if (!empty.Write(OXU::DLString(std::u16string(target.begin(), target.end()).c_str()),
                   compressed ? OXU::ZODTextIndex::kWriteCompressed : 0))
    return {};
  return copy / "Index.xdl";
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct RenderRuns {
  std::vector<double> milliseconds;
  std::vector<double> peakMegabytes;
};

bool RenderFirstPage(const std::filesystem::path& index, const std::filesystem::path& picture, RenderRuns& runs) {
  const benchsupport::ProcessRun run =
      benchsupport::MeasureProcess({OXU_RENDER_PATH, index.string(), "--page", "1", "-o", picture.string()});
  runs.milliseconds.push_back(run.seconds * 1000);
  runs.peakMegabytes.push_back(static_cast<double>(run.peakKilobytes) / 1024);
  return run.ok;
}

int CompareFirstPageWithoutTextIndex() {
  const std::filesystem::path withText =
      benchsupport::PublishTextPackage(OXU_GENERATE_PATH, LargeFolder() / "with-text", kLargePages);
  const std::filesystem::path withoutText = withText.empty() ? withText : WithoutText(withText);
  if (withoutText.empty()) {
    std::printf("\nthe %d-page package cannot be made\n", kLargePages);
    return 1;
  }
  const long hits = benchsupport::CountNumberHits(OXU_FIND_PATH, withText);
  if (hits != static_cast<long>(kLargePages) * benchsupport::kNumbersPerPage) {
    std::printf("\na search of the %d-page package found %ld numbers of %d\n", kLargePages, hits,
                kLargePages * benchsupport::kNumbersPerPage);
    return 1;
  }
  RenderRuns ours, empty;
  const std::filesystem::path oursPicture = LargeFolder() / "with-text.png";
  const std::filesystem::path emptyPicture = LargeFolder() / "without-text.png";
  for (int i = 0; i <= kRenderPairs; ++i) {
    if (!RenderFirstPage(withText, oursPicture, ours) || !RenderFirstPage(withoutText, emptyPicture, empty)) {
      std::printf("\noxu-render failed on the %d-page package\n", kLargePages);
      return 1;
    }
    if (Bytes(oursPicture) != Bytes(emptyPicture)) {
      std::printf("\nthe first page of the %d-page package is drawn differently without its text index\n",
                  kLargePages);
      return 1;
    }
  }
  // The first pair only warmed the caches.
  for (RenderRuns* runs : {&ours, &empty}) {
    runs->milliseconds.erase(runs->milliseconds.begin());
    runs->peakMegabytes.erase(runs->peakMegabytes.begin());
  }
  const bench::PairedTimes times{bench::Summarise(ours.milliseconds), bench::Summarise(empty.milliseconds)};
  const bench::PairedTimes peaks{bench::Summarise(ours.peakMegabytes), bench::Summarise(empty.peakMegabytes)};
  std::printf("\noxu-render, first page of a %d-page package with text beside the same package with an empty\n"
              "text index, interleaved runs; the same picture, and a search found all %ld numbers:\n",
              kLargePages, hits);
  std::printf("%s\n%s\n%s\n", bench::PairHeader("with text", "empty idx").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(times).c_str());
  std::printf("peak memory, MB (same columns):\n%s\n", bench::PairColumns(peaks).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CompareWithLibxml2();
  benchsupport::RemoveThousandPagePackage();
  const int status = CompareFirstPageWithoutTextIndex();
  std::filesystem::remove_all(LargeFolder());
  return status;
}
