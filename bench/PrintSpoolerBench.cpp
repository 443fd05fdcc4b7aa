// Printing the first 100 pages of the 1000-page text package as one job to a private spooler's
// PDF queue with oxu-print, and with the viewer control's print driver (PrintPageRange in
// oxu-host), each against lp sending the same pages as a PDF written with cairo. Each run ends
// when the spooler has written the job's file. Before anything is timed every output must hold
// 100 pages; a difference fails the run. The sides run interleaved; each reports its fastest and
// median run with our ratio, and the control's pages per second.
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
constexpr int kPrintedPages = 100;
constexpr int kRounds = 3;

std::string PageCount(const std::string& pdf) {
  const std::string info = testsupport::CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? "none" : std::to_string(std::atoi(info.c_str() + at + 6));
}

}  // namespace

int main() {
  const std::string missing = testsupport::MissingSpooler();
  if (!missing.empty()) {
    std::printf("print spooler: %s; skipped\n", missing.c_str());
    return 0;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-bench-print-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  int jobs = 0;
  bool failed = false;
  {
    testsupport::PrivateSpooler spooler(folder);
    const std::filesystem::path index =
        benchsupport::PublishTextPackage(OXU_GENERATE_PATH, folder / "text", kPackagePages);
    const std::string pdf = (folder / "pages.pdf").string();
    if (!spooler.Running() || index.empty() || !benchsupport::WriteTextPackagePdf(pdf, kPrintedPages)) {
      std::fprintf(stderr, "print spooler: the spooler, the package or its PDF cannot be made\n%s\n",
                   spooler.Problem().c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
    const std::string pages = "1-" + std::to_string(kPrintedPages);
    // A side has run when its job is done and the queue's file written.
    const auto printed = [&](bool ran) { return ran && spooler.WaitForJob(++jobs, 600000); };
    const auto ours = [&] {
      return printed(benchsupport::RunProcess({OXU_PRINT_PATH, index.string(), "--pages", pages}).ok);
    };
    const auto peer = [&] { return printed(benchsupport::RunProcess({"/usr/bin/lp", "-d", spooler.Queue(), pdf}).ok); };
    // The control's job: the host opens the package and prints the pages through the driver.
    const std::string registry = (folder / "registry").string();
    const std::string script = (folder / "print.txt").string();
    std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" << index.string()
                          << "\"\npump 600\ncall PrintPageRange 1 " << kPrintedPages << "\n";
    const bool registered =
        benchsupport::RunProcess({OXU_HOST_PATH, "--registry", registry, "--register", OXU_CONTROL_PATH}).ok;
    const auto control = [&] {
      return printed(registered && benchsupport::RunProcess({OXU_HOST_PATH, "--registry", registry, script}).ok);
    };
    const std::string expected = std::to_string(kPrintedPages);
    if (!ours() || PageCount(spooler.Output()) != expected || !control() || PageCount(spooler.Output()) != expected ||
        !peer() || PageCount(spooler.Output()) != expected) {
      std::fprintf(stderr, "print spooler: the sides differ or failed (%s pages last)\n",
                   PageCount(spooler.Output()).c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
    const bench::PairedTimes times =
        bench::TimePairs(kRounds, [&] { failed |= !ours(); }, [&] { failed |= !peer(); });
    std::printf("print spooler, %d pages of the %d-page package to a PDF queue, ms: ours min median, peer min median, "
                "ratio min median\n",
                kPrintedPages, kPackagePages);
    std::printf("  oxu-print vs lp %s\n", bench::PairColumns(times).c_str());
    const bench::PairedTimes driver =
        bench::TimePairs(kRounds, [&] { failed |= !control(); }, [&] { failed |= !peer(); });
    std::printf("  control vs lp %s\n", bench::PairColumns(driver).c_str());
    std::printf("  the control's print driver: %.1f pages a second at its median\n",
                kPrintedPages * 1000.0 / driver.ours.median);
  }
  std::filesystem::remove_all(folder);
  return failed ? 1 : 0;
}
