// One chained oxu-export run writing PDF, package and secure container from the 1000-page text
// package, against the three exports run one after another. Both sides run as whole processes,
// interleaved; each reports its fastest and median run. Before anything is timed both sides'
// outputs must agree: the PDFs pass qpdf --check with the same page text (pdftotext), the
// packages hold the same files byte for byte, and the containers the same entries (oxu-csf
// info); a difference fails the run.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "TextPackage.h"
#include "support/CommandOutput.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPages = 1000;
constexpr int kRounds = 3;

struct Outputs {
  fs::path pdf, xdl, csf;
};

Outputs In(const fs::path& folder) { return {folder / "out.pdf", folder / "pkg", folder / "out.csf"}; }

bool Chained(const std::string& index, const Outputs& out) {
  return benchsupport::RunProcess({OXU_EXPORT_PATH, index, "--pdf", out.pdf.string(), "--xdl", out.xdl.string(),
                                   "--csf", out.csf.string()})
      .ok;
}

bool OneByOne(const std::string& index, const Outputs& out) {
  return benchsupport::RunProcess({OXU_EXPORT_PATH, index, "--pdf", out.pdf.string()}).ok &&
         benchsupport::RunProcess({OXU_EXPORT_PATH, index, "--xdl", out.xdl.string()}).ok &&
         benchsupport::RunProcess({OXU_EXPORT_PATH, index, "--csf", out.csf.string()}).ok;
}

std::string PdfText(const fs::path& pdf) {
  if (std::system(("qpdf --check '" + pdf.string() + "' >/dev/null 2>&1").c_str()) != 0) return {};
  return testsupport::CommandOutput("pdftotext '" + pdf.string() + "' - 2>/dev/null");
}

// The container's entries as oxu-csf lists them, without its own name.
std::string Entries(const fs::path& csf) {
  return testsupport::CommandOutput("'" OXU_CSF_PATH "' info '" + csf.string() + "' </dev/null 2>/dev/null | grep -i entr");
}

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v qpdf").empty() || testsupport::CommandOutput("command -v pdftotext").empty()) {
    std::printf("exporter chain: qpdf or pdftotext missing; skipped\n");
    return 0;
  }
  const fs::path folder = fs::temp_directory_path() / ("oxu-bench-exporter-chain-" + std::to_string(getpid()));
  const fs::path index = benchsupport::PublishTextPackage(OXU_GENERATE_PATH, folder / "text", kPages);
  fs::create_directories(folder / "chain");
  fs::create_directories(folder / "single");
  const Outputs chain = In(folder / "chain"), single = In(folder / "single");
  if (index.empty() || !Chained(index.string(), chain) || !OneByOne(index.string(), single)) {
    std::fprintf(stderr, "exporter chain: a side failed\n");
    fs::remove_all(folder);
    return 1;
  }
  const std::string text = PdfText(chain.pdf);
  if (text.empty() || text != PdfText(single.pdf) || !benchsupport::SameFolderContents(chain.xdl, single.xdl) ||
      Entries(chain.csf).empty() || Entries(chain.csf) != Entries(single.csf)) {
    std::fprintf(stderr, "exporter chain: the outputs differ\n");
    fs::remove_all(folder);
    return 1;
  }
  bool failed = false;
  const bench::PairedTimes times = bench::TimePairs(
      kRounds, [&] { failed |= !Chained(index.string(), chain); }, [&] { failed |= !OneByOne(index.string(), single); });
  std::printf("exporter chain, %d pages, ms: ours min median, peer min median, ratio min median\n", kPages);
  std::printf("  --pdf --xdl --csf in one run vs three runs %s\n", bench::PairColumns(times).c_str());
  fs::remove_all(folder);
  return failed ? 1 : 0;
}
