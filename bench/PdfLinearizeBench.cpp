// Linearizing a 500-page PDF file that cairo wrote (text in two faces), as whole processes in
// interleaved rounds: oxu-pdfcopy --linearize beside qpdf --linearize. Both outputs must pass
// qpdf --check-linearization and hold the original's text (pdftotext); the run fails when one
// does not.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "pdfengine/pdfdoc/CairoPdf.h"

namespace {

constexpr int kPages = 500;
constexpr int kRounds = 5;
const std::vector<std::string> kFaces = {"DejaVu Sans", "Liberation Serif"};
const std::vector<std::string> kLines = {"The quick brown fox jumps over the lazy dog", "Ελληνικό κείμενο στη σελίδα"};

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-linearize-" + std::to_string(getpid()));
}
std::string At(const std::string& leaf) { return "'" + (Folder() / leaf).string() + "'"; }
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Whether the file passes qpdf's linearization check and holds the original's text.
bool Sound(const std::string& leaf) {
  if (!Run("qpdf --check-linearization " + At(leaf))) {
    std::printf("\n%s does not pass qpdf --check-linearization\n", leaf.c_str());
    return false;
  }
  if (!Run("pdftotext " + At("original.pdf") + " " + At("before.txt")) || !Run("pdftotext " + At(leaf) + " " + At("after.txt")) ||
      !Run("cmp " + At("before.txt") + " " + At("after.txt"))) {
    std::printf("\nthe text of %s is not the original's\n", leaf.c_str());
    return false;
  }
  return true;
}

// 1 when an output is not sound.
int ComparePeers(const std::string& copy) {
  std::filesystem::create_directories(Folder());
  for (const char* tool : {"qpdf", "pdftotext"}) {
    if (!Run(std::string("command -v ") + tool)) {
      std::printf("\n(%s is not installed)\n", tool);
      return 0;
    }
  }
  if (!pdftest::WriteCairoTextPdf((Folder() / "original.pdf").string(), kPages, 40, kFaces, kLines)) {
    std::printf("\nthe %d-page file could not be written\n", kPages);
    return 0;
  }
  const std::string ours = "'" + copy + "' " + At("original.pdf") + " " + At("ours.pdf") + " --linearize";
  const std::string qpdf = "qpdf --linearize " + At("original.pdf") + " " + At("qpdf.pdf");
  const std::vector<bench::RunTimes> t = bench::TimeRounds(kRounds, {[&] { Run(ours); }, [&] { Run(qpdf); }});
  for (const char* leaf : {"ours.pdf", "qpdf.pdf"}) {
    if (!Sound(leaf)) return 1;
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
  const int differ = ComparePeers(OXU_PDFCOPY_PATH);
  std::filesystem::remove_all(Folder());
  return differ;
}
