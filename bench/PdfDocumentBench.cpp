// Opening a 1000-page PDF file that cairo wrote, its copy with object streams and
// cross-reference streams (qpdf --object-streams=generate), and its copy without its
// cross-reference table (which must be repaired by scanning). In process: open plus every
// page's boxes and rotation. As whole processes beside peers on the same file, interleaved
// pairs: oxu-pdfinfo (every page's boxes) beside `mutool pages` (every page's boxes) and
// `qpdf --show-npages`; and oxu-pdfinfo on the repaired copy beside `qpdf --check` on it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PairedRuns.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/pdfdoc/CairoPdf.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"

namespace {

using namespace pdfengine;

constexpr int kPages = 1000;

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-pdf-" + std::to_string(getpid()));
}
std::string PathOf(const char* leaf) { return (Folder() / leaf).string(); }

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The three files, written once per run; false when one could not be made.
bool MakeFiles() {
  static const bool made = [] {
    std::filesystem::create_directories(Folder());
    if (!pdftest::WriteCairoPdf(PathOf("cairo.pdf"), kPages)) return false;
    if (!Run("qpdf --object-streams=generate '" + PathOf("cairo.pdf") + "' '" + PathOf("objstm.pdf") + "'")) return false;
    // The file without its cross-reference table: "startxref" names an offset where none is.
    std::ifstream in(PathOf("cairo.pdf"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t xref = bytes.rfind("\nxref\n"), trailer = bytes.rfind("trailer");
    if (xref == std::string::npos || trailer == std::string::npos || trailer < xref) return false;
    std::ofstream(PathOf("noxref.pdf"), std::ios::binary) << bytes.substr(0, xref + 1) << bytes.substr(trailer);
    return true;
  }();
  return made;
}

// Opens the file and reads every page's boxes and rotation; answers the page count.
int32_t ReadPages(const std::string& path) {
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str());
  if (!doc) return -1;
  const int32_t count = doc->GetPageCount();
  double box[4];
  for (int32_t i = 0; i < count; ++i) {
    PdfPage* page = doc->GetPage(i);
    page->GetBox(kMediaBox, box);
    page->GetBox(kCropBox, box);
    benchmark::DoNotOptimize(page->GetRotate());
    page->Unload();
  }
  doc->Release();
  return count;
}

void Pages(benchmark::State& state, const char* leaf) {
  if (!MakeFiles()) {
    state.SkipWithError("the files could not be made (cairo, qpdf)");
    return;
  }
  gco_Initialize(1);
  for (auto _ : state) {
    if (ReadPages(PathOf(leaf)) != kPages) state.SkipWithError("the file did not read");
  }
  gco_Initialize(0);
}

void BM_CairoFilePages(benchmark::State& state) { Pages(state, "cairo.pdf"); }
void BM_ObjectStreamFilePages(benchmark::State& state) { Pages(state, "objstm.pdf"); }
void BM_RepairedFilePages(benchmark::State& state) { Pages(state, "noxref.pdf"); }
BENCHMARK(BM_CairoFilePages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectStreamFilePages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepairedFilePages)->Unit(benchmark::kMillisecond);

void ComparePeers(const std::string& hosts) {
  if (!MakeFiles()) return;
  struct Row {
    const char* what;
    const char* leaf;
    const char* peer;
  } const kRows[] = {
      {"cairo, boxes / mutool pages", "cairo.pdf", "mutool pages"},
      {"cairo, boxes / qpdf --show-npages", "cairo.pdf", "qpdf --show-npages"},
      {"objstm, boxes / mutool pages", "objstm.pdf", "mutool pages"},
      {"objstm, boxes / qpdf --show-npages", "objstm.pdf", "qpdf --show-npages"},
      {"no xref, repair / qpdf --check", "noxref.pdf", "qpdf --check"},
  };
  std::printf("\n%d-page files as whole processes: oxu-pdfinfo (ours) beside the peer; 15 interleaved pairs\n", kPages);
  std::printf("%-36s %s\n%-36s %s\n", "", bench::PairHeader("ours", "peer").c_str(), "", bench::PairUnits().c_str());
  for (const Row& row : kRows) {
    const std::string file = "'" + PathOf(row.leaf) + "'";
    const std::string ours = "'" + hosts + "/oxu-pdfinfo' " + file + " >/dev/null 2>&1";
    const std::string peer = std::string(row.peer) + " " + file + " >/dev/null 2>&1";
    const std::string tool = std::string(row.peer).substr(0, std::string(row.peer).find(' '));
    if (!Run("command -v " + tool)) {
      std::printf("%-36s (%s is not installed)\n", row.what, tool.c_str());
      continue;
    }
    const bench::PairedTimes t =
        bench::TimePairs(15, [&] { (void)std::system(ours.c_str()); }, [&] { (void)std::system(peer.c_str()); });
    std::printf("%-36s %s\n", row.what, bench::PairColumns(t).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ComparePeers(OXU_HOST_FOLDER);
  std::filesystem::remove_all(Folder());
  return 0;
}
