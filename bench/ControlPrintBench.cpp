// Printing the whole 1000-page text package as one job to a private spooler's PDF queue, where a
// user of the host page waits: the viewer control's PrintPageRange 1 1000 in oxu-host, against
// oxu-print --pages 1-1000 of the same package and, as the peer, lp sending the package's own PDF
// export (written once by the control's ExportPDF). Each run ends when the spooler has written
// the job's file. Before anything is timed every side's job must hold all 1000 pages (pdfinfo);
// a difference fails the run. The three sides run interleaved; each reports its fastest and
// median run, with the control's ratios to the other two.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "TextPackage.h"
#include "support/CommandOutput.h"
#include "support/PrivateSpooler.h"

namespace {

constexpr int kPackagePages = 1000;
constexpr int kRounds = 3;

std::string PageCount(const std::string& pdf) {
  const std::string info = testsupport::CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? "none" : std::to_string(std::atoi(info.c_str() + at + 6));
}

void Row(const char* name, const bench::RunTimes& times) {
  std::printf("  %-34s %10s %10s\n", name, bench::Milliseconds(times.min).c_str(),
              bench::Milliseconds(times.median).c_str());
}

}  // namespace

int main() {
  const std::string missing = testsupport::MissingSpooler();
  if (!missing.empty()) {
    std::printf("control print: %s; skipped\n", missing.c_str());
    return 0;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-bench-control-print-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  int jobs = 0;
  bool failed = false;
  {
    testsupport::PrivateSpooler spooler(folder);
    const std::filesystem::path index =
        benchsupport::PublishTextPackage(OXU_GENERATE_PATH, folder / "text", kPackagePages);
    const std::string registry = (folder / "registry").string();
    const bool registered =
        benchsupport::RunProcess({OXU_HOST_PATH, "--registry", registry, "--register", OXU_CONTROL_PATH}).ok;
    // The host's scripts: the PDF export the peer sends, and the control's print.
    const std::string pdf = (folder / "package.pdf").string();
    const std::string exportScript = (folder / "export.txt").string(), printScript = (folder / "print.txt").string();
    const std::string open = "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" + index.string() + "\"\npump 600\n";
    std::ofstream(exportScript) << open << "call ExportPDF \"" << pdf << "\" 0\n";
    std::ofstream(printScript) << open << "call PrintPageRange 1 " << kPackagePages << "\n";
    const bool exported =
        registered && benchsupport::RunProcess({OXU_HOST_PATH, "--registry", registry, exportScript}).ok &&
        PageCount(pdf) == std::to_string(kPackagePages);
    if (!spooler.Running() || index.empty() || !exported) {
      std::fprintf(stderr, "control print: the spooler, the package or its PDF export cannot be made\n%s\n",
                   spooler.Problem().c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
    // A side has run when its job is done and the queue's file written.
    const auto printed = [&](bool ran) { return ran && spooler.WaitForJob(++jobs, 1800000); };
    const auto control = [&] {
      return printed(benchsupport::RunProcess({OXU_HOST_PATH, "--registry", registry, printScript}).ok);
    };
    const std::string pages = "1-" + std::to_string(kPackagePages);
    const auto host = [&] { return printed(benchsupport::RunProcess({OXU_PRINT_PATH, index.string(), "--pages", pages}).ok); };
    const auto peer = [&] { return printed(benchsupport::RunProcess({"/usr/bin/lp", "-d", spooler.Queue(), pdf}).ok); };
    const std::string expected = std::to_string(kPackagePages);
    if (!control() || PageCount(spooler.Output()) != expected || !host() || PageCount(spooler.Output()) != expected ||
        !peer() || PageCount(spooler.Output()) != expected) {
      std::fprintf(stderr, "control print: the sides differ or failed (%s pages last)\n",
                   PageCount(spooler.Output()).c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
    const std::vector<bench::RunTimes> times = bench::TimeRounds(
        kRounds, {[&] { failed |= !control(); }, [&] { failed |= !host(); }, [&] { failed |= !peer(); }});
    std::printf("control print, all %d pages of the package to a PDF queue, ms:    min     median\n", kPackagePages);
    Row("control PrintPageRange in oxu-host", times[0]);
    Row("oxu-print --pages", times[1]);
    Row("lp of the PDF export (peer)", times[2]);
    std::printf("  control over lp %.2f min %.2f median; over oxu-print %.2f min %.2f median\n",
                times[0].min / times[2].min, times[0].median / times[2].median, times[0].min / times[1].min,
                times[0].median / times[1].median);
  }
  std::filesystem::remove_all(folder);
  return failed ? 1 : 0;
}
