// The difference engine on two 200-page texts, one with 2% and one with 20% of its lines
// changed, and on two 1000-page texts of 2 MB with 2% changed, against GNU diff --minimal (one
// character per line) and, on the 200-page texts, Debian's diff-match-patch. All three find exact
// differences, so their edit counts must agree; diff-match-patch runs the same algorithm, so its
// script must be ours entry for entry; and each script must be the one the engine gave before it
// was made faster (its digest below). On the 2 MB texts oxu-textdiff also runs whole, as a user
// runs it, beside diff. The runs alternate and each side reports its fastest and median time.
// The cost grows as N times D.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GeneratedComparison.h"
#include "PairedRuns.h"
#include "ProcessRun.h"
#include "compare/CTextDiffEngine.h"
#include "compare/UnitsPerLine.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kRounds = 3;

struct Case {
  const char* name;
  int percent;
  int lines;
  bool withDmp;  // diff-match-patch in Python takes minutes on the 2 MB texts
  uint64_t reference;  // the digest of the engine's script as it was before its search was made faster
};

constexpr Case kCases[] = {
    {"200p 2%", 2, bench::kComparisonPages * bench::kComparisonLinesPerPage, true, 0x656e66dfce75f219ULL},
    {"200p 20%", 20, bench::kComparisonPages * bench::kComparisonLinesPerPage, true, 0x6b69f1744797abc0ULL},
    {"1000p 2%", 2, bench::kLargeComparisonLines, false, 0x48d30167ed1d77caULL},
};

void WriteText(const std::string& path, const std::u16string& text) {
  std::ofstream out(path);
  for (char16_t c : text) out << static_cast<char>(c);
}

// The script one entry a line, "delete N", "insert N" or "equal N" (N code units): with the two
// texts this is the whole script, as text_diff_peer.py prints it.
std::string Entries(const OXU::TextDiffScript& script) {
  static const char* const kNames[] = {"delete", "insert", "equal"};
  std::string out;
  for (const OXU::TextDiff& d : script)
    out += std::string(kNames[static_cast<int>(d.op)]) + " " + std::to_string(d.text.size()) + "\n";
  return out;
}

// FNV-1a over the entries.
uint64_t Digest(const std::string& entries) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : entries) hash = (hash ^ c) * 0x100000001b3ULL;
  return hash;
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
  const std::string peer = "/usr/bin/python3 '" OXU_TEXT_DIFF_PEER "' ";
  const std::string peerCount = peer + "--count '" + a + "' '" + b + "'", peerScript = peer + "'" + a + "' '" + b + "'";
  int failures = 0;
  std::printf("%-9s %9s %7s %21s %21s %21s %21s\n", "texts", "chars", "edits", "engine min/median ms",
              "diff min/median ms", "dmp min/median ms", "oxu-textdiff min/med");
  for (const Case& c : kCases) {
    std::u16string text1, text2;
    bench::GenerateComparisonTexts(c.percent, text1, text2, c.lines);
    WriteText(a, text1);
    WriteText(b, text2);
    testsupport::WriteUnitsPerLine(unitsA, text1);
    testsupport::WriteUnitsPerLine(unitsB, text2);
    const OXU::TextDiffScript script = OXU::CTextDiffEngine::Diff({}, text1, text2);
    const size_t ours = testsupport::EditCount(script);
    const std::string entries = Entries(script);
    const std::string counted = testsupport::CommandOutput(diffCommand);
    if (std::to_string(ours) + "\n" != counted || Digest(entries) != c.reference ||
        (c.withDmp && entries != testsupport::CommandOutput(peerScript))) {
      std::printf("%s: FAILED: the scripts differ: engine %zu edits (digest %016llx, before %016llx), diff %s", c.name,
                  ours, static_cast<unsigned long long>(Digest(entries)),
                  static_cast<unsigned long long>(c.reference), counted.c_str());
      ++failures;
      continue;
    }
    std::vector<std::function<void()>> sides = {[&] { OXU::CTextDiffEngine::Diff({}, text1, text2); },
                                                [&] { testsupport::CommandOutput(diffCommand); }};
    if (c.withDmp) sides.push_back([&] { testsupport::CommandOutput(peerCount); });
    else sides.push_back([&] { failures += benchsupport::RunProcess({OXU_TEXTDIFF, a, b}).ok ? 0 : 1; });
    const std::vector<bench::RunTimes> times = bench::TimeRounds(kRounds, sides);
    const bench::RunTimes none;
    const bench::RunTimes& dmp = c.withDmp ? times[2] : none;
    const bench::RunTimes& host = c.withDmp ? none : times[2];
    std::printf("%-9s %9zu %7zu %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f\n", c.name, text1.size(), ours,
                times[0].min, times[0].median, times[1].min, times[1].median, dmp.min, dmp.median, host.min,
                host.median);
    if (!c.withDmp)
      std::printf("  oxu-textdiff / diff --minimal: min %.2f, median %.2f\n", host.min / times[1].min,
                  host.median / times[1].median);
  }
  std::filesystem::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
