// Taking over every markup of a large markup file: a generated file of 100,000 lines by one
// author is opened as the edit markup, the reviewer takes ownership of all of them and the file
// is saved, against xmlstarlet renaming every author of the same file, a whole process. Interleaved
// rounds, min and median of each side; the run fails unless both outputs hold every markup under
// the reviewer and no other author, with the same coordinates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/MarkupOwnership.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "support/CommandOutput.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

constexpr int kMarkups = 100000;
constexpr int kPairs = 5;
constexpr const char* kXmlstarlet = "/usr/bin/xmlstarlet";

struct Files {
  fs::path folder = fs::temp_directory_path() / ("oxu-bench-markup-ownership-" + std::to_string(::getpid()));
  fs::path input = folder / "alice.xml";
  fs::path output = folder / "taken.xml";
  fs::path peerOutput = folder / "xmlstarlet.xml";
  CRedlineableDisplayListApp app;

  Files() {
    fs::create_directories(folder);
    ZODRedlineDocument maker;
    maker.SetOwner(&app);
    maker.SetAuthorName(u"Alice");
    maker.SetPageCount(1);
    for (int i = 0; i < kMarkups; ++i) {
      CRedlineElement* line = maker.CreateElement(0, kRedlineLine);
      const float x = static_cast<float>(i % 300) * 3, y = static_cast<float>(i / 300) * 3;
      line->AddPoint(DLPoint(x, y));
      line->AddPoint(DLPoint(x + 2, y + 2));
    }
    maker.Save(DLString(input.u16string().c_str()), false, nullptr);
  }
  ~Files() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Ours: the file opened into an edit markup kept by the reviewer, every markup taken, saved.
  bool TakeAndSave() {
    ZODRedlineMarkupHost host(nullptr);
    ZODRedlineDocument markup;
    markup.SetOwner(&app);
    markup.SetAuthorName(u"Reviewer");
    host.AttachEditDocument(&markup);
    DLString name(input.u16string().c_str());
    const bool done = markup.Open(name, 0) && TakeOwnershipOfMarkups(markup, DLString(u"Reviewer"), 0) &&
                      markup.Save(DLString(output.u16string().c_str()), false, nullptr);
    host.DetachRedlineDocument(&markup);
    return done;
  }
  bool Peer() {
    const std::string command = std::string(kXmlstarlet) + " ed -u \"//*[local-name()='Author']/@name\" -v Reviewer '" +
                                input.string() + "' >'" + peerOutput.string() + "'";
    return benchsupport::RunProcess({"/bin/sh", "-c", command}).ok;
  }
};

// The lines under the author, and the authors of any other name.
std::string Count(const fs::path& file, const std::string& path) {
  return testsupport::CommandOutput("xmllint --xpath \"count(" + path + ")\" '" + file.string() + "'");
}

bool AllTaken(const fs::path& file) {
  return std::atoi(Count(file, "//*[local-name()='Author'][@name='Reviewer']//*[local-name()='Line']").c_str()) ==
             kMarkups &&
         std::atoi(Count(file, "//*[local-name()='Author'][@name!='Reviewer']//*[local-name()='Line']").c_str()) == 0;
}

// The markups' coordinates summed, x and y: the same in both outputs when both kept every line
// where it was.
std::string PointSums(const fs::path& file) {
  return testsupport::CommandOutput("xmllint --xpath \"concat(sum(//*[local-name()='Author']//*[local-name()='x']), ' ', "
                                    "sum(//*[local-name()='Author']//*[local-name()='y']))\" '" +
                                    file.string() + "'");
}

void BM_TakeOwnershipBesideXmlstarlet(benchmark::State& state) {
  if (!fs::exists(kXmlstarlet) || !fs::exists("/usr/bin/xmllint")) {
    state.SkipWithError("xmlstarlet or xmllint (libxml2-utils) is not installed");
    return;
  }
  static Files files;
  for (auto _ : state) {
    bool oursRan = true, peerRan = true;
    const std::vector<bench::RunTimes> times =
        bench::TimeRounds(kPairs, {[&] { oursRan = files.TakeAndSave() && oursRan; },
                                   [&] { peerRan = files.Peer() && peerRan; }});
    std::printf("%-34s %10s %10s\n", "", "min ms", "median ms");
    const char* names[] = {"take ownership and save (ours)", "xmlstarlet ed"};
    for (size_t i = 0; i < times.size(); ++i)
      std::printf("%-34s %10s %10s\n", names[i], bench::Milliseconds(times[i].min).c_str(),
                  bench::Milliseconds(times[i].median).c_str());
    if (!oursRan || !peerRan || !AllTaken(files.output) || !AllTaken(files.peerOutput)) {
      state.SkipWithError("the outputs differ: not every markup is the reviewer's in both");
      return;
    }
    const std::string ours = PointSums(files.output), peer = PointSums(files.peerOutput);
    if (ours.empty() || ours != peer) {
      state.SkipWithError(("the outputs differ: the lines' coordinates sum to " + ours + " and " + peer).c_str());
      return;
    }
    state.counters["ours_min_ms"] = times[0].min;
    state.counters["ours_median_ms"] = times[0].median;
    state.counters["xmlstarlet_min_ms"] = times[1].min;
    state.counters["xmlstarlet_median_ms"] = times[1].median;
  }
}
BENCHMARK(BM_TakeOwnershipBesideXmlstarlet)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
