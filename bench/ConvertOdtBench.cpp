// Converting a 10-page text document (.odt) with oxu-convert against the office program's own
// conversion of it to PDF, the first step of the print stand-in and so the floor of ours. Runs
// are interleaved; each side reports its fastest and median run. The two must agree on the page
// count and on the words (the package's page texts against pdftotext of the office program's
// PDF), or the comparison is void and the program fails.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "support/LetterWords.h"

namespace {

// Both the number of pages MakeOdt writes and the number main expects from each converter.
constexpr int kPages = 10;
constexpr int kRounds = 3;
namespace fs = std::filesystem;

// The static lambda runs at the first call only, so every later call gets the same path. The
// process id in the name keeps two runs at the same time out of each other's files.
fs::path Folder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / ("oxu-bench-convert-odt-" + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

// Binary, as the page texts are UTF-16 and must arrive byte for byte. A file that cannot be opened
// reads as an empty string, which the callers turn into a count of -1 or no words.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a command printed; empty when it failed.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // A command that exits with an error loses even the part it printed, so half a text is never
    // compared as if it were whole.
    if (pclose(pipe) != 0) text.clear();
  }
  return text;
}

// Ten pages of Liberation Serif paragraphs, each page ended by a page break.
fs::path MakeOdt() {
  const fs::path parts = Folder() / "parts";
  fs::create_directories(parts / "META-INF");
  // Shared by styles.xml and content.xml: each of the two root elements needs these prefixes
  // declared.
  const std::string ns =
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\"";
  // No newline follows, since the entry has to be exactly the media type.
  std::ofstream(parts / "mimetype", std::ios::binary) << "application/vnd.oasis.opendocument.text";
  std::ofstream(parts / "styles.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-styles " << ns
      << "><office:styles><style:style style:name=\"Standard\" style:family=\"paragraph\"><style:text-properties "
         "style:font-name=\"Liberation Serif\" fo:font-family=\"'Liberation Serif'\" fo:font-size=\"12pt\"/>"
         "</style:style></office:styles></office:document-styles>";
  std::ostringstream body;
  for (int page = 1; page <= kPages; ++page) {
    // From page 2 on the heading takes the "Break" style, whose break-before opens the new page.
    // Page 1 keeps "Standard", so no break stands ahead of the first heading.
    body << "<text:p text:style-name=\"" << (page > 1 ? "Break" : "Standard") << "\">Section " << page << "</text:p>";
    for (int line = 1; line <= 20; ++line)
      body << "<text:p text:style-name=\"Standard\">Line " << line << " of page " << page
           << ": the tenant files the schedule of repairs with the office.</text:p>";
  }
  std::ofstream(parts / "content.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content " << ns
      << "><office:automatic-styles><style:style style:name=\"Break\" style:family=\"paragraph\" "
         "style:parent-style-name=\"Standard\"><style:paragraph-properties fo:break-before=\"page\"/></style:style>"
         "</office:automatic-styles><office:body><office:text>"
      << body.str() << "</office:text></office:body></office:document-content>";
  std::ofstream(parts / "META-INF" / "manifest.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
         "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
         "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
         "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
         "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
         "</manifest:manifest>";
  // The mimetype comes first and stored, as the format asks.
  const fs::path odt = Folder() / "report.odt";
  // The cd makes the entry names relative to the package root. The first zip creates the archive
  // with mimetype alone, uncompressed (-0) and without extra file attributes (-X); the second adds
  // the other parts behind it. Through the && a failure of either step reaches the exit status.
  const std::string zip = "cd '" + parts.string() + "' && zip -q -X -0 '" + odt.string() + "' mimetype && zip -q -X -r '" +
                          odt.string() + "' content.xml styles.xml META-INF";
  // An empty path stands for failure; main tests for it before anything is timed.
  return std::system(zip.c_str()) == 0 ? odt : fs::path();
}

// Skips the 11 characters of the tag and lets atoi stop at the next '<':
// "<PageCount>10</PageCount>" gives 10. A missing index or tag gives -1, which can never equal
// kPages.
int IndexPageCount(const fs::path& index) {
  const std::string text = Read(index);
  const size_t at = text.find("<PageCount>");
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 11);
}

// The package's words, from the page texts oxu-convert dumped (UTF-16).
std::set<std::string> PackageWords(const fs::path& package, int pages) {
  std::string text;
  // The dumped files count from 0, so ten pages are page0.txt to page9.txt. With a page count of
  // -1 the loop does not run and the set stays empty, which main rejects.
  for (int page = 0; page < pages; ++page) {
    const std::string utf16 = Read(package / ("page" + std::to_string(page) + ".txt"));
    // Takes two bytes at a time, the low byte first, and ignores an odd byte at the end. The bytes
    // 54 00 become "T"; 19 20, a curly apostrophe, has a high byte that is not zero and becomes a
    // space, as does everything else outside ASCII.
    for (size_t i = 0; i + 1 < utf16.size(); i += 2)
      text += utf16[i + 1] == 0 && static_cast<unsigned char>(utf16[i]) < 0x80 ? utf16[i] : ' ';
    // Keeps the last word of a page from running into the first word of the next.
    text += ' ';
  }
  // The second argument must match the one main passes for the PDF's text, or the two sets would
  // be picked by different rules.
  return testsupport::LetterWords(text, 3);
}

}  // namespace

int main() {
  const fs::path source = MakeOdt();
  if (source.empty()) {
    std::fprintf(stderr, "convert_odt: the document could not be made (zip)\n");
    return 1;
  }
  const fs::path ours = Folder() / "package";
  const fs::path peer = Folder() / "pdf";
  // A profile of its own keeps soffice apart from the user's settings and from an instance already
  // running. It is not cleared between rounds, so later rounds find the one the first round set
  // up.
  const fs::path profile = Folder() / "profile";
  // Collects over all rounds: one failed run on either side voids the whole comparison.
  bool failed = false;
  const bench::PairedTimes times = bench::TimePairs(
      kRounds,
      [&] {
        // Clears the last round's package, so that what is read after the timing comes from the
        // final round and not from an older one.
        fs::remove_all(ours);
        fs::create_directories(ours);
        failed |= !benchsupport::RunProcess({OXU_CONVERT_PATH, source.string(), ours.string(), "--text-dump"}).ok;
      },
      [&] {
        fs::remove_all(peer);
        failed |= !benchsupport::RunProcess({"/usr/bin/soffice", "--headless", "--norestore", "--nologo",
                                             "-env:UserInstallation=file://" + profile.string(), "--convert-to",
                                             "pdf", "--outdir", peer.string(), source.string()})
                       .ok;
      });
  // soffice names its output after the source, so report.odt becomes report.pdf.
  const fs::path pdf = peer / "report.pdf";
  const int ourPages = IndexPageCount(ours / "Index.xdl");
  const std::string info = Output("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const size_t pagesAt = info.find("Pages:");
  const int peerPages = pagesAt == std::string::npos ? -1 : std::atoi(info.c_str() + pagesAt + 6);
  const std::set<std::string> ourWords = PackageWords(ours, ourPages);
  const std::set<std::string> peerWords = testsupport::LetterWords(Output("pdftotext '" + pdf.string() + "' - 2>/dev/null"), 3);
  std::error_code error;
  // Both results have been read into memory by now. The error_code form keeps a failed removal
  // from throwing.
  fs::remove_all(Folder(), error);
  // Equality alone would let two failures pass, as -1 equals -1 and an empty set equals an empty
  // set; hence the tests against kPages and for empty words. No time is printed before this check.
  if (failed || ourPages != peerPages || ourPages != kPages || ourWords != peerWords || ourWords.empty()) {
    std::fprintf(stderr, "convert_odt: the sides differ: oxu-convert %d pages and %zu words, soffice %d pages and %zu "
                 "words%s\n", ourPages, ourWords.size(), peerPages, peerWords.size(), failed ? " (a run failed)" : "");
    return 1;
  }
  std::printf("%-24s %s\n%-24s %s\n", "", bench::PairHeader("oxu-convert", "soffice").c_str(), "",
              bench::PairUnits().c_str());
  std::printf("%-24s %s\n", "10-page .odt", bench::PairColumns(times).c_str());
  return 0;
}
