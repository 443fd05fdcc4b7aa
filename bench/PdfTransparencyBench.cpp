// Two hand-made pages at 150 dpi as whole processes in interleaved rounds, oxu-pdfrender beside
// pdftoppm: a letter page filled with a tiling pattern of small cells (about 4,000 cells of two
// shapes each) and a page of an image under a soft mask of its own and under a luminosity mask
// of a group. Before the timing each picture of ours is compared with pdftoppm's: the run fails
// when its PSNR falls below the page's bound.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OnePagePdf.h"
#include "PairedRuns.h"
#include "support/ImageCompare.h"

namespace {

constexpr int kDpi = 150;

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-transparency-" + std::to_string(getpid()));
}
std::string At(const std::string& leaf) { return (Folder() / leaf).string(); }
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

using bench::Stream;
using bench::WritePage;

void WriteTiling(const std::string& path) {
  WritePage(path, "/Pattern cs /P scn 0 0 612 792 re f", "<< /Pattern << /P 5 0 R >> >>",
            {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 12 /Resources << >>",
                    "0.9 0.2 0.1 rg 0 0 m 8 0 l 4 8 l f 0.1 0.3 0.8 rg 5 9 m 9 9 l 9 11 l f")});
}

void WriteSoftMasks(const std::string& path) {
  std::string pixels, coverage;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      pixels += static_cast<char>(x * 2), pixels += static_cast<char>(y * 2), pixels += static_cast<char>(128);
      coverage += static_cast<char>((x + y) & 0xFF);
    }
  }
  WritePage(path,
            "0.9 0.9 0.3 rg 0 0 612 792 re f q 500 0 0 350 56 400 cm /Im Do Q "
            "q /M gs 0 0.4 0.8 rg 56 40 500 320 re f Q",
            "<< /XObject << /Im 5 0 R >> /ExtGState << /M << /SMask << /S /Luminosity /G 7 0 R >> >> >> >>",
            {Stream("/Type /XObject /Subtype /Image /Width 128 /Height 128 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                    "/SMask 6 0 R",
                    pixels),
             Stream("/Type /XObject /Subtype /Image /Width 128 /Height 128 /ColorSpace /DeviceGray /BitsPerComponent 8",
                    coverage),
             Stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Group << /S /Transparency /CS /DeviceRGB >>",
                    "1 g 56 40 250 320 re f 0.5 g 306 40 250 320 re f")});
}

}  // namespace

int main() {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) {
    std::printf("(pdftoppm is not installed)\n");
    return 0;
  }
  std::filesystem::create_directories(Folder());
  struct Page {
    const char* name;
    void (*write)(const std::string&);
    double leastPsnr;
  } pages[] = {{"tiling pattern", WriteTiling, 28}, {"soft masks", WriteSoftMasks, 40}};
  const std::string dpi = std::to_string(kDpi);
  int differ = 0;
  for (const Page& page : pages) {
    const std::string pdf = At("page.pdf"), ours = At("ours.png"), theirs = At("theirs");
    page.write(pdf);
    auto oxu = [&] { Run(std::string(OXU_PDFRENDER) + " '" + pdf + "' --dpi " + dpi + " -o '" + ours + "'"); };
    auto poppler = [&] { Run("pdftoppm -r " + dpi + " -png -singlefile '" + pdf + "' '" + theirs + "'"); };
    oxu();
    poppler();
    const double psnr = testsupport::PsnrOfFiles(ours, theirs + ".png");
    std::printf("%s at %d dpi: PSNR against pdftoppm %.1f dB (bound %.0f dB)\n", page.name, kDpi, psnr, page.leastPsnr);
    if (psnr < page.leastPsnr) {
      differ = 1;
      continue;
    }
    const std::vector<bench::RunTimes> t = bench::TimeRounds(5, {oxu, poppler});
    std::printf("  %-30s %10s %10s\n", "5 interleaved rounds", "min ms", "median ms");
    const char* names[] = {"oxu-pdfrender", "pdftoppm"};
    for (int i = 0; i < 2; ++i) {
      std::printf("  %-30s %10s %10s\n", names[i], bench::Milliseconds(t[i].min).c_str(), bench::Milliseconds(t[i].median).c_str());
    }
  }
  std::filesystem::remove_all(Folder());
  return differ;
}
