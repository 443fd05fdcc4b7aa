// Copying a 10 MB, 1,321-page manual (text and a photograph-like image a page, written by
// ps2pdf and packed into object streams by qpdf), oxu-pdfcopy beside qpdf as whole processes in
// interleaved rounds: peak memory as `/usr/bin/time -v` reports it, and time. Before the rounds
// our copy must pass qpdf --check and hold the manual's text page by page (pdftotext); the run
// fails when it does not.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "PdfPeerFolder.h"

namespace {

// The count goes into the PostScript page loop, the failure message and the report alike, so the
// manual and its printed description change together.
constexpr int kPages = 1321;
// An odd count makes each median one real run: of five sorted values Summarise takes the third.
constexpr int kRounds = 5;

using bench::RunQuiet;

// Gives an empty string when the file cannot be opened, which PeakOf then turns into 0 because its
// key is not found.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteManual(const bench::PdfPeerFolder& folder) {
  std::ofstream out(folder.Path("manual.ps"));
  // The generator starts from a fixed seed that carries on from page to page, so the pictures
  // repeat between runs but differ between pages. Its first step gives 1103527590, shifted right
  // by 16 bits 16838, and the low byte 198. The product can pass 2 to the 61st, so the interpreter
  // needs 64-bit integers. Each picture holds 48 * 48 * 3 = 6912 noisy bytes that hardly compress,
  // about 9.1 MB over 1321 pages, which is most of the file's size.
  out << "%!PS\n<< /PageSize [612 792] >> setpagedevice\n/seed 1 def\n"
         "/rnd { seed 1103515245 mul 12345 add 2147483647 and /seed exch def seed -16 bitshift 255 and } def\n"
         "/img 48 48 mul 3 mul string def\n1 1 "
      << kPages
      << " { /p exch def\n0 1 img length 1 sub { img exch rnd put } for\n"
         "/Helvetica-Bold findfont 14 scalefont setfont 72 740 moveto (Chapter ) show p 20 string cvs show\n"
         "/Times-Roman findfont 10 scalefont setfont\n"
         "0 1 40 { /l exch def 72 720 l 12 mul sub moveto (Section ) show p 20 string cvs show (.) show\n"
         "l 20 string cvs show (: the manual explains each command, option and setting with examples.) show } for\n"
         "gsave 400 60 translate 120 120 scale 48 48 8 [48 0 0 -48 0 48] { img } false 3 colorimage grestore\n"
         "showpage } for\n";
  // Closing flushes the buffered PostScript, since ps2pdf opens the file by name as another
  // process.
  out.close();
  // Flate is forced for the pictures because the automatic choice could store them as much
  // smaller, lossy JPEG.
  return RunQuiet("ps2pdf -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode " + folder.At("manual.ps") +
                  " " + folder.At("plain.pdf")) &&
         RunQuiet("qpdf --object-streams=generate " + folder.At("plain.pdf") + " " + folder.At("manual.pdf"));
}

// The peak resident size in kilobytes of one run under /usr/bin/time -v; 0 when it failed.
long PeakOf(const bench::PdfPeerFolder& folder, const std::string& command) {
  // With -o the report goes to its own file, apart from what the measured command prints; each run
  // overwrites the last one's.
  if (!RunQuiet("/usr/bin/time -v -o " + folder.At("time.txt") + " " + command)) return 0;
  const std::string text = Read(folder.Path("time.txt"));
  const std::string key = "Maximum resident set size (kbytes): ";
  const size_t at = text.find(key);
  // atol stops at the line's end, so "...(kbytes): 51234" gives 51234.
  return at == std::string::npos ? 0 : std::atol(text.c_str() + at + key.size());
}

}  // namespace

int main() {
  // A missing tool ends the program with status 0, as a skip and not a failure.
  if (!bench::ToolsPresent({"ps2pdf", "qpdf", "pdftotext", "/usr/bin/time"})) return 0;
  const bench::PdfPeerFolder folder("pdfcopy-memory");
  if (!WriteManual(folder)) {
    std::printf("the %d-page manual could not be written\n", kPages);
    return 1;
  }
  const std::string copyOurs = std::string(OXU_PDFCOPY_PATH) + " " + folder.At("manual.pdf") + " " + folder.At("ours.pdf");
  const std::string copyPeer = "qpdf " + folder.At("manual.pdf") + " " + folder.At("qpdf.pdf");
  if (!RunQuiet(copyOurs) || !RunQuiet("qpdf --check " + folder.At("ours.pdf"))) {
    std::printf("our copy of the manual is missing or fails qpdf --check\n");
    return 1;
  }
  if (!folder.SameText("manual.pdf", "ours.pdf")) return 1;
  std::vector<double> peakOurs, peakPeer, timeOurs, timePeer;
  for (int round = 0; round < kRounds; ++round) {
    // TimeOnce returns only the time, so the lambdas hand the peak out through this variable.
    long peak = 0;
    timeOurs.push_back(bench::TimeOnce([&] { peak = PeakOf(folder, copyOurs); }));
    peakOurs.push_back(static_cast<double>(peak));
    timePeer.push_back(bench::TimeOnce([&] { peak = PeakOf(folder, copyPeer); }));
    peakPeer.push_back(static_cast<double>(peak));
  }
  // A failed run left a 0, so the smallest value reveals it, and the ratios below never divide by
  // a zero peak.
  if (*std::min_element(peakOurs.begin(), peakOurs.end()) <= 0 || *std::min_element(peakPeer.begin(), peakPeer.end()) <= 0) {
    std::printf("a copy failed\n");
    return 1;
  }
  const bench::RunTimes mo = bench::Summarise(peakOurs), mp = bench::Summarise(peakPeer);
  const bench::PairedTimes t{bench::Summarise(timeOurs), bench::Summarise(timePeer)};
  std::printf("copy of a %.1f MB, %d-page manual, %d interleaved rounds\n",
              static_cast<double>(std::filesystem::file_size(folder.Path("manual.pdf"))) / 1e6, kPages, kRounds);
  std::printf("peak memory (KB)  oxu-pdfcopy min %.0f median %.0f, qpdf min %.0f median %.0f, ratio %.2f / %.2f\n",
              mo.min, mo.median, mp.min, mp.median, mo.min / mp.min, mo.median / mp.median);
  std::printf("%s\n%s\n%s\n", bench::PairHeader("oxu-pdfcopy", "qpdf").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(t).c_str());
  return 0;
}
