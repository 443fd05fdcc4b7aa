// Two hand-made letter pages at 150 dpi as whole processes in interleaved rounds, oxu-pdfrender
// beside pdftoppm and `mutool draw`: a page tiled 200 x 200 with a cell that is one image, and a
// page of 500 Type 3 glyphs (ten lines of fifty, each glyph a procedure of its own). Before the
// timing the three pictures are compared pairwise: the run fails when ours agrees with either
// peer by more than 3 dB less than the two peers agree with each other.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "OnePagePdf.h"
#include "PairedRuns.h"
#include "support/ImageCompare.h"

namespace {

constexpr int kDpi = 150;
constexpr int kGlyphs = 50;  // procedures of the Type 3 font, shown ten times each
constexpr double kPsnrMargin = 3;

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-tiles-glyphs-" + std::to_string(getpid()));
}
std::string At(const std::string& leaf) { return (Folder() / leaf).string(); }
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The letter page in 200 x 200 cells, each drawing a 4 x 4 image over the whole cell.
void WriteTiles(const std::string& path) {
  std::string pixels;
  for (int i = 0; i < 16; ++i) {
    // Gentle steps: the peers resample a cell of 6 device pixels each in their own way, and
    // sharp ones would make the pictures differ by how they do, not by what they draw.
    pixels += static_cast<char>(96 + 4 * i), pixels += static_cast<char>(160 - 4 * i), pixels += static_cast<char>(128 + (i % 4) * 8);
  }
  const double w = 612.0 / 200, h = 792.0 / 200;
  char cell[96];
  std::snprintf(cell, sizeof cell, "q %.4f 0 0 %.4f 0 0 cm /Im Do Q", w, h);
  char box[128];
  std::snprintf(box, sizeof box, "/BBox [0 0 %.4f %.4f] /XStep %.4f /YStep %.4f", w, h, w, h);
  bench::WritePage(path, "/Pattern cs /P scn 0 0 612 792 re f", "<< /Pattern << /P 5 0 R >> >>",
                   {bench::Stream(std::string("/PatternType 1 /PaintType 1 /TilingType 1 ") + box +
                                      " /Resources << /XObject << /Im 6 0 R >> >>",
                                  cell),
                    bench::Stream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceRGB "
                                  "/BitsPerComponent 8",
                                  pixels)});
}

// Fifty glyph procedures (codes 65 on), each a bar of its own height beside a square, shown in
// ten lines of fifty.
void WriteGlyphs(const std::string& path) {
  std::string procs, differences = "[65";
  std::vector<std::string> streams;
  for (int i = 0; i < kGlyphs; ++i) {
    const std::string name = "/g" + std::to_string(i);
    differences += " " + name;
    procs += name + " " + std::to_string(7 + i) + " 0 R ";
    streams.push_back(bench::Stream("", "600 0 0 0 600 750 d1 0 0 250 " + std::to_string(150 + i * 12) +
                                            " re f 320 0 250 250 re f"));
  }
  differences += "]";
  std::string text = "BT /T 2 Tf ";
  for (int line = 0; line < 10; ++line) {
    text += "1 0 0 1 20 " + std::to_string(740 - line * 70) + " Tm (";
    for (int i = 0; i < kGlyphs; ++i) text += static_cast<char>(65 + i);
    text += ") Tj ";
  }
  text += "ET";
  std::vector<std::string> objects = {
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 600 750] /FontMatrix [0.01 0 0 0.01 0 0] /FirstChar 65 "
      "/LastChar " + std::to_string(64 + kGlyphs) + " /Widths [" + [] {
        std::string widths;
        for (int i = 0; i < kGlyphs; ++i) widths += "600 ";
        return widths;
      }() + "] /Encoding << /Type /Encoding /Differences " + differences + " >> /CharProcs 6 0 R /Resources << >> >>",
      "<< " + procs + ">>"};
  objects.insert(objects.end(), streams.begin(), streams.end());
  bench::WritePage(path, text, "<< /Font << /T 5 0 R >> >>", objects);
}

}  // namespace

int main() {
  for (const char* tool : {"pdftoppm", "mutool"}) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) {
      std::printf("(%s is not installed)\n", tool);
      return 0;
    }
  }
  std::filesystem::create_directories(Folder());
  struct Page {
    const char* name;
    void (*write)(const std::string&);
  } pages[] = {{"200 x 200 cells of one image", WriteTiles}, {"500 Type 3 glyphs", WriteGlyphs}};
  const std::string dpi = std::to_string(kDpi);
  int differ = 0;
  for (const Page& page : pages) {
    const std::string pdf = At("page.pdf"), ours = At("ours.png"), poppler = At("poppler"), mupdf = At("mupdf.png");
    page.write(pdf);
    auto oxu = [&] { Run(std::string(OXU_PDFRENDER) + " '" + pdf + "' --dpi " + dpi + " -o '" + ours + "'"); };
    auto pdftoppm = [&] { Run("pdftoppm -r " + dpi + " -png -singlefile '" + pdf + "' '" + poppler + "'"); };
    auto mutool = [&] { Run("mutool draw -q -r " + dpi + " -o '" + mupdf + "' '" + pdf + "'"); };
    oxu();
    pdftoppm();
    mutool();
    const double withPoppler = testsupport::PsnrOfFiles(ours, poppler + ".png");
    const double withMupdf = testsupport::PsnrOfFiles(ours, mupdf);
    const double peers = testsupport::PsnrOfFiles(mupdf, poppler + ".png");
    std::printf("%s at %d dpi: PSNR %.1f dB ours against pdftoppm, %.1f dB ours against mutool draw, %.1f dB "
                "between the two\n",
                page.name, kDpi, withPoppler, withMupdf, peers);
    if (withPoppler < peers - kPsnrMargin || withMupdf < peers - kPsnrMargin) {
      differ = 1;
      continue;
    }
    const std::vector<bench::RunTimes> t = bench::TimeRounds(5, {oxu, pdftoppm, mutool});
    std::printf("  %-30s %10s %10s\n", "5 interleaved rounds", "min ms", "median ms");
    const char* names[] = {"oxu-pdfrender", "pdftoppm", "mutool draw"};
    for (int i = 0; i < 3; ++i) {
      std::printf("  %-30s %10s %10s\n", names[i], bench::Milliseconds(t[i].min).c_str(), bench::Milliseconds(t[i].median).c_str());
    }
  }
  std::filesystem::remove_all(Folder());
  return differ;
}
