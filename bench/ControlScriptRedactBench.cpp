// A redaction script run through the viewer control, as a host runs it: oxu-host opens the
// 300-page sample (numbers split over runs and pages), makes an edit markup, runs the SSN script
// with RedactFromScript and saves the markup; beside it oxu-redact runs the same script on the
// same package (and burns and writes it besides). Both are whole processes, interleaved, each
// side's fastest and median run. The redactions of the two markup files, read by Python's XML
// reader, must be the same page for page and corner for corner before anything is timed; the
// program fails when they differ.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "hosts/RedactionSamplePackage.h"
#include "support/CommandOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 100;  // of the three sample pages
constexpr int kPairs = 5;

// Each redaction of a markup file as its page and corners, in a stable order.
std::vector<std::vector<double>> Redactions(const fs::path& markup) {
  const std::string listing = testsupport::CommandOutput(
      "python3 -c \"import sys, xml.etree.ElementTree as E\n"
      "name = lambda e: e.tag.rsplit('}', 1)[-1]\n"
      "for page in (e for e in E.parse(sys.argv[1]).iter() if name(e) == 'Page'):\n"
      "  for b in (e for e in page.iter() if name(e) == 'Blockout'):\n"
      "    print(page.get('index'), ' '.join(t.text for t in b.iter() if name(t) in ('x', 'y')))\" '" +
      markup.string() + "' 2>/dev/null");
  std::vector<std::vector<double>> redactions;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream numbers(line);
    std::vector<double> redaction;
    for (double value = 0; numbers >> value;) redaction.push_back(value);
    redactions.push_back(redaction);
  }
  std::sort(redactions.begin(), redactions.end());
  return redactions;
}

// The same redactions: a page laid out again (as oxu-redact lets pages go once their hits are
// placed) may place a line's hits a thousandth of an inch otherwise.
bool Same(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t j = 0; j < a[i].size(); ++j)
      if (std::abs(a[i][j] - b[i][j]) > 0.1) return false;
  }
  return true;
}

}  // namespace

int main() {
  const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
  char pattern[] = "/tmp/oxu-control-redact-bench-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  const fs::path index = folder / "in" / "Index.xdl";
  const fs::path script = folder / "ssn.xrs";
  const fs::path ours = folder / "ours.xml", theirs = folder / "theirs.xml";
  const fs::path hostScript = folder / "redact.txt";
  fs::create_directories(folder / "in");
  if (!redactiontest::WriteSamplePackage((folder / "in").string(), kCopies)) {
    std::printf("control script redaction: the sample package cannot be written\n");
    return 1;
  }
  std::ofstream(script) << "<RedactionScript version=\"3\"><RedactionCommand comment=\"SSN\">"
                           "<SearchString string=\"[:ssn:]\"/></RedactionCommand></RedactionScript>\n";
  std::ofstream(hostScript) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" << index.string()
                            << "\"\npump 600\ncall NewMarkup\nanswer dialog 794 click 791\ncall RedactFromScript \""
                            << script.string() << "\" ?\ncall SaveAsMarkupEdit \"" << ours.string() << "\"\n";
  const std::string registry = (folder / "registry").string();
  setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
  const std::vector<std::string> host = {(bin / "oxu-host").string(), "--registry", registry, hostScript.string()};
  const std::vector<std::string> redact = {(bin / "oxu-redact").string(), "--script", script.string(),
                                           index.string(), "-o", (folder / "burned").string(), "--markup",
                                           theirs.string()};
  const auto runHost = [&] { return benchsupport::RunProcess(host).ok; };
  const auto runRedact = [&] {
    fs::remove_all(folder / "burned");
    return benchsupport::RunProcess(redact).ok;
  };
  int status = 0;
  if (!benchsupport::RunProcess({(bin / "oxu-host").string(), "--registry", registry, "--register",
                                 (bin.parent_path() / "lib" / "libOrlixClientX.so").string()})
           .ok ||
      !runHost() || !runRedact()) {
    std::printf("control script redaction: a run failed; not timed\n");
    status = 1;
  } else if (!Same(Redactions(ours), Redactions(theirs))) {
    std::printf("control script redaction: RedactFromScript and oxu-redact made different redactions; not timed\n");
    status = 1;
  } else {
    std::printf("The SSN script on %d pages (%zu redactions), whole processes, %d interleaved runs each.\n",
                3 * kCopies, Redactions(ours).size(), kPairs);
    std::printf("%-30s %s\n", "", bench::PairHeader("oxu-host", "oxu-redact").c_str());
    std::printf("%-30s %s\n", "", bench::PairUnits().c_str());
    std::printf("%-30s %s\n", "RedactFromScript / --script",
                bench::PairColumns(bench::TimePairs(kPairs, runHost, runRedact)).c_str());
    std::printf("(oxu-redact also burns the redactions into the pages and writes the package)\n");
  }
  fs::remove_all(folder);
  return status;
}
