// A markup list of 10,000 entries through the data accessor against the curl program fetching
// the same answer from the loopback document server (the floor the transfer sets). Runs
// alternate; each side reports its fastest and its median run, and the accessor's list must be
// the lines curl received.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "http/UrlEncoding.h"
#include "integration/DMSDataAccessor.h"
#include "integration/DocData.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kPairs = 15;

// The newline that ends the last entry adds no empty line, because getline stops at the end of the
// text. The conversion to UTF-16 makes the result comparable with the accessor's list.
std::vector<std::u16string> LinesOf(const std::string& text) {
  std::vector<std::u16string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(http::FromUtf8(line));
  return lines;
}

}  // namespace

int main() {
  testsupport::ScratchFolder store;
  testsupport::ScratchFolder scratch;
  testsupport::DocServer server(false, store.Native(""));
  // Port 0 is how a server that failed to start shows itself, so this test comes before any URL is
  // built.
  if (server.Port() == 0) {
    std::fprintf(stderr, "bench_markup_list: the document server did not start\n");
    return 1;
  }
  // Entry 40, for example, becomes "markup 40|author3|1700000040", since 40 % 37 is 3.
  std::string answer;
  for (int i = 0; i < kEntries; ++i)
    answer += "markup " + std::to_string(i) + "|author" + std::to_string(i % 37) + "|" +
              std::to_string(1700000000 + i) + "\n";
  testsupport::WriteBytes(scratch.Native("answer"), answer);
  server.SetAnswer("markuplist", scratch.Native("answer"));

  integration::DocData doc;
  doc.SetParam(u"markuplist", server.Url("/dms"));
  doc.SetParam(u"docid", u"7");
  integration::NameList names;
  bool listed = true;
  const std::string received = scratch.Native("curl.txt");
  const std::string url = server.Base() + "/dms?oxumethod=markuplist&docid=7&readonly=false";
  bool fetched = true;
  // The call stands on the left of && so that it still runs after an earlier failure, which keeps
  // the two sides alternating, while one false result sticks to the end. The same names list
  // serves all the runs, so the size check below holds only if a call replaces the old entries.
  const bench::PairedTimes times = bench::TimePairs(
      kPairs, [&] { listed = doc.Accessor().RetrieveMarkupList(false, names) && listed; },
      [&] {
        // curl writes to the same path in each run, so the comparison sees what the last run
        // received. The "*" after --noproxy keeps proxy settings in the environment from diverting
        // the loopback request.
        fetched =
            benchsupport::RunProcess({"/usr/bin/curl", "-s", "--noproxy", "*", "-o", received, url}).ok && fetched;
      });

  if (!listed || !fetched || names.size() != static_cast<size_t>(kEntries) ||
      names != LinesOf(testsupport::ReadBytes(received))) {
    std::fprintf(stderr, "bench_markup_list: the accessor's list (%zu entries%s) is not what curl received%s\n",
                 names.size(), listed ? "" : ", failed", fetched ? "" : " (curl failed)");
    return 1;
  }
  std::printf("A markup list of %d entries (%zu bytes), %d interleaved runs, the same lines:\n", kEntries,
              answer.size(), kPairs);
  std::printf("%s\n%s\n%s\n", bench::PairHeader("accessor", "curl").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(times).c_str());
  return 0;
}
