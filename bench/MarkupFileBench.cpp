// Opening and saving a markup file: a generated file of 10,000 lines is read into a markup
// document attached as the edit markup and written out again, as the markup manager does,
// against xmllint --noout and python3's lxml reading the same file (lxml also writing it back),
// each a whole process. Interleaved rounds, min and median of each side; the run fails unless
// our document held every markup, our output holds them all, and lxml counted the same.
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
#include "markup/model/ZODRedlineMarkupHost.h"
#include "support/CommandOutput.h"

namespace {

namespace fs = std::filesystem;
using namespace OXU;

constexpr int kMarkups = 10000;
constexpr int kPairs = 7;
constexpr const char* kPython = "/usr/bin/python3";

// The paths are initialised in the order they are declared, so folder has to stay ahead of the
// four built from it.
struct Files {
  fs::path folder = fs::temp_directory_path() / ("oxu-bench-markup-file-" + std::to_string(::getpid()));
  fs::path input = folder / "markups.xml";
  fs::path output = folder / "saved.xml";
  fs::path peerOutput = folder / "lxml.xml";
  fs::path script = folder / "count.py";
  CRedlineableDisplayListApp app;

  Files() {
    fs::create_directories(folder);
    ZODRedlineDocument maker;
    maker.SetOwner(&app);
    maker.SetAuthorName(u"bench");
    maker.SetPageCount(1);
    for (int i = 0; i < kMarkups; ++i) {
      CRedlineElement* line = maker.CreateElement(0, kRedlineLine);
      const float x = static_cast<float>(i % 100) * 10, y = static_cast<float>(i / 100) * 10;
      line->AddPoint(DLPoint(x, y));
      line->AddPoint(DLPoint(x + 8, y + 8));
      line->SetColor(DLColor(200, 0, 0));
    }
    maker.Save(DLString(input.u16string().c_str()), false, nullptr);
    std::FILE* out = std::fopen(script.c_str(), "w");
    // The script prints the number of Line elements, whatever their namespace, and writes the tree
    // back only when given a second path. The timed rounds pass one; the count afterwards does
    // not.
    std::fputs(
        "import sys\nfrom lxml import etree\n"
        "tree = etree.parse(sys.argv[1])\n"
        "print(int(tree.xpath(\"count(//*[local-name()='Line'])\")))\n"
        "if len(sys.argv) > 2: tree.write(sys.argv[2], xml_declaration=True, encoding='UTF-8')\n",
        out);
    std::fclose(out);
  }
  ~Files() {
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Ours: the file opened into an edit markup and saved under another name; the markups read.
  int OpenAndSave() {
    ZODRedlineMarkupHost host(nullptr);
    ZODRedlineDocument markup;
    markup.SetOwner(&app);
    // Attached before Open, so that the file is read into a document already in place as the edit
    // markup.
    host.AttachEditDocument(&markup);
    DLString name(input.u16string().c_str());
    // A failed open or save gives -1, which can never equal kMarkups, so the check after the
    // rounds fails the run.
    if (!markup.Open(name, 0)) return -1;
    const int read = markup.CountMatchingElements(kRedlineLine, false, false);
    markup.SetModified();
    if (!markup.Save(DLString(output.u16string().c_str()), false, nullptr)) return -1;
    // Both objects are local to this call; the document is detached while both still exist, and
    // each round starts with a new pair.
    host.DetachRedlineDocument(&markup);
    return read;
  }
};

// Counts with xmllint rather than our own reader, so the saved file is judged independently. If
// the command prints nothing, atoi gives 0 and the count does not match.
int CountLines(const fs::path& file) {
  return std::atoi(
      testsupport::CommandOutput("xmllint --xpath \"count(//*[local-name()='Line'])\" '" + file.string() + "'").c_str());
}

void BM_MarkupFileBesidePeers(benchmark::State& state) {
  // "ok" is printed only when python3 starts and the import succeeds, so empty output covers a
  // missing interpreter as well as a missing module.
  if (!fs::exists("/usr/bin/xmllint") ||
      testsupport::CommandOutput(std::string(kPython) + " -c 'import lxml' 2>/dev/null && echo ok").empty()) {
    state.SkipWithError("xmllint (libxml2-utils) or python3-lxml is not installed");
    return;
  }
  // Made on the first call that gets past the check above, before any round is timed, and kept
  // until the program exits, when its destructor clears the folder.
  static Files files;
  for (auto _ : state) {
    int ours = 0;
    bool peersRan = true;
    // The times come back in the order of these three jobs; the names and counters below rely on
    // that order.
    const std::vector<bench::RunTimes> times = bench::TimeRounds(
        kPairs,
        {[&] { ours = files.OpenAndSave(); },
         [&] { peersRan = benchsupport::RunProcess({"/usr/bin/xmllint", "--noout", files.input.string()}).ok && peersRan; },
         [&] {
           peersRan = benchsupport::RunProcess({kPython, files.script.string(), files.input.string(),
                                                files.peerOutput.string()})
                          .ok &&
                      peersRan;
         }});
    const int lxmlCount = std::atoi(testsupport::CommandOutput(std::string(kPython) + " '" + files.script.string() + "' '" +
                                           files.input.string() + "'")
                                        .c_str());
    // Each round saves to the same path, so this counts what the last round left there, just as
    // ours holds the last round's count.
    const int saved = CountLines(files.output);
    std::printf("%-26s %10s %10s\n", "", "min ms", "median ms");
    const char* names[] = {"open and save (ours)", "xmllint --noout", "lxml read and write"};
    for (size_t i = 0; i < times.size(); ++i)
      std::printf("%-26s %10s %10s\n", names[i], bench::Milliseconds(times[i].min).c_str(),
                  bench::Milliseconds(times[i].median).c_str());
    std::printf("markups: ours read %d and saved %d, lxml counted %d\n", ours, saved, lxmlCount);
    // Times become counters only past this point, so a run that lost markups or whose peer failed
    // reports an error instead of figures.
    if (!peersRan || ours != kMarkups || saved != kMarkups || lxmlCount != kMarkups) {
      state.SkipWithError("the markup counts differ");
      return;
    }
    state.counters["ours_min_ms"] = times[0].min;
    state.counters["ours_median_ms"] = times[0].median;
    state.counters["xmllint_min_ms"] = times[1].min;
    state.counters["lxml_min_ms"] = times[2].min;
  }
}
// One iteration is enough because TimeRounds repeats the jobs itself. The library's own time for
// it spans all the rounds and the counting, so the figures to read are the counters and the
// printed table.
BENCHMARK(BM_MarkupFileBesidePeers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
