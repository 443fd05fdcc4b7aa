// Listing the fonts of a 200-page text PDF file that cairo wrote (a simple TrueType font and a
// Type 0 font over Identity-H per face, each with its ToUnicode map), as whole processes in
// interleaved pairs: oxu-pdfinfo --fonts beside pdffonts, both loading every font and ToUnicode
// map. The two must list the same fonts (name, and whether a ToUnicode map is there); the run
// fails when they do not. In process: the CMap reader over the largest predefined CMap of
// poppler-data's Japanese collection.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PairedRuns.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gfx/cmapload.h"
#include "pdfengine/pdfdoc/CairoPdf.h"
#include "support/CommandOutput.h"

namespace {

using namespace pdfengine;

constexpr int kPages = 200;
// The four lines mix Greek, Cyrillic, accented Latin with symbols, and plain ASCII, so the text
// reaches beyond what a single-byte Latin encoding can hold.
const std::vector<std::string> kFaces = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Liberation Serif"};
const std::vector<std::string> kLines = {"Ελληνικό κείμενο στη σελίδα", "Привет, мир: страница", "Œuvre naïve — ‰ ∑ ≠ №",
                                         "The quick brown fox jumps over the lazy dog"};

// The process id keeps two runs at the same time apart. The path is worked out again on each call
// but stays the same within one process, so what ComparePeers creates is what main removes.
std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-fonts-" + std::to_string(getpid()));
}
std::string PdfPath() { return (Folder() / "text.pdf").string(); }

using FontList = std::set<std::pair<std::string, bool>>;  // base name, has a ToUnicode map

// Keeps a line only when it holds both ", base " and ", standard "; other lines of the listing are
// passed over. Since the result is a set, fonts with the same name and the same flag become one
// entry.
FontList OursOf(const std::string& listing) {
  FontList fonts;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    const size_t base = line.find(", base "), standard = line.find(", standard ");
    if (base == std::string::npos || standard == std::string::npos) continue;
    // The marker ", base " is 7 characters long, so the name starts at base + 7 and ends where ",
    // standard " starts. In "x, base ABC, standard" the markers are at 1 and 11, which gives
    // substr(8, 3), "ABC". A map that was refused counts as absent, just like none.
    fonts.emplace(line.substr(base + 7, standard - base - 7), line.find("ToUnicode none") == std::string::npos &&
                                                                    line.find("ToUnicode refused") == std::string::npos);
  }
  return fonts;
}

FontList PeerOf(const std::string& listing) {
  FontList fonts;
  std::istringstream in(listing);
  std::string line;
  // The first two lines are the column titles and the row of dashes.
  std::getline(in, line);
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    // The uni column is counted from the end because the type column may hold a space. A row "F
    // CID TrueType Identity-H yes yes yes 12 0" has nine words, and the object number and
    // generation come last, so word 9 - 3 = 6 is uni. The size test also keeps that index in
    // range.
    if (words.size() >= 6) fonts.emplace(words[0], words[words.size() - 3] == "yes");
  }
  return fonts;
}

std::string Largest(const char* folder) {
  std::string best;
  uintmax_t size = 0;
  std::error_code ignored;
  // With the error code given, a folder that cannot be opened yields no entries instead of
  // throwing, and the answer is then an empty path.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.file_size() > size) size = entry.file_size(), best = entry.path().string();
  }
  return best;
}

void BM_ReadLargestJapaneseCMap(benchmark::State& state) {
  const std::string path = Largest("/usr/share/poppler/cMap/Adobe-Japan1");
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A missing folder ends here too: the empty path opens no file and leaves no bytes. This return
  // comes before gco_Initialize(1), so that call stays paired with gco_Initialize(0).
  if (bytes.empty()) {
    state.SkipWithError("poppler-data is needed");
    return;
  }
  gco_Initialize(1);
  for (auto _ : state) {
    auto table = CMapLoad_Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), kCMapCodes);
    if (!table) state.SkipWithError("the CMap did not load");
    benchmark::DoNotOptimize(table);
  }
  gco_Initialize(0);
  // The label tells which CMap was measured, since the choice depends on what is installed.
  state.SetLabel(std::filesystem::path(path).filename().string());
}
BENCHMARK(BM_ReadLargestJapaneseCMap)->Unit(benchmark::kMillisecond);

// 1 when the two tools list different fonts.
int ComparePeers(const std::string& hosts) {
  std::filesystem::create_directories(Folder());
  // A file that cannot be written or a missing pdffonts gives 0: only lists that differ fail the
  // run.
  if (!pdftest::WriteCairoTextPdf(PdfPath(), kPages, 40, kFaces, kLines)) {
    std::printf("\nthe %d-page file could not be written\n", kPages);
    return 0;
  }
  if (std::system("command -v pdffonts >/dev/null 2>&1") != 0) {
    std::printf("\n(pdffonts is not installed)\n");
    return 0;
  }
  const std::string file = "'" + PdfPath() + "'";
  const std::string ours = "'" + hosts + "/oxu-pdfinfo' " + file + " --fonts";
  const std::string peer = "pdffonts " + file;
  const FontList ourFonts = OursOf(testsupport::CommandOutput(ours)), peerFonts = PeerOf(testsupport::CommandOutput(peer));
  // Two empty lists would compare equal, so an empty one of ours counts as a difference.
  if (ourFonts.empty() || ourFonts != peerFonts) {
    std::printf("\nthe font lists differ: oxu-pdfinfo --fonts lists %zu fonts, pdffonts %zu\n", ourFonts.size(),
                peerFonts.size());
    for (const auto& [name, uni] : ourFonts) std::printf("  ours: %s %s\n", name.c_str(), uni ? "uni" : "");
    for (const auto& [name, uni] : peerFonts) std::printf("  peer: %s %s\n", name.c_str(), uni ? "uni" : "");
    return 1;
  }
  std::printf("\n%d-page cairo file, %zu fonts listed alike: oxu-pdfinfo --fonts (ours) beside pdffonts; 15 interleaved pairs\n",
              kPages, ourFonts.size());
  std::printf("%-24s %s\n%-24s %s\n", "", bench::PairHeader("ours", "pdffonts").c_str(), "", bench::PairUnits().c_str());
  // Added only for the timed runs; the runs above needed their output for the comparison.
  const std::string quiet = " >/dev/null 2>&1";
  const bench::PairedTimes t = bench::TimePairs(
      15, [&] { (void)std::system((ours + quiet).c_str()); }, [&] { (void)std::system((peer + quiet).c_str()); });
  std::printf("%-24s %s\n", "fonts and ToUnicode", bench::PairColumns(t).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The result is held until the folder is removed, so the files go away even when the lists
  // differ.
  const int differ = ComparePeers(OXU_HOST_FOLDER);
  std::filesystem::remove_all(Folder());
  return differ;
}
