// A redaction script run through the viewer control, as a host runs it: oxu-host opens the
// 300-page sample (numbers split over runs and pages), makes an edit markup, runs the SSN script
// with RedactFromScript and saves the markup; beside it oxu-redact runs the same script on the
// same package (and burns and writes it besides). Both are whole processes, interleaved, each
// side's fastest and median run. The redactions of the two markup files, read by Python's XML
// reader, must be the same page for page and corner for corner before anything is timed; the
// program fails when they differ. The script runs inside its "RunScript" event of the activity
// log, which the host keeps for the run.
//
// Then a publish that burns the redactions in: oxu-host opens the 1000-page package and publishes
// it to PDF, once with an edit markup of 40 redactions on one page opened (burnt in for the
// write, the document read unburnt again after it) and once without markups; both PDFs must
// hold every page, the first without the redacted words and the second with them.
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
#include "ThousandPagePackage.h"
#include "hosts/RedactionSamplePackage.h"
#include "support/CommandOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 100;  // of the three sample pages
constexpr int kPairs = 5;

// The page count pdfinfo reads, and whether pdftotext finds the words.
int PdfPages(const fs::path& pdf) {
  return std::atoi(testsupport::CommandOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null | sed -n 's/^Pages: *//p'").c_str());
}
bool PdfHolds(const fs::path& pdf, const std::string& words) {
  return testsupport::CommandOutput("pdftotext '" + pdf.string() + "' - | grep -c '" + words + "'") != "0\n";
}

// The finalizing publish of the 1000-page package with and without open markups; 0 when the
// two PDFs are what they should be.
int TimePublish(const fs::path& bin, const fs::path& folder, const std::string& registry) {
  OXU::DLString package = benchsupport::ThousandPagePackage();
  const std::string index = package.ToMultiByte(true, OXU::DLString::EncUTF8);
  if (index.empty()) {
    std::printf("finalizing publish: the 1000-page package cannot be written\n");
    return 1;
  }
  const fs::path script = folder / "sheet.xrs", marks = folder / "sheet.xml";
  const fs::path marked = folder / "marked.pdf", plain = folder / "plain.pdf";
  const std::string words = "sheet 500 carries";
  std::ofstream(script) << "<RedactionScript version=\"3\"><RedactionCommand comment=\"Sheet\"><SearchString string=\""
                        << words << "\"/></RedactionCommand></RedactionScript>\n";
  const auto hostRun = [&](const std::string& name, const std::string& lines) {
    std::ofstream(folder / name) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" << index
                                 << "\"\npump 600\n" << lines;
    return std::vector<std::string>{(bin / "oxu-host").string(), "--registry", registry, (folder / name).string()};
  };
  const auto prepare = hostRun("mark.txt", "call NewMarkup\nanswer dialog 794 click 791\ncall RedactFromScript \"" +
                                               script.string() + "\" ?\ncall SaveAsMarkupEdit \"" + marks.string() + "\"\n");
  const auto withMarkups = hostRun("marked.txt", "call OpenMarkupEdit \"" + marks.string() + "\"\ncall ExportPDF \"" +
                                                     marked.string() + "\" 0\n");
  const auto without = hostRun("plain.txt", "call ExportPDF \"" + plain.string() + "\" 0\n");
  const auto runMarked = [&] { return benchsupport::RunProcess(withMarkups).ok; };
  const auto runPlain = [&] { return benchsupport::RunProcess(without).ok; };
  if (!benchsupport::RunProcess(prepare).ok || !runMarked() || !runPlain()) {
    std::printf("finalizing publish: a run failed; not timed\n");
    return 1;
  }
  const int pages = PdfPages(marked);
  if (pages != benchsupport::kPackagePages || PdfPages(plain) != pages || PdfHolds(marked, words) ||
      !PdfHolds(plain, words)) {
    std::printf("finalizing publish: the PDFs differ from what they should hold; not timed\n");
    return 1;
  }
  std::printf("\nA finalizing PDF publish of %d pages, whole processes, %d interleaved runs each.\n", pages, kPairs);
  std::printf("%-30s %s\n", "", bench::PairHeader("markups", "none").c_str());
  std::printf("%-30s %s\n", "", bench::PairUnits().c_str());
  std::printf("%-30s %s\n", "ExportPDF", bench::PairColumns(bench::TimePairs(kPairs, runMarked, runPlain)).c_str());
  std::printf("(markups: an edit markup of 40 redactions on one page, burnt in for the write)\n");
  return 0;
}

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
                            << "\"\npump 600\ncall NewMarkup\ncall BeginLogging \"" << (folder / "run.log").string()
                            << "\" \"audit.xsl\"\nanswer dialog 794 click 791\ncall RedactFromScript \""
                            << script.string() << "\" ?\ncall EndLogging 1\ncall SaveAsMarkupEdit \"" << ours.string()
                            << "\"\n";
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
    status = TimePublish(bin, folder, registry);
  }
  benchsupport::RemoveThousandPagePackage();
  fs::remove_all(folder);
  return status;
}
