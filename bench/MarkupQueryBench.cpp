// Visiting markups by a query by example: a generated markup file of 20,000 markups (every
// fourth a blockout, some of them deleted) is opened as the edit markup, the query for live
// blockouts becomes a filter, and a tour in reading order visits every markup it accepts;
// against xmllint --xpath counting the same condition in the same file, a whole process.
// Interleaved rounds, min and median of each side; the run fails unless the counts are equal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "support/CommandOutput.h"
#include "ui/markup/MarkupQuery.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

constexpr int kMarkups = 20000;
constexpr int kPairs = 7;
constexpr const char16_t* kLiveBlockouts =
    u"<qbe-query schema-version=\"7.1.0\" locale=\"en-US\"><qbe-exp><type-equal-to name=\"Type\" value=\"Blockout\"/>"
    u"<bool-equal-to name=\"IsDeleted\" value=\"false\"/></qbe-exp></qbe-query>";
// Deleted markups are not written to the file, so the file's blockouts are the live ones.
constexpr const char* kPeerCondition = "count(//*[local-name()='Blockout'])";

struct Files {
  fs::path folder = fs::temp_directory_path() / ("oxu-bench-markup-query-" + std::to_string(::getpid()));
  fs::path input = folder / "markups.xml";
  CRedlineableDisplayListApp app;

  Files() {
    fs::create_directories(folder);
    ZODRedlineDocument maker;
    maker.SetOwner(&app);
    maker.SetAuthorName(u"bench");
    maker.SetPageCount(4);
    for (int i = 0; i < kMarkups; ++i) {
      const bool blockout = i % 4 == 0;
      CRedlineElement* markup = maker.CreateElement(i % 4, blockout ? kRedlineBlockout : kRedlineLine);
      const float x = static_cast<float>(i % 100) * 10, y = static_cast<float>(i / 100) * 10;
      markup->AddPoint(DLPoint(x, y));
      markup->AddPoint(DLPoint(x + 8, y));
      markup->AddPoint(DLPoint(x + 8, y + 8));
      markup->AddPoint(DLPoint(x, y + 8));
      if (blockout && i % 3 == 0) markup->Delete();
    }
    maker.Save(DLString(input.u16string().c_str()), false, nullptr);
  }
  ~Files() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Ours: the file opened as the edit markup, the query made a filter, every accepted markup
  // visited in reading order; the number visited.
  int OpenAndVisit() {
    ZODRedlineMarkupHost host(nullptr);
    ZODRedlineDocument markup;
    markup.SetOwner(&app);
    host.AttachEditDocument(&markup);
    int visited = -1;
    ZODRedlineElementFilter filter;
    DLString name(input.u16string().c_str());
    if (markup.Open(name, 0) && TryCreateFilterFromQuery(DLString(kLiveBlockouts), filter)) {
      RedlineElementTour tour(host.GetPositionOrderManager(), &filter);
      visited = 0;
      for (CRedlineElement* at = tour.First(); at != nullptr; at = tour.Next()) ++visited;
    }
    host.DetachRedlineDocument(&markup);
    return visited;
  }
};

void BM_MarkupQueryBesideXmllint(benchmark::State& state) {
  if (!fs::exists("/usr/bin/xmllint")) {
    state.SkipWithError("xmllint (libxml2-utils) is not installed");
    return;
  }
  static Files files;
  for (auto _ : state) {
    int ours = 0;
    bool peerRan = true;
    const std::vector<bench::RunTimes> times = bench::TimeRounds(
        kPairs, {[&] { ours = files.OpenAndVisit(); },
                 [&] {
                   peerRan = benchsupport::RunProcess({"/usr/bin/xmllint", "--xpath", kPeerCondition, files.input.string()})
                                 .ok &&
                             peerRan;
                 }});
    const int peer = std::atoi(
        testsupport::CommandOutput(std::string("xmllint --xpath \"") + kPeerCondition + "\" '" + files.input.string() + "'")
            .c_str());
    std::printf("%-34s %10s %10s\n", "", "min ms", "median ms");
    const char* names[] = {"open, query and visit (ours)", "xmllint --xpath count"};
    for (size_t i = 0; i < times.size(); ++i)
      std::printf("%-34s %10s %10s\n", names[i], bench::Milliseconds(times[i].min).c_str(),
                  bench::Milliseconds(times[i].median).c_str());
    std::printf("blockouts: ours visited %d, xmllint counted %d\n", ours, peer);
    if (!peerRan || ours != peer || ours <= 0) {
      state.SkipWithError("the blockout counts differ");
      return;
    }
    state.counters["ours_min_ms"] = times[0].min;
    state.counters["ours_median_ms"] = times[0].median;
    state.counters["xmllint_min_ms"] = times[1].min;
    state.counters["xmllint_median_ms"] = times[1].median;
  }
}
BENCHMARK(BM_MarkupQueryBesideXmllint)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
