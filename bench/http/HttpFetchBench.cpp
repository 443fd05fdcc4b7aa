// HttpAgent against the curl program on the same URLs of the loopback document server: a
// thousand small answers, and one 200 MB file. Runs alternate; each side reports its fastest
// and its median run, and the bytes each side received must be the same.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "http/HttpAgent.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

constexpr int kSmallAnswers = 1000;
constexpr long long kLargeFile = 200LL << 20;
constexpr int kPairs = 3;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// curl with its standard output into `output`; true when it exits with 0.
bool RunCurl(std::vector<std::string> args, const std::string& output) {
  // The program's own name has to come first, as argv[0].
  args.insert(args.begin(), "curl");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn; the
  // null pointer ends the list.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Carried out in the child, so this process keeps its own standard output. Truncating leaves
  // only the last run's bytes for the comparison.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "curl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The pid means something only when the spawn returned 0, hence the order of the tests. Waiting
  // for the exit puts curl's whole life into the timed run.
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Compares in steps of 1 MiB. A file that cannot be opened skips the loop without reaching its
// end, so the answer is false. With 200 MiB on both sides, 200 full reads are followed by one of 0
// bytes, which sets eof on both.
bool SameFiles(const std::string& a, const std::string& b) {
  std::ifstream left(a, std::ios::binary);
  std::ifstream right(b, std::ios::binary);
  std::vector<char> x(1 << 20);
  std::vector<char> y(1 << 20);
  while (left && right) {
    left.read(x.data(), static_cast<std::streamsize>(x.size()));
    right.read(y.data(), static_cast<std::streamsize>(y.size()));
    // Only the bytes just read count: after a short read the rest of the buffer still holds the
    // previous step.
    if (left.gcount() != right.gcount() || !std::equal(x.begin(), x.begin() + left.gcount(), y.begin())) return false;
  }
  return left.eof() && right.eof();
}

void Report(const char* what, const bench::PairedTimes& times) {
  std::printf("%-28s %s\n", what, bench::PairColumns(times).c_str());
}

}  // namespace

// A mismatch in the small answers is counted but does not stop the large file from being run;
// either one makes the exit code 1.
int main() {
  testsupport::DocServer server;
  testsupport::ScratchFolder scratch;
  if (server.Port() == 0) {
    std::fprintf(stderr, "bench_http_fetch: the document server did not start\n");
    return 1;
  }
  std::printf("%-28s %s\n%-28s %s\n", "", bench::PairHeader("HttpAgent", "curl").c_str(), "",
              "       min     median        min     median     min  median  (ms)");
  int failures = 0;

  // A thousand small answers, each a request of its own.
  std::vector<std::string> urls;
  // Sizes go from 200 to 499 bytes and start over: i = 299 asks for 499, i = 300 for 200 again.
  for (int i = 0; i < kSmallAnswers; ++i) urls.push_back(server.Base() + "/bytes/" + std::to_string(200 + i % 300));
  const std::string config = scratch.Native("urls.txt");
  {
    // The inner block closes the list, so it is fully on disk before curl reads it.
    std::ofstream list(config);
    for (const std::string& url : urls) list << "url = \"" << url << "\"\n";
  }
  std::string oursSmall;
  const auto small = bench::TimePairs(
      kPairs,
      [&] {
        // Emptied per run, so what remains for the comparison is the last run alone, like curl's
        // truncated output.
        oursSmall.clear();
        http::HttpAgent agent(nullptr);
        http::Bytes body;
        for (const std::string& url : urls) {
          agent->SetUrl(Wide(url));
          // A failed request adds nothing, so it shows up as a difference from curl's output,
          // where the answers follow one another in the same order.
          if (agent->ExecuteGetRequest(&body)) oursSmall.append(body.begin(), body.end());
        }
      },
      [&] { RunCurl({"-s", "--noproxy", "*", "-K", config}, scratch.Native("curl-small.bin")); });
  Report("1000 small answers", small);
  if (oursSmall != testsupport::ReadBytes(scratch.Native("curl-small.bin"))) {
    std::fprintf(stderr, "bench_http_fetch: the small answers differ from curl's\n");
    ++failures;
  }

  // One large file, to a file on each side.
  const std::string url = server.Base() + "/bytes/" + std::to_string(kLargeFile);
  const std::string oursFile = scratch.Native("ours-large.bin");
  const std::string peerFile = scratch.Native("curl-large.bin");
  bool oursOk = true;
  const auto large = bench::TimePairs(
      kPairs,
      [&] {
        http::HttpAgent agent(nullptr);
        agent->SetUrl(Wide(url));
        // The request stands before oursOk so that it runs even after an earlier failure, which
        // the flag still remembers.
        oursOk = agent->ExecuteGetRequestToFile(Wide(oursFile)) && oursOk;
      },
      [&] { RunCurl({"-s", "--noproxy", "*", "-o", peerFile, url}, "/dev/null"); });
  Report("one 200 MB file", large);
  if (!oursOk || !SameFiles(oursFile, peerFile)) {
    std::fprintf(stderr, "bench_http_fetch: the 200 MB file differs from curl's\n");
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
