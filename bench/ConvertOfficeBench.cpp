// Converting a 30-page office document with oxu-convert against the office program's own
// conversion to PDF, the first step of the print stand-in and so the floor of ours. Runs are
// interleaved; each side reports its fastest and median run and pages per second. The two must
// agree on the page count, or the comparison is void and the program fails.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PairedRuns.h"
#include "ProcessRun.h"

namespace {

constexpr int kPages = 30;
constexpr int kRounds = 3;
namespace fs = std::filesystem;

// Made once, at the first call, and the same path afterwards; the process id keeps simultaneous
// runs apart. main removes it with all the sources and results in it.
fs::path Folder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / ("oxu-bench-convert-" + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

fs::path MakeSource() {
  const fs::path path = Folder() / "report.rtf";
  std::ofstream out(path);
  // RTF counts font sizes in half points, so fs24 is 12 point.
  out << "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 ";
  for (int page = 1; page <= kPages; ++page) {
    out << "\\b Section " << page << "\\b0\\par ";
    for (int line = 0; line < 20; ++line) out << "Line " << line + 1 << " of page " << page << ", invoice 4711.\\par ";
    // The break goes between pages only: 30 pages take 29 breaks, and one after the last would
    // open an empty page.
    if (page < kPages) out << "\\page ";
  }
  out << "}";
  return path;
}

// A file that cannot be opened gives an empty string, so the page counts below come out as -1.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int IndexPageCount(const fs::path& index) {
  const std::string text = Read(index);
  // 11 is the length of the tag; atoi reads the digits after it and stops at the closing tag.
  const size_t at = text.find("<PageCount>");
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 11);
}

// Sends pdfinfo's report through a file in the work folder. A nonzero exit status, as for a PDF
// that was not written, gives -1. Otherwise the number after the 6 characters of "Pages:" is read,
// and atoi skips the blanks that pad it.
int PdfPageCount(const fs::path& pdf) {
  const fs::path report = Folder() / "pdfinfo.txt";
  const std::string command = "pdfinfo '" + pdf.string() + "' > '" + report.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return -1;
  const std::string text = Read(report);
  const size_t at = text.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 6);
}

}  // namespace

int main() {
  const fs::path source = MakeSource();
  const fs::path ours = Folder() / "package";
  const fs::path peer = Folder() / "pdf";
  // A separate profile keeps a running soffice and the user's settings out of the timing; it stays
  // in place from round to round.
  const fs::path profile = Folder() / "profile";
  bool failed = false;
  const bench::PairedTimes times = bench::TimePairs(
      kRounds,
      [&] {
        // Without this a package from an earlier round could stand in for one that the last round
        // did not write.
        fs::remove_all(ours);
        fs::create_directories(ours);
        failed |= !benchsupport::RunProcess({OXU_CONVERT_PATH, source.string(), ours.string()}).ok;
      },
      [&] {
        fs::remove_all(peer);
        failed |= !benchsupport::RunProcess({"/usr/bin/soffice", "--headless", "--norestore", "--nologo",
                                             "-env:UserInstallation=file://" + profile.string(), "--convert-to",
                                             "pdf", "--outdir", peer.string(), source.string()})
                       .ok;
      });
  // Both counts have to be taken before the folder is removed below.
  const int ourPages = IndexPageCount(ours / "Index.xdl");
  const int peerPages = PdfPageCount(peer / "report.pdf");
  std::error_code error;
  fs::remove_all(Folder(), error);
  // The test for a positive count is needed because two unreadable results, -1 and -1, would
  // agree.
  if (failed || ourPages != peerPages || ourPages <= 0) {
    std::fprintf(stderr, "convert_office: the sides differ: oxu-convert %d pages, soffice %d pages%s\n", ourPages,
                 peerPages, failed ? " (a run failed)" : "");
    return 1;
  }
  std::printf("%-24s %s\n%-24s %s\n", "", bench::PairHeader("oxu-convert", "soffice").c_str(), "",
              bench::PairUnits().c_str());
  std::printf("%-24s %s\n", "30-page RTF", bench::PairColumns(times).c_str());
  // The times are in milliseconds: 30 pages in a fastest run of 1500 ms are 30 / 1.5 = 20 pages
  // per second.
  std::printf("pages per second: oxu-convert %.2f (min run), soffice %.2f (min run)\n",
              ourPages / (times.ours.min / 1000.0), peerPages / (times.peer.min / 1000.0));
  return 0;
}
