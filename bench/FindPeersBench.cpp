// oxu-find against grep -E and ripgrep over the same 100 MB of generated text: an SSN pattern
// and a loosely spaced phrase, each run as whole processes, interleaved (ours, grep, rg, ours,
// ...), every hit written by each (the peers with -o -b: file, byte offset and match), reporting
// each side's fastest and median run and our ratio to each peer. The text is ASCII and has no hit
// across lines, so the peers' offsets and matches give the same places as our records; the three
// sets of hits must be the same before anything is timed, and a difference fails the run.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// A hit as "page start end" (the end inclusive), sorted: the form both sides' hits are compared
// in. The text is ASCII, so characters and bytes count alike.
using Hits = std::vector<std::string>;

std::string HitKey(long page, long start, long end) {
  return std::to_string(page) + " " + std::to_string(start) + " " + std::to_string(end);
}

// oxu-find's records ("page start end first colour text"), those that begin a hit.
Hits OurHits(const std::string& output) {
  Hits hits;
  size_t lineStart = 0;
  while (lineStart < output.size()) {
    const size_t end = output.find('\n', lineStart);
    const std::string line = output.substr(lineStart, end - lineStart);
    long page, start, last;
    int first;
    if (std::sscanf(line.c_str(), "%ld %ld %ld %d", &page, &start, &last, &first) == 4 && first == 1)
      hits.push_back(HitKey(page, start, last));
    if (end == std::string::npos) break;
    lineStart = end + 1;
  }
  std::sort(hits.begin(), hits.end());
  return hits;
}

// A peer's "file:offset:match" lines of -o -b, the file named by its place in `files`.
Hits PeerHits(const std::string& output, const std::vector<std::string>& files) {
  std::map<std::string, long> pages;
  for (size_t i = 0; i < files.size(); ++i) pages[files[i]] = static_cast<long>(i);
  Hits hits;
  size_t lineStart = 0;
  while (lineStart < output.size()) {
    const size_t end = output.find('\n', lineStart);
    const std::string line = output.substr(lineStart, end - lineStart);
    const size_t fileEnd = line.find(':');
    const size_t offsetEnd = fileEnd == std::string::npos ? fileEnd : line.find(':', fileEnd + 1);
    if (offsetEnd != std::string::npos && pages.count(line.substr(0, fileEnd))) {
      const long start = std::atol(line.c_str() + fileEnd + 1);
      const long length = static_cast<long>(line.size() - offsetEnd - 1);
      hits.push_back(HitKey(pages[line.substr(0, fileEnd)], start, start + length - 1));
    }
    if (end == std::string::npos) break;
    lineStart = end + 1;
  }
  std::sort(hits.begin(), hits.end());
  return hits;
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
    const std::string ours = std::string(OXU_FIND_PATH) + " --porcelain --all --case " + Quoted(query.ours) + fileList;
    const std::string grep = "grep -E -ob " + Quoted(query.peer) + fileList;
    const std::string rg = "rg -obN --no-config " + Quoted(query.peer) + fileList;
    const Hits ourHits = OurHits(Run(ours));
    const Hits grepHits = PeerHits(Run(grep), files);
    const Hits rgHits = PeerHits(Run(rg), files);
    if (static_cast<long>(ourHits.size()) != expected[q] || grepHits != ourHits || rgHits != ourHits) {
      std::printf("%s: FAILED: the hits differ: generated %ld, oxu-find %zu, grep %zu%s, rg %zu%s\n", query.name,
                  expected[q], ourHits.size(), grepHits.size(), grepHits == ourHits ? "" : " (other places)",
                  rgHits.size(), rgHits == ourHits ? "" : " (other places)");
      status = 1;
      continue;
    }
    const std::vector<bench::RunTimes> t = bench::TimeRounds(5, {[&] { Run(ours); }, [&] { Run(grep); }, [&] { Run(rg); }});
    const bench::RunTimes& o = t[0];
    const bench::RunTimes& g = t[1];
    const bench::RunTimes& r = t[2];
    std::printf("%-13s %7ld %10s %10s %10s %10s %10s %10s %7.2f %7.2f %7.2f %7.2f\n", query.name, static_cast<long>(ourHits.size()),
                bench::Milliseconds(o.min).c_str(), bench::Milliseconds(o.median).c_str(),
                bench::Milliseconds(g.min).c_str(), bench::Milliseconds(g.median).c_str(),
                bench::Milliseconds(r.min).c_str(), bench::Milliseconds(r.median).c_str(), o.min / g.min,
                o.median / g.median, o.min / r.min, o.median / r.median);
  }
  std::filesystem::remove_all(folder);
  return status;
}
