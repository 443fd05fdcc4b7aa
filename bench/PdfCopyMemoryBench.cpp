// Copying a 10 MB, 1,321-page manual (text and a photograph-like image a page, written by
// ps2pdf and packed into object streams by qpdf), oxu-pdfcopy beside qpdf as whole processes in
// interleaved rounds: peak memory as `/usr/bin/time -v` reports it, and time. Before the rounds
// our copy must pass qpdf --check and hold the manual's text page by page (pdftotext); the run
// fails when it does not.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PairedRuns.h"

namespace {

constexpr int kPages = 1321;
constexpr int kRounds = 5;

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-pdfcopy-memory-" + std::to_string(getpid()));
}
std::string At(const std::string& leaf) { return (Folder() / leaf).string(); }
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteManual(const std::string& pdf) {
  const std::string ps = At("manual.ps");
  std::ofstream out(ps);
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
  out.close();
  return Run("ps2pdf -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode '" + ps + "' '" +
             At("plain.pdf") + "'") &&
         Run("qpdf --object-streams=generate '" + At("plain.pdf") + "' '" + pdf + "'");
}

// The peak resident size in kilobytes of one run under /usr/bin/time -v; 0 when it failed.
long PeakOf(const std::string& command) {
  const std::string report = At("time.txt");
  if (!Run("/usr/bin/time -v -o '" + report + "' " + command)) return 0;
  const std::string text = Read(report);
  const std::string key = "Maximum resident set size (kbytes): ";
  const size_t at = text.find(key);
  return at == std::string::npos ? 0 : std::atol(text.c_str() + at + key.size());
}

bench::RunTimes Summary(std::vector<double> values) { return bench::Summarise(std::move(values)); }

}  // namespace

int main() {
  std::filesystem::create_directories(Folder());
  for (const char* tool : {"ps2pdf", "qpdf", "pdftotext", "/usr/bin/time"}) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) {
      std::printf("(%s is not installed)\n", tool);
      return 0;
    }
  }
  const std::string manual = At("manual.pdf"), ours = At("ours.pdf"), peer = At("qpdf.pdf");
  if (!WriteManual(manual)) {
    std::printf("the %d-page manual could not be written\n", kPages);
    return 1;
  }
  const std::string copyOurs = std::string(OXU_PDFCOPY_PATH) + " '" + manual + "' '" + ours + "'";
  const std::string copyPeer = "qpdf '" + manual + "' '" + peer + "'";
  if (!Run(copyOurs) || !Run("qpdf --check '" + ours + "'")) {
    std::printf("our copy of the manual is missing or fails qpdf --check\n");
    return 1;
  }
  if (!Run("pdftotext '" + manual + "' '" + At("manual.txt") + "'") ||
      !Run("pdftotext '" + ours + "' '" + At("ours.txt") + "'") || Read(At("manual.txt")) != Read(At("ours.txt"))) {
    std::printf("our copy does not hold the manual's text\n");
    return 1;
  }
  std::vector<double> peakOurs, peakPeer, timeOurs, timePeer;
  for (int round = 0; round < kRounds; ++round) {
    long peak = 0;
    timeOurs.push_back(bench::TimeOnce([&] { peak = PeakOf(copyOurs); }));
    peakOurs.push_back(static_cast<double>(peak));
    timePeer.push_back(bench::TimeOnce([&] { peak = PeakOf(copyPeer); }));
    peakPeer.push_back(static_cast<double>(peak));
  }
  if (*std::min_element(peakOurs.begin(), peakOurs.end()) <= 0 || *std::min_element(peakPeer.begin(), peakPeer.end()) <= 0) {
    std::printf("a copy failed\n");
    return 1;
  }
  const bench::RunTimes mo = Summary(peakOurs), mp = Summary(peakPeer);
  const bench::PairedTimes t{Summary(timeOurs), Summary(timePeer)};
  std::printf("copy of a %.1f MB, %d-page manual, %d interleaved rounds\n",
              static_cast<double>(std::filesystem::file_size(manual)) / 1e6, kPages, kRounds);
  std::printf("peak memory (KB)  oxu-pdfcopy min %.0f median %.0f, qpdf min %.0f median %.0f, ratio %.2f / %.2f\n",
              mo.min, mo.median, mp.min, mp.median, mo.min / mp.min, mo.median / mp.median);
  std::printf("%s\n%s\n%s\n", bench::PairHeader("oxu-pdfcopy", "qpdf").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(t).c_str());
  std::filesystem::remove_all(Folder());
  return 0;
}
