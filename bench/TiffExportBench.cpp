// Exporting the 1000-page text package to one Group 4 multi-page TIFF with oxu-export, against
// pdftocairo -tiff -mono (one TIFF a page) joined by tiffcp -c g4 over the same pages as a PDF:
// 8.5 x 11 inches, 40 lines of 14.4-point Liberation Sans each, written here with cairo where
// the package has them. Both sides run as whole processes, interleaved (ours, peer, ours...),
// at 200 dots per inch; each side's fastest and median run are reported with our ratio. Before
// anything is timed both files must hold 1000 pages of the same pixel sizes, one bit deep in
// Group 4; a difference fails the run.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "TextPackage.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kPages = 1000;
constexpr int kRounds = 3;
constexpr const char* kDpi = "200";

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-bench-tiff-export-" + std::to_string(getpid()));
  return folder;
}

// Each page's "width x height bits compression" as tiffinfo gives it.
std::vector<std::string> PageShapes(const std::string& tiff) {
  const std::string info = testsupport::CommandOutput("tiffinfo '" + tiff + "' 2>/dev/null");
  std::vector<std::string> pages;
  std::string size, bits;
  size_t at = 0;
  while (at < info.size()) {
    const size_t end = info.find('\n', at);
    const std::string line = info.substr(at, end == std::string::npos ? std::string::npos : end - at);
    unsigned width = 0, height = 0;
    if (std::sscanf(line.c_str(), "  Image Width: %u Image Length: %u", &width, &height) == 2)
      size = std::to_string(width) + " x " + std::to_string(height);
    if (line.find("Bits/Sample: ") != std::string::npos) bits = line.substr(line.find(": ") + 2);
    if (line.find("Compression Scheme: ") != std::string::npos)
      pages.push_back(size + " " + bits + " " + line.substr(line.find(": ") + 2));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return pages;
}

bool Ours(const std::string& index, const std::string& out) {
  return benchsupport::RunProcess({OXU_EXPORT_PATH, index, "--tiff", out, "--dpi", kDpi, "--compression", "g4"}).ok;
}

bool Peer(const std::string& pdf, const std::filesystem::path& pages, const std::string& out) {
  std::filesystem::remove_all(pages);
  std::filesystem::create_directories(pages);
  const std::string command = "pdftocairo -tiff -mono -r " + std::string(kDpi) + " '" + pdf + "' '" +
                              (pages / "p").string() + "' && tiffcp -c g4 '" + pages.string() + "'/p-*.tif '" + out +
                              "'";
  return std::system(command.c_str()) == 0;
}

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v pdftocairo").empty() ||
      testsupport::CommandOutput("command -v tiffcp").empty()) {
    std::printf("tiff export: pdftocairo or tiffcp missing; skipped\n");
    return 0;
  }
  const std::filesystem::path folder = Folder();
  const std::filesystem::path index = benchsupport::PublishTextPackage(OXU_GENERATE_PATH, folder / "text", kPages);
  const std::string pdf = (folder / "pages.pdf").string();
  if (index.empty() || !benchsupport::WriteTextPackagePdf(pdf, kPages)) {
    std::fprintf(stderr, "tiff export: the package or its PDF cannot be made\n");
    return 1;
  }
  const std::string ours = (folder / "ours.tif").string(), peer = (folder / "peer.tif").string();
  if (!Ours(index.string(), ours) || !Peer(pdf, folder / "pages", peer)) {
    std::fprintf(stderr, "tiff export: a side failed\n");
    return 1;
  }
  const std::vector<std::string> ourPages = PageShapes(ours), peerPages = PageShapes(peer);
  if (ourPages.size() != static_cast<size_t>(kPages) || ourPages != peerPages) {
    std::fprintf(stderr, "tiff export: the files differ: %zu and %zu pages, first %s and %s\n", ourPages.size(),
                 peerPages.size(), ourPages.empty() ? "-" : ourPages[0].c_str(),
                 peerPages.empty() ? "-" : peerPages[0].c_str());
    return 1;
  }
  bool failed = false;
  const bench::PairedTimes times = bench::TimePairs(
      kRounds, [&] { failed |= !Ours(index.string(), ours); }, [&] { failed |= !Peer(pdf, folder / "pages", peer); });
  std::printf("tiff export, %d pages at %s dpi, Group 4 (%s), ms: ours min median, peer min median, ratio min median\n",
              kPages, kDpi, ourPages[0].c_str());
  std::printf("  oxu-export vs pdftocairo+tiffcp %s\n", bench::PairColumns(times).c_str());
  std::filesystem::remove_all(folder);
  return failed ? 1 : 0;
}
