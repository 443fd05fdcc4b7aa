// The printable text compare report of the 200-page comparison (oxu-textdiff --report, a whole
// process) against typesetting the same first text as PDF with enscript | ps2pdf, and pdftotext
// reading our report back. Both PDF files must hold every word of the first text; the runs
// alternate and each side reports its fastest and median time.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "GeneratedComparison.h"
#include "PairedRuns.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kRounds = 3;

void WriteText(const std::string& path, const std::u16string& text) {
  std::ofstream out(path);
  for (char16_t c : text) out << static_cast<char>(c);
}

std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

// Whether every word of the text is among the words pdftotext reads from the file.
bool HoldsEveryWord(const std::string& pdf, const std::set<std::string>& words) {
  const std::set<std::string> found = Words(testsupport::CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null"));
  for (const std::string& word : words)
    if (found.count(word) == 0) {
      std::printf("  %s lacks \"%s\"\n", pdf.c_str(), word.c_str());
      return false;
    }
  return true;
}

}  // namespace

int main() {
  for (const char* tool : {"enscript", "ps2pdf", "pdftotext"}) {
    if (testsupport::CommandOutput(std::string("command -v ") + tool).empty()) {
      std::printf("compare report peers: %s missing; skipped\n", tool);
      return 0;
    }
  }
  char pattern[] = "/tmp/oxu-report-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const std::string a = (folder / "a.txt").string(), b = (folder / "b.txt").string();
  const std::string ours = (folder / "report.pdf").string(), peer = (folder / "peer.pdf").string();
  std::u16string text1, text2;
  bench::GenerateComparisonTexts(2, text1, text2);
  WriteText(a, text1);
  WriteText(b, text2);
  const std::string reportCommand = "'" OXU_TEXTDIFF "' '" + a + "' '" + b + "' --report '" + ours + "' >/dev/null";
  const std::string peerCommand = "enscript -q -B -p - '" + a + "' | ps2pdf - '" + peer + "'";
  const std::string readCommand = "pdftotext '" + ours + "' - >/dev/null";
  testsupport::CommandOutput(reportCommand);
  testsupport::CommandOutput(peerCommand);
  const std::set<std::string> words = Words(std::string(text1.begin(), text1.end()));
  if (!HoldsEveryWord(ours, words) || !HoldsEveryWord(peer, words)) {
    std::printf("compare report: FAILED: the two PDF files do not hold the same text\n");
    std::filesystem::remove_all(folder);
    return 1;
  }
  const std::vector<bench::RunTimes> times =
      bench::TimeRounds(kRounds, {[&] { testsupport::CommandOutput(reportCommand); },
                                  [&] { testsupport::CommandOutput(readCommand); },
                                  [&] { testsupport::CommandOutput(peerCommand); }});
  std::printf("%-28s %10s %10s\n", "200 pages, 2% changed", "min ms", "median ms");
  const char* const names[] = {"oxu-textdiff --report", "pdftotext of the report", "enscript | ps2pdf"};
  for (int i = 0; i < 3; ++i) std::printf("%-28s %10.1f %10.1f\n", names[i], times[i].min, times[i].median);
  std::filesystem::remove_all(folder);
  return 0;
}
