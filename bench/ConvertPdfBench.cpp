// Converting a 50-page text PDF with oxu-convert (the print stand-in draws its pages through the
// PDF engine's metafile sink) against pdftoppm drawing the same pages at 72 dpi. Runs are
// interleaved; each side reports its fastest and median run. The two must agree on the page
// count, or the comparison is void and the program fails. Then the peak memory of converting 10
// and 10,000 pages, which page-by-page printing keeps close: the program fails when the long
// file takes more than half as much again.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "TextPdf.h"

namespace {

constexpr int kPages = 50;
constexpr int kRounds = 3;
constexpr double kMostMemoryGrowth = 1.5;
namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / ("oxu-bench-convert-pdf-" + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

fs::path MakePdf(int pages) {
  return benchsupport::WriteTextPdf(Folder() / ("text-" + std::to_string(pages) + ".pdf"), pages);
}

int IndexPageCount(const fs::path& index) {
  std::ifstream in(index);
  std::stringstream text;
  text << in.rdbuf();
  const size_t at = text.str().find("<PageCount>");
  return at == std::string::npos ? -1 : std::atoi(text.str().c_str() + at + 11);
}

int FilesIn(const fs::path& folder) {
  int count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) count += entry.path().extension() == ".ppm";
  return count;
}

long PeakOfConverting(const fs::path& pdf, int* pages) {
  const fs::path out = Folder() / "peak";
  fs::remove_all(out);
  const benchsupport::ProcessRun run = benchsupport::MeasureProcess({OXU_CONVERT_PATH, pdf.string(), out.string()});
  *pages = IndexPageCount(out / "Index.xdl");
  return run.ok ? run.peakKilobytes : -1;
}

}  // namespace

int main() {
  const fs::path source = MakePdf(kPages);
  const fs::path ours = Folder() / "package";
  const fs::path peer = Folder() / "ppm";
  bool failed = false;
  const bench::PairedTimes times = bench::TimePairs(
      kRounds,
      [&] {
        fs::remove_all(ours);
        failed |= !benchsupport::RunProcess({OXU_CONVERT_PATH, source.string(), ours.string()}).ok;
      },
      [&] {
        fs::remove_all(peer);
        fs::create_directories(peer);
        failed |= !benchsupport::RunProcess({"/usr/bin/pdftoppm", "-r", "72", source.string(), (peer / "page").string()}).ok;
      });
  const int ourPages = IndexPageCount(ours / "Index.xdl");
  const int peerPages = FilesIn(peer);
  int fewPages = 0, manyPages = 0;
  const long few = PeakOfConverting(MakePdf(10), &fewPages);
  const long many = PeakOfConverting(MakePdf(10000), &manyPages);
  std::error_code error;
  fs::remove_all(Folder(), error);
  if (failed || ourPages != peerPages || ourPages != kPages || fewPages != 10 || manyPages != 10000) {
    std::fprintf(stderr, "convert_pdf: the sides differ: oxu-convert %d pages, pdftoppm %d pages, %d and %d of 10 and "
                 "10000%s\n", ourPages, peerPages, fewPages, manyPages, failed ? " (a run failed)" : "");
    return 1;
  }
  std::printf("%-24s %s\n%-24s %s\n", "", bench::PairHeader("oxu-convert", "pdftoppm").c_str(), "",
              bench::PairUnits().c_str());
  std::printf("%-24s %s\n", "50-page text PDF", bench::PairColumns(times).c_str());
  std::printf("peak memory of oxu-convert: 10 pages %ld KB, 10000 pages %ld KB (%.2fx)\n", few, many,
              static_cast<double>(many) / few);
  if (static_cast<double>(many) > kMostMemoryGrowth * static_cast<double>(few)) {
    std::fprintf(stderr, "convert_pdf: 10000 pages take more than %.1fx the memory of 10\n", kMostMemoryGrowth);
    return 1;
  }
  return 0;
}
