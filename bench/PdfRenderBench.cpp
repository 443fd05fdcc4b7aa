// Drawing every page of a 50-page document that ps2pdf wrote (paths, dashes, text in the standard
// fonts, an image per page) at 150 dpi, as whole processes in interleaved rounds: oxu-pdfrender
// (one process a page, as it draws one page) beside pdftoppm and `mutool draw` (one process for
// all pages). Before the timing every page of ours and of mutool's is compared with pdftoppm's:
// the run fails when a picture's PSNR falls below the bound.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PairedRuns.h"
#include "support/ImageCompare.h"

namespace {

constexpr int kPages = 50;
constexpr int kDpi = 150;
// In decibels, and held against mutool's pages as well as ours; a page exactly at the bound
// passes.
constexpr double kLeastPsnr = 18;

// The process id keeps two runs at once out of each other's files. It stays the same for the whole
// run, so each call gives the same path.
std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-pdfrender-" + std::to_string(getpid()));
}
std::string At(const std::string& leaf) { return (Folder() / leaf).string(); }
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

bool WriteDocument(const std::string& pdf) {
  const std::string ps = At("doc.ps");
  std::ofstream out(ps);
  // img holds 64 x 64 RGB pixels, 12288 bytes, row by row. The pixel at x = 10, y = 2 starts at
  // byte (2 * 64 + 10) * 3 = 414 and gets red 40, green 8 and blue 24.
  out << "%!PS\n<< /PageSize [612 792] >> setpagedevice\n"
         "/img 64 64 mul 3 mul string def 0 1 63 { /y exch def 0 1 63 { /x exch def img y 64 mul x add 3 mul "
         "2 copy x 4 mul put 2 copy 1 add y 4 mul put 2 add x y add 2 mul 255 and put } for } for\n";
  for (int p = 1; p <= kPages; ++p) {
    out << "/Times-Roman findfont 14 scalefont setfont\n";
    for (int line = 0; line < 30; ++line) {
      out << "72 " << 720 - line * 18 << " moveto (Page " << p << ", line " << line
          << ": the quick brown fox jumps over the lazy dog) show\n";
    }
    // The bar is 4 points wide on page 1 and 200 on page 50, so the pages differ in more than
    // their text. The image matrix has a negative height, which puts the first row of img at the
    // top.
    out << "gsave 0.2 0.4 0.8 setrgbcolor 3 setlinewidth [8 4] 0 setdash 72 120 moveto 300 200 400 80 540 160 curveto "
           "stroke grestore\n"
           "gsave 0.9 0.3 0.1 setrgbcolor 72 60 " << 4 * p << " 40 rectfill grestore\n"
           "gsave 400 40 translate 140 140 scale 64 64 8 [64 0 0 -64 0 64] { img } false 3 colorimage grestore\n"
           "showpage\n";
  }
  // Closing flushes the stream; ps2pdf would otherwise read a file that lacks its end.
  out.close();
  return Run("ps2pdf '" + ps + "' '" + pdf + "'");
}

// Two digits match the names pdftoppm gives: it pads to the width of the last page number, so page
// 7 of 50 is poppler-07.png. With 100 pages or more its names would have three digits and not be
// found here.
std::string Page(const char* side, int page) {
  char leaf[64];
  std::snprintf(leaf, sizeof leaf, "%s-%02d.png", side, page);
  return At(leaf);
}

}  // namespace

int main() {
  std::filesystem::create_directories(Folder());
  const std::string pdf = At("doc.pdf");
  for (const char* tool : {"ps2pdf", "pdftoppm", "mutool"}) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) {
      std::printf("(%s is not installed)\n", tool);
      return 0;
    }
  }
  if (!WriteDocument(pdf)) {
    std::printf("the %d-page document could not be written\n", kPages);
    return 1;
  }
  const std::string dpi = std::to_string(kDpi);
  // One call starts kPages processes, so its time includes that many program starts.
  auto ours = [&] {
    for (int p = 1; p <= kPages; ++p) {
      Run(std::string(OXU_PDFRENDER) + " '" + pdf + "' --page " + std::to_string(p) + " --dpi " + dpi + " -o '" +
          Page("ours", p) + "'");
    }
  };
  auto poppler = [&] { Run("pdftoppm -r " + dpi + " -png '" + pdf + "' '" + At("poppler") + "'"); };
  // The %02d reaches mutool as it stands, and mutool puts each page's number there.
  auto mupdf = [&] { Run("mutool draw -q -r " + dpi + " -o '" + At("mupdf-%02d.png") + "' '" + pdf + "'"); };
  ours();
  poppler();
  mupdf();
  int differ = 0;
  double worstOurs = 1e9, worstMupdf = 1e9;
  for (int p = 1; p <= kPages; ++p) {
    const double a = testsupport::PsnrOfFiles(Page("ours", p), Page("poppler", p));
    const double b = testsupport::PsnrOfFiles(Page("mupdf", p), Page("poppler", p));
    worstOurs = std::min(worstOurs, a);
    worstMupdf = std::min(worstMupdf, b);
    // The loop goes on after a failing page, so each one is reported.
    if (a < kLeastPsnr || b < kLeastPsnr) {
      std::printf("page %d: PSNR against pdftoppm %.1f dB (ours), %.1f dB (mutool draw)\n", p, a, b);
      differ = 1;
    }
  }
  std::printf("%d-page ps2pdf document at %d dpi; least PSNR against pdftoppm: %.1f dB ours, %.1f dB mutool draw "
              "(bound %.0f dB)\n",
              kPages, kDpi, worstOurs, worstMupdf, kLeastPsnr);
  if (!differ) {
    // The times come back in the order of this list, which names below must follow.
    const std::vector<bench::RunTimes> t = bench::TimeRounds(5, {ours, poppler, mupdf});
    std::printf("%-34s %10s %10s\n", "every page, 5 interleaved rounds", "min ms", "median ms");
    const char* names[] = {"oxu-pdfrender (a process a page)", "pdftoppm", "mutool draw"};
    for (int i = 0; i < 3; ++i) {
      std::printf("%-34s %10s %10s\n", names[i], bench::Milliseconds(t[i].min).c_str(), bench::Milliseconds(t[i].median).c_str());
    }
  }
  std::filesystem::remove_all(Folder());
  return differ;
}
