// oxu-find against grep -E and ripgrep over the same 100 MB of generated text: an SSN pattern
// and a loosely spaced phrase, each run as whole processes, interleaved (ours, grep, rg, ours,
// ...), reporting each side's fastest and median run and our ratio to each peer. The text has at
// most one hit a line and no hit across lines, so the peers' matching-line counts equal our hit
// counts; the counts are checked before anything is timed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kFiles = 100;
constexpr size_t kFileBytes = 1 << 20;

struct Query {
  const char* name;
  std::string ours;  // the oxu-find query
  std::string peer;  // the same expression for grep -E and rg
};

// Lower-case words, SSNs on every 40th line and a "quick fox" (run together or hyphenated now
// and then) on every 55th: the known places of the hits.
void Generate(const std::filesystem::path& folder, std::vector<std::string>& files, long& ssns, long& phrases) {
  static const char* kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "quick", "fox", "lazy", "dog",
                                 "report", "matter", "claim", "party", "record", "notice", "brown"};
  std::mt19937 random(7);
  long line = 0;
  for (int f = 0; f < kFiles; ++f) {
    std::string text;
    while (text.size() < kFileBytes) {
      std::string row;
      ++line;
      if (line % 40 == 0) {
        char ssn[16];
        std::snprintf(ssn, sizeof ssn, "%03u-%02u-%04u", static_cast<unsigned>(random() % 1000),
                      static_cast<unsigned>(random() % 100), static_cast<unsigned>(random() % 10000));
        row += std::string("ssn ") + ssn + " ";
        ++ssns;
      }
      if (line % 55 == 0) {
        static const char* kForms[] = {"quick fox", "quickfox", "quick  fox", "qui-ck fox"};
        row += std::string(kForms[line % 4]) + " ";
        ++phrases;
      }
      // Words that never make a phrase hit: "quick" is never followed by "fox" by chance.
      for (int w = 0; w < 8; ++w) {
        const char* word = kWords[random() % 16];
        if (std::string(word) == "quick" || std::string(word) == "fox") word = "echo";
        row += word;
        row += w == 7 ? '\n' : ' ';
      }
      text += row;
    }
    const std::string path = (folder / ("page" + std::to_string(f) + ".txt")).string();
    std::ofstream(path, std::ios::binary) << text;
    files.push_back(path);
  }
}

std::string Run(const std::string& command) { return testsupport::CommandOutput(command); }

// Hits oxu-find printed (records with the first flag), or the sum of the peers' per-file counts.
long OurCount(const std::string& output) {
  long count = 0;
  size_t lineStart = 0;
  while (lineStart < output.size()) {
    const size_t end = output.find('\n', lineStart);
    const std::string line = output.substr(lineStart, end - lineStart);
    int page, start, last, first;
    if (std::sscanf(line.c_str(), "%d %d %d %d", &page, &start, &last, &first) == 4 && first == 1) ++count;
    if (end == std::string::npos) break;
    lineStart = end + 1;
  }
  return count;
}

long PeerCount(const std::string& output) {
  long count = 0;
  size_t at = 0;
  while ((at = output.find(':', at)) != std::string::npos) count += std::atol(output.c_str() + ++at);
  return count;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int main() {
  if (Run("command -v rg").empty() || Run("command -v grep").empty()) {
    std::printf("find peers: grep or rg (ripgrep) missing; skipped\n");
    return 0;
  }
  char pattern[] = "/tmp/oxu-find-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  std::vector<std::string> files;
  long ssns = 0;
  long phrases = 0;
  Generate(folder, files, ssns, phrases);
  std::string fileList;
  for (const std::string& file : files) fileList += " " + file;

  const Query queries[] = {
      {"ssn pattern", "\\#\\#\\#-\\#\\#-\\#\\#\\#\\#", "[[:digit:]]{3}-[[:digit:]]{2}-[[:digit:]]{4}"},
      {"loose phrase", "phrase::quick fox",
       "q(\\s*-\\s*)?u(\\s*-\\s*)?i(\\s*-\\s*)?c(\\s*-\\s*)?k\\s*f(\\s*-\\s*)?o(\\s*-\\s*)?x"},
  };
  const long expected[] = {ssns, phrases};
  std::printf("%-13s %7s %21s %21s %21s %15s %15s\n", "query", "hits", "oxu-find min/median ms",
              "grep -E min/median ms", "rg min/median ms", "÷grep min/med", "÷rg min/med");
  int status = 0;
  for (size_t q = 0; q < 2; ++q) {
    const Query& query = queries[q];
    const std::string ours = std::string(OXU_FIND_PATH) + " --all --case " + Quoted(query.ours) + fileList;
    const std::string grep = "grep -E -c " + Quoted(query.peer) + fileList;
    const std::string rg = "rg -c --no-config " + Quoted(query.peer) + fileList;
    const long ourCount = OurCount(Run(ours));
    const long grepCount = PeerCount(Run(grep));
    const long rgCount = PeerCount(Run(rg));
    if (ourCount != expected[q] || grepCount != expected[q] || rgCount != expected[q]) {
      std::printf("%s: counts disagree: generated %ld, oxu-find %ld, grep %ld, rg %ld\n", query.name, expected[q],
                  ourCount, grepCount, rgCount);
      status = 1;
      continue;
    }
    std::vector<double> ourTimes, grepTimes, rgTimes;
    auto runOurs = [&] { Run(ours); };
    auto runGrep = [&] { Run(grep); };
    auto runRg = [&] { Run(rg); };
    for (int i = 0; i < 5; ++i) {
      ourTimes.push_back(bench::TimeOnce(runOurs));
      grepTimes.push_back(bench::TimeOnce(runGrep));
      rgTimes.push_back(bench::TimeOnce(runRg));
    }
    const bench::RunTimes o = bench::Summarise(ourTimes);
    const bench::RunTimes g = bench::Summarise(grepTimes);
    const bench::RunTimes r = bench::Summarise(rgTimes);
    std::printf("%-13s %7ld %10s %10s %10s %10s %10s %10s %7.2f %7.2f %7.2f %7.2f\n", query.name, ourCount,
                bench::Milliseconds(o.min).c_str(), bench::Milliseconds(o.median).c_str(),
                bench::Milliseconds(g.min).c_str(), bench::Milliseconds(g.median).c_str(),
                bench::Milliseconds(r.min).c_str(), bench::Milliseconds(r.median).c_str(), o.min / g.min,
                o.median / g.median, o.min / r.min, o.median / r.median);
  }
  std::filesystem::remove_all(folder);
  return status;
}
