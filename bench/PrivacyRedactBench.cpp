// A privacy redaction as a user makes it in the viewer control: on the 201-page sample (numbers
// split over runs and over a page break), the Redact Privacy Info dialog answered with social
// security numbers chosen, its results message closed, and the window painted again; each run
// first takes the run before back (Undo). Beside it oxu-redact runs the same search of the
// search language on the same package in a process of its own (and burns and writes it
// besides). Both must make as many redactions before anything is timed; the program fails when
// they differ. The runs alternate; each side reports its fastest and its median run.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "SitedViewer.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "hosts/RedactionSamplePackage.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/clock.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/CommandOutput.h"
#include "ui/tasks/CAutoRedactionResultsDlg.h"
#include "ui/tasks/CRedactPatternDlg.h"
#include "view/ZODCompareController.h"

namespace {

namespace fs = std::filesystem;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr int kCopies = 67;  // of the three sample pages
constexpr int kPairs = 5;

// The redactions of a markup file, as Python's XML reader counts them.
long Blockouts(const fs::path& markup) {
  const std::string count = testsupport::CommandOutput(
      "python3 -c \"import sys, xml.etree.ElementTree as E\n"
      "print(sum(1 for e in E.parse(sys.argv[1]).iter() if e.tag.rsplit('}', 1)[-1] == 'Blockout'))\" '" +
      markup.string() + "' 2>/dev/null");
  return count.empty() ? -1 : std::atol(count.c_str());
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseVirtualClock();
  const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
  const fs::path folder = fs::temp_directory_path() / ("oxu-privacy-redact-" + std::to_string(getpid()));
  const fs::path theirs = folder / "theirs.xml";
  fs::create_directories(folder / "in");
  int status = 0;
  if (!redactiontest::WriteSamplePackage((folder / "in").string(), kCopies)) {
    std::printf("privacy redaction: the sample package cannot be written\n");
    fs::remove_all(folder);
    return 1;
  }
  const std::string index = (folder / "in" / "Index.xdl").string();
  {
    bench::SitedViewer sited;
    if (sited.control == nullptr) {
      std::printf("privacy redaction: the control cannot be made\n");
      fs::remove_all(folder);
      return 1;
    }
    sited.viewer->put_Filename(com::Bstr(std::u16string(index.begin(), index.end())).Get());
    sited.driver.Advance(600);
    sited.viewer->NewMarkup();
    OXU::COrlixXView& control = *sited.control;
    OXU::CDocumentDrawingWnd* drawing = control.GetDocumentDrawingWindow();
    OXU::ZODCompareController* controller = control.triadManager ? control.triadManager->GetController() : nullptr;
    OXU::ZODRedlineDocument* markups = controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
    long ours = -1;
    const auto redact = [&] {
      if (markups->CountUnappliedRedactions() > 0) sited.viewer->Undo();
      // The choice of the run before is there again: it is set, not clicked.
      sited.driver.Answer(Match::Dialog(OXU::CRedactPatternDlg::kTemplate),
                          {Action::Run([](HWND dialog) {
                             CheckDlgButton(dialog, OXU::CRedactPatternDlg::kSsn, BST_CHECKED);
                             SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(OXU::CRedactPatternDlg::kSsn, BN_CLICKED), 0);
                           }),
                           Action::Click(IDOK)});
      sited.driver.Answer(Match::Dialog(OXU::CAutoRedactionResultsDlg::kTemplate),
                          {Action::Click(OXU::CAutoRedactionResultsDlg::kOk)});
      drawing->RedactPrivacy();
      sited.driver.PaintPending();
      ours = markups->CountUnappliedRedactions();
    };
    const std::vector<std::string> peer = {(bin / "oxu-redact").string(), "--pattern", "[:ssn:]", index, "-o",
                                           (folder / "burned").string(), "--markup", theirs.string()};
    bool peerRan = true;
    const auto runPeer = [&] {
      fs::remove_all(folder / "burned");
      peerRan = benchsupport::RunProcess(peer).ok && peerRan;
    };
    if (drawing == nullptr || markups == nullptr) {
      std::printf("privacy redaction: the package opened without an edit markup; not timed\n");
      status = 1;
    } else {
      redact();
      runPeer();
      const long counted = Blockouts(theirs);
      if (!peerRan || ours <= 0 || ours != counted) {
        std::printf("privacy redaction: the dialog made %ld redactions, oxu-redact %ld; not timed\n", ours, counted);
        status = 1;
      } else {
        const bench::PairedTimes t = bench::TimePairs(kPairs, redact, runPeer);
        std::printf("Social security numbers on %d pages (%ld redactions), %d interleaved runs each.\n", 3 * kCopies,
                    ours, kPairs);
        std::printf("%-30s %s\n", "", bench::PairHeader("dialog", "oxu-redact").c_str());
        std::printf("%-30s %s\n", "", bench::PairUnits().c_str());
        std::printf("%-30s %s\n", "dialog to repainted window", bench::PairColumns(t).c_str());
        std::printf("(each dialog run first undoes the one before; oxu-redact also burns and writes the package)\n");
        if (!peerRan || ours != Blockouts(theirs)) {
          std::printf("privacy redaction: the counts changed while timed\n");
          status = 1;
        }
      }
    }
  }
  fs::remove_all(folder);
  return status;
}
