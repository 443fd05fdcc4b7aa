// The difference engine on two 200-page texts, one with 2% and one with 20% of its lines
// changed, against GNU diff --minimal (one character per line) and Debian's diff-match-patch on
// the same texts. All three find exact differences, so their edit counts must agree; the runs
// alternate and each side reports its fastest and median time. The cost grows as N times D.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GeneratedComparison.h"
#include "PairedRuns.h"
#include "compare/CTextDiffEngine.h"
#include "compare/UnitsPerLine.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kRounds = 3;

void WriteText(const std::string& path, const std::u16string& text) {
  std::ofstream out(path);
  for (char16_t c : text) out << static_cast<char>(c);
}

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v diff").empty() || testsupport::CommandOutput("/usr/bin/python3 -c 'import diff_match_patch; print(1)'") != "1\n") {
    std::printf("text diff peers: diff or python3-diff-match-patch missing; skipped\n");
    return 0;
  }
  char pattern[] = "/tmp/oxu-textdiff-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const std::string a = (folder / "a.txt").string(), b = (folder / "b.txt").string();
  const std::string unitsA = (folder / "a.units").string(), unitsB = (folder / "b.units").string();
  const std::string diffCommand = testsupport::MinimalDiffCountCommand(unitsA, unitsB);
  const std::string peerCommand = "/usr/bin/python3 '" OXU_TEXT_DIFF_PEER "' '" + a + "' '" + b + "'";
  int failures = 0;
  std::printf("%-9s %9s %7s %21s %21s %21s\n", "changed", "chars", "edits", "engine min/median ms",
              "diff min/median ms", "dmp min/median ms");
  for (int percent : {2, 20}) {
    std::u16string text1, text2;
    bench::GenerateComparisonTexts(percent, text1, text2);
    WriteText(a, text1);
    WriteText(b, text2);
    testsupport::WriteUnitsPerLine(unitsA, text1);
    testsupport::WriteUnitsPerLine(unitsB, text2);
    const size_t ours = testsupport::EditCount(OXU::CTextDiffEngine::Diff({}, text1, text2));
    const std::string counted = testsupport::CommandOutput(diffCommand), peer = testsupport::CommandOutput(peerCommand);
    if (std::to_string(ours) + "\n" != counted || std::to_string(ours) + "\n" != peer) {
      std::printf("%d%%: FAILED: the edit counts differ: engine %zu, diff %s, diff-match-patch %s\n", percent, ours,
                  counted.c_str(), peer.c_str());
      ++failures;
      continue;
    }
    const std::vector<bench::RunTimes> times = bench::TimeRounds(
        kRounds, {[&] { OXU::CTextDiffEngine::Diff({}, text1, text2); }, [&] { testsupport::CommandOutput(diffCommand); },
                  [&] { testsupport::CommandOutput(peerCommand); }});
    std::printf("%-9s %9zu %7zu %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f\n", (std::to_string(percent) + "%").c_str(),
                text1.size(), ours, times[0].min, times[0].median, times[1].min, times[1].median, times[2].min,
                times[2].median);
  }
  std::filesystem::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
