// Linearizing a 500-page PDF file that cairo wrote (text in two faces), as whole processes in
// interleaved rounds: oxu-pdfcopy --linearize beside qpdf --linearize. Both outputs must pass
// qpdf --check-linearization and hold the original's text (pdftotext); the run fails when one
// does not.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "PdfPeerFolder.h"
#include "pdfengine/pdfdoc/CairoPdf.h"

namespace {

constexpr int kPages = 500;
constexpr int kRounds = 5;
const std::vector<std::string> kFaces = {"DejaVu Sans", "Liberation Serif"};
const std::vector<std::string> kLines = {"The quick brown fox jumps over the lazy dog", "Ελληνικό κείμενο στη σελίδα"};

// 1 when an output is not sound.
int ComparePeers(const std::string& copy) {
  using bench::RunQuiet;
  if (!bench::ToolsPresent({"qpdf", "pdftotext"})) return 0;
  const bench::PdfPeerFolder folder("linearize");
  if (!pdftest::WriteCairoTextPdf(folder.Path("original.pdf"), kPages, 40, kFaces, kLines)) {
    std::printf("\nthe %d-page file could not be written\n", kPages);
    return 0;
  }
  const std::string ours = "'" + copy + "' " + folder.At("original.pdf") + " " + folder.At("ours.pdf") + " --linearize";
  const std::string qpdf = "qpdf --linearize " + folder.At("original.pdf") + " " + folder.At("qpdf.pdf");
  const std::vector<bench::RunTimes> t = bench::TimeRounds(kRounds, {[&] { RunQuiet(ours); }, [&] { RunQuiet(qpdf); }});
  for (const char* leaf : {"ours.pdf", "qpdf.pdf"}) {
    if (!RunQuiet("qpdf --check-linearization " + folder.At(leaf))) {
      std::printf("\n%s does not pass qpdf --check-linearization\n", leaf);
      return 1;
    }
    if (!folder.SameText("original.pdf", leaf)) return 1;
  }
  std::printf("\n%d-page cairo file linearized, both outputs pass the linearization check; %d interleaved rounds\n",
              kPages, kRounds);
  std::printf("%-38s %s\n%-38s %s\n", "", bench::PairHeader("ours", "peer").c_str(), "", bench::PairUnits().c_str());
  std::printf("%-38s %s\n", "oxu-pdfcopy --linearize / qpdf", bench::PairColumns({t[0], t[1]}).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return ComparePeers(OXU_PDFCOPY_PATH);
}
