// Exporting the 1000-page text package to PDF with oxu-export, against pdftocairo -pdf
// rewriting the same pages from a PDF (8.5 x 11 inches, 40 lines of 14.4-point Liberation Sans
// each, written with cairo). Both sides run as whole processes, interleaved (ours, peer,
// ours...); each side's fastest and median run are reported with our ratio. Before anything is
// timed both files must pass qpdf --check and hold the same number of pages; a difference fails
// the run.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "TextPackage.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kPages = 1000;
constexpr int kRounds = 3;

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-bench-pdf-export-" + std::to_string(getpid()));
  return folder;
}

// The page count of a file qpdf finds sound; -1 otherwise.
int SoundPages(const std::string& pdf) {
  if (std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()) != 0) return -1;
  const std::string pages = testsupport::CommandOutput("qpdf --show-npages '" + pdf + "' 2>/dev/null");
  return pages.empty() ? -1 : std::stoi(pages);
}

bool Ours(const std::string& index, const std::string& out) {
  return benchsupport::RunProcess({OXU_EXPORT_PATH, index, "--pdf", out}).ok;
}

bool Peer(const std::string& pdf, const std::string& out) {
  return std::system(("pdftocairo -pdf '" + pdf + "' '" + out + "'").c_str()) == 0;
}

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v pdftocairo").empty() ||
      testsupport::CommandOutput("command -v qpdf").empty()) {
    std::printf("pdf export: pdftocairo or qpdf missing; skipped\n");
    return 0;
  }
  const std::filesystem::path folder = Folder();
  const std::filesystem::path index = benchsupport::PublishTextPackage(OXU_GENERATE_PATH, folder / "text", kPages);
  const std::string pdf = (folder / "pages.pdf").string();
  if (index.empty() || !benchsupport::WriteTextPackagePdf(pdf, kPages)) {
    std::fprintf(stderr, "pdf export: the package or its PDF cannot be made\n");
    return 1;
  }
  const std::string ours = (folder / "ours.pdf").string(), peer = (folder / "peer.pdf").string();
  if (!Ours(index.string(), ours) || !Peer(pdf, peer)) {
    std::fprintf(stderr, "pdf export: a side failed\n");
    return 1;
  }
  const int ourPages = SoundPages(ours), peerPages = SoundPages(peer);
  if (ourPages != kPages || peerPages != kPages) {
    std::fprintf(stderr, "pdf export: the files differ: %d and %d sound pages\n", ourPages, peerPages);
    return 1;
  }
  bool failed = false;
  const bench::PairedTimes times =
      bench::TimePairs(kRounds, [&] { failed |= !Ours(index.string(), ours); }, [&] { failed |= !Peer(pdf, peer); });
  std::printf("pdf export, %d pages, ms: ours min median, peer min median, ratio min median\n", kPages);
  std::printf("  oxu-export --pdf vs pdftocairo -pdf %s\n", bench::PairColumns(times).c_str());
  std::filesystem::remove_all(folder);
  return failed ? 1 : 0;
}
