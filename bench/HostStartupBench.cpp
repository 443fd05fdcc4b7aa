// Start-up of the hosts: each does a job so small that what is timed is mostly loading its
// libraries and starting, beside a peer doing the same job on the same input (grep -E over the
// same one-line file, poppler's pdfinfo over the same PDF), as whole processes, interleaved,
// with each side's fastest and median run and the objects the dynamic loader maps for it.
// oxu-host has no such peer and runs alone; the empty page of oxu-render against mutool is in
// bench_render_page. The answers are compared before anything is timed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "support/CommandOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 40;

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string CommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) line += (line.empty() ? "" : " ") + Quoted(arg);
  return line;
}

std::string Output(const std::vector<std::string>& args) {
  return testsupport::CommandOutput(CommandLine(args) + " 2>/dev/null");
}

// Where a tool on PATH is; empty when it is not installed.
std::string ToolPath(const std::string& tool) {
  const std::string path = testsupport::CommandOutput("command -v " + Quoted(tool));
  return path.substr(0, path.find('\n'));
}

// The shared objects the dynamic loader maps for a program, itself and the vDSO included.
int LoadedObjects(const std::string& program) {
  const std::string listing = testsupport::CommandOutput("LD_TRACE_LOADED_OBJECTS=1 " + Quoted(program));
  int lines = 0;
  for (char c : listing) lines += c == '\n';
  return lines;
}

// The number after `label` in a program's output, or -1.
long NumberAfter(const std::string& output, const std::string& label) {
  const size_t at = output.find(label);
  return at == std::string::npos ? -1 : std::atol(output.c_str() + at + label.size());
}

struct Row {
  const char* job;
  std::vector<std::string> ours;
  std::vector<std::string> peer;  // empty: no peer
  bool sameAnswer;
};

bool Runs(const std::vector<std::string>& args) { return benchsupport::RunProcess(args).ok; }

}  // namespace

int main() {
  const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
  char pattern[] = "/tmp/oxu-startup-bench-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  const std::string line = (folder / "line.txt").string();
  const std::string script = (folder / "comment-script.txt").string();
  std::ofstream(line) << "the quick brown fox\n";
  // A script of one comment: the host starts, reads it and has nothing to do (an empty file is
  // refused as not a script).
  std::ofstream(script) << "# nothing to do\n";
  const std::string pdf = std::string(OXU_FIXTURES) + "/pdfengine/resources/layers.pdf";

  const std::vector<std::string> find = {(bin / "oxu-find").string(), "--porcelain", "fox", line};
  const std::string grepPath = ToolPath("grep");
  const std::string pdfinfoPath = ToolPath("pdfinfo");
  if (grepPath.empty() || pdfinfoPath.empty()) {
    std::printf("host start-up: grep or pdfinfo (poppler-utils) missing; skipped\n");
    fs::remove_all(folder);
    return 0;
  }
  // Both write the hit itself: grep its byte offset and the match.
  const std::vector<std::string> grep = {grepPath, "-E", "-ob", "fox", line};
  const std::vector<std::string> pdfinfo = {(bin / "oxu-pdfinfo").string(), pdf};
  const std::vector<std::string> popplerInfo = {pdfinfoPath, pdf};
  const std::vector<std::string> host = {(bin / "oxu-host").string(), script};
  // One hit each (oxu-find's record: page, first and last unit, first flag); one page each.
  const bool sameHits = Output(find).rfind("0 16 18 1 ", 0) == 0 && Output(grep) == "16:fox\n";
  const bool samePages = NumberAfter(Output(pdfinfo), "pages: ") == 1 &&
                         NumberAfter(Output(popplerInfo), "Pages:") == 1;
  const Row rows[] = {
      {"find in one line", find, grep, sameHits},
      {"PDF information", pdfinfo, popplerInfo, samePages},
      {"comment script", host, {}, Runs(host)},
  };

  std::printf("Whole processes, %d interleaved runs each; objects: shared objects mapped, the program included.\n",
              kPairs);
  std::printf("%-17s %-12s %7s %-12s %7s %s\n", "job", "ours", "objects", "peer", "objects",
              bench::PairHeader("ours", "peer").c_str());
  std::printf("%-17s %-12s %7s %-12s %7s %s\n", "", "", "", "", "", bench::PairUnits().c_str());
  int status = 0;
  for (const Row& row : rows) {
    const std::string ours = fs::path(row.ours[0]).filename().string();
    const std::string peer = row.peer.empty() ? "-" : fs::path(row.peer[0]).filename().string();
    if (!row.sameAnswer) {
      std::printf("%-17s %-12s answers differ from the peer's or the run failed; not timed\n", row.job, ours.c_str());
      status = 1;
      continue;
    }
    std::string peerObjects = "-";
    std::string columns;
    if (row.peer.empty()) {
      std::vector<double> times;
      Runs(row.ours);
      for (int i = 0; i < kPairs; ++i) times.push_back(benchsupport::RunProcess(row.ours).seconds * 1000);
      const bench::RunTimes t = bench::Summarise(times);
      char text[64];
      std::snprintf(text, sizeof text, "%10s %10s", bench::Milliseconds(t.min).c_str(),
                    bench::Milliseconds(t.median).c_str());
      columns = text;
    } else {
      peerObjects = std::to_string(LoadedObjects(row.peer[0]));
      columns = bench::PairColumns(
          bench::TimePairs(kPairs, [&] { Runs(row.ours); }, [&] { Runs(row.peer); }));
    }
    std::printf("%-17s %-12s %7d %-12s %7s %s\n", row.job, ours.c_str(), LoadedObjects(row.ours[0]), peer.c_str(),
                peerObjects.c_str(), columns.c_str());
    std::fflush(stdout);
  }
  std::printf("(ratios below 1: ours took less time than the peer)\n");
  fs::remove_all(folder);
  return status;
}
