// Exporting the 1000-page text package to one Group 4 multi-page TIFF with oxu-export, against
// pdftocairo -tiff -mono (one TIFF a page) joined by tiffcp -c g4 over the same pages as a PDF:
// 8.5 x 11 inches, 40 lines of 14.4-point Liberation Sans each, written here with cairo where
// the package has them. Then the dense rendering page (hairlines in many colours, thousands of
// text runs) to an LZW palette TIFF, against ghostscript's tiff24nc of the same picture as PDF.
// Both sides run as whole processes, interleaved (ours, peer, ours...), at 200 dots per inch;
// each side's fastest and median run are reported with our ratio. Before anything is timed both
// files must hold the same pages of the same pixel sizes, and ours the very pixels it held before
// the export was made faster: libtiff decodes every page, its palette and its rows, into a
// digest that must equal the one recorded then. A difference fails the run.
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "RenderBenchPages.h"
#include "TextPackage.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kPages = 1000;
constexpr int kRounds = 3;
// The dense page takes about a second a pair: more rounds steady its median.
constexpr int kDenseRounds = 9;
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

// FNV-1a over every page of the file as libtiff decodes it: its size and sample layout, its
// colour map and its rows. Zero when the file cannot be read.
uint64_t PixelDigest(const std::string& path) {
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  if (!tiff) return 0;
  uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const uint8_t*>(data)[i]) * 0x100000001b3ULL;
  };
  bool readable = true;
  do {
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    for (uint32_t field : {width, height, uint32_t{bits}, uint32_t{samples}, uint32_t{photometric}}) add(&field, 4);
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (photometric == PHOTOMETRIC_PALETTE && TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) && bits <= 8)
      for (uint16_t* channel : {red, green, blue}) add(channel, sizeof(uint16_t) << bits);
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tiff)));
    for (uint32_t y = 0; y < height && readable; ++y) {
      readable = TIFFReadScanline(tiff, row.data(), y, 0) == 1;
      add(row.data(), row.size());
    }
  } while (readable && TIFFReadDirectory(tiff));
  TIFFClose(tiff);
  return readable ? hash : 0;
}

// The digests of our files before the export was made faster.
constexpr uint64_t kPackageDigest = 0xa37b04bf202a28f6ULL;
constexpr uint64_t kDensePageDigest = 0xb94976a853eaedc9ULL;

bool SamePixelsAsBefore(const char* what, const std::string& tiff, uint64_t before) {
  const uint64_t now = PixelDigest(tiff);
  if (now == before) return true;
  std::fprintf(stderr, "tiff export: %s: the pixels differ from before (digest %016llx, before %016llx)\n", what,
               static_cast<unsigned long long>(now), static_cast<unsigned long long>(before));
  return false;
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

// The dense page to LZW at 200 dpi: ours from the page file, ghostscript's tiff24nc from the PDF.
bool OursLzw(const std::string& page, const std::string& out) {
  return benchsupport::RunProcess({OXU_EXPORT_PATH, page, "--tiff", out, "--dpi", kDpi, "--compression", "lzw"}).ok;
}

bool PeerLzw(const std::string& pdf, const std::string& out) {
  return benchsupport::RunProcess({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=tiff24nc",
                                   "-sCompression=lzw", std::string("-r") + kDpi, "-o", out, pdf})
      .ok;
}

// False when a side fails or the files differ; true, with nothing timed, without ghostscript.
bool CompareDensePage(const std::filesystem::path& folder) {
  if (testsupport::CommandOutput("command -v gs").empty()) {
    std::printf("tiff export, dense page: ghostscript missing; skipped\n");
    return true;
  }
  const std::string page = (folder / "dense.zdl").string(), pdf = (folder / "dense.pdf").string();
  OXU::ZODPage built;
  OXU::BuildBenchPage(built, OXU::BenchPage::Dense);
  OXU::DLString pageName;
  pageName.AppendMultiByte(page.c_str(), static_cast<int>(page.size()), OXU::DLString::EncUTF8);
  if (!OXU::SavePageFile(built, pageName, OXU::ZODWriteOptions{}) ||
      !OXU::WriteBenchPagePdf(pdf, OXU::BenchPage::Dense, std::atoi(kDpi))) {
    std::fprintf(stderr, "tiff export: the dense page or its PDF cannot be made\n");
    return false;
  }
  const std::string ours = (folder / "dense-ours.tif").string(), peer = (folder / "dense-peer.tif").string();
  if (!OursLzw(page, ours) || !PeerLzw(pdf, peer)) {
    std::fprintf(stderr, "tiff export: a side failed on the dense page\n");
    return false;
  }
  const std::vector<std::string> ourPages = PageShapes(ours), peerPages = PageShapes(peer);
  if (ourPages.size() != 1 || peerPages.size() != 1 || ourPages[0].substr(0, ourPages[0].find(' ', 7)) !=
                                                            peerPages[0].substr(0, peerPages[0].find(' ', 7))) {
    std::fprintf(stderr, "tiff export: the dense page's files differ: %s and %s\n",
                 ourPages.empty() ? "-" : ourPages[0].c_str(), peerPages.empty() ? "-" : peerPages[0].c_str());
    return false;
  }
  if (!SamePixelsAsBefore("dense page", ours, kDensePageDigest)) return false;
  bool failed = false;
  const bench::PairedTimes times =
      bench::TimePairs(kDenseRounds, [&] { failed |= !OursLzw(page, ours); }, [&] { failed |= !PeerLzw(pdf, peer); });
  std::printf("tiff export, the dense page at %s dpi, LZW (ours %s, peer %s), ms: ours min median, peer min median,"
              " ratio min median\n",
              kDpi, ourPages[0].c_str(), peerPages[0].c_str());
  std::printf("  oxu-export vs gs tiff24nc        %s\n", bench::PairColumns(times).c_str());
  return !failed;
}

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v pdftocairo").empty() ||
      testsupport::CommandOutput("command -v tiffcp").empty()) {
    std::printf("tiff export: pdftocairo or tiffcp missing; skipped\n");
    return 0;
  }
  const std::filesystem::path folder = Folder();
  std::filesystem::create_directories(folder);
  bool failed = !CompareDensePage(folder);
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
  if (!SamePixelsAsBefore("package", ours, kPackageDigest)) return 1;
  const bench::PairedTimes times = bench::TimePairs(
      kRounds, [&] { failed |= !Ours(index.string(), ours); }, [&] { failed |= !Peer(pdf, folder / "pages", peer); });
  std::printf("tiff export, %d pages at %s dpi, Group 4 (%s), ms: ours min median, peer min median, ratio min median\n",
              kPages, kDpi, ourPages[0].c_str());
  std::printf("  oxu-export vs pdftocairo+tiffcp %s\n", bench::PairColumns(times).c_str());
  std::filesystem::remove_all(folder);
  return failed ? 1 : 0;
}
