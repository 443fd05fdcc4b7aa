// Rewriting a 200-page PDF file that cairo wrote (text in four faces), as whole processes in
// interleaved rounds: oxu-pdfcopy --rewrite (every page's content interpreted and written anew)
// beside qpdf and mutool clean rewriting the file. Every output must pass qpdf --check and hold
// the original's text, page by page (pdftotext); the run fails when one does not. (Pictures are
// not compared byte for byte: the content writer rounds coordinates to three decimals.)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "PdfPeerFolder.h"
#include "pdfengine/pdfdoc/CairoPdf.h"

namespace {

constexpr int kPages = 200;
constexpr int kRounds = 7;
const std::vector<std::string> kFaces = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Liberation Serif"};
const std::vector<std::string> kLines = {"The quick brown fox jumps over the lazy dog", "Œuvre naïve — ‰ ∑ ≠ №",
                                         "Ελληνικό κείμενο στη σελίδα", "Привет, мир: страница"};

// Whether the file passes qpdf's check and holds the original's text, page by page.
bool Sound(const bench::PdfPeerFolder& folder, const std::string& leaf) {
  if (!bench::RunQuiet("qpdf --check " + folder.At(leaf))) {
    std::printf("\n%s does not pass qpdf --check\n", leaf.c_str());
    return false;
  }
  return folder.SameText("original.pdf", leaf);
}

// 1 when an output is not sound.
int ComparePeers(const std::string& copy) {
  using bench::RunQuiet;
  if (!bench::ToolsPresent({"qpdf", "mutool", "pdftotext"})) return 0;
  const bench::PdfPeerFolder folder("rewrite");
  if (!pdftest::WriteCairoTextPdf(folder.Path("original.pdf"), kPages, 40, kFaces, kLines)) {
    std::printf("\nthe %d-page file could not be written\n", kPages);
    return 0;
  }
  const std::string ours = "'" + copy + "' " + folder.At("original.pdf") + " " + folder.At("ours.pdf") + " --rewrite";
  const std::string qpdf = "qpdf " + folder.At("original.pdf") + " " + folder.At("qpdf.pdf");
  const std::string mutool = "mutool clean " + folder.At("original.pdf") + " " + folder.At("mutool.pdf");
  const std::vector<bench::RunTimes> t = bench::TimeRounds(
      kRounds, {[&] { RunQuiet(ours); }, [&] { RunQuiet(qpdf); }, [&] { RunQuiet(mutool); }});
  for (const char* leaf : {"ours.pdf", "qpdf.pdf", "mutool.pdf"}) {
    if (!Sound(folder, leaf)) return 1;
  }
  std::printf("\n%d-page cairo file rewritten, every output sound; %d interleaved rounds\n", kPages, kRounds);
  std::printf("%-38s %s\n%-38s %s\n", "", bench::PairHeader("ours", "peer").c_str(), "", bench::PairUnits().c_str());
  std::printf("%-38s %s\n", "oxu-pdfcopy --rewrite / qpdf", bench::PairColumns({t[0], t[1]}).c_str());
  std::printf("%-38s %s\n", "oxu-pdfcopy --rewrite / mutool clean", bench::PairColumns({t[0], t[2]}).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ComparePeers(OXU_PDFCOPY_PATH);
}
