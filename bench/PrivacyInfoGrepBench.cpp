// Redact Privacy Info as a user makes it in the viewer control, with social security numbers,
// telephone numbers and e-mail addresses chosen, on the 300-page sample: the dialog answered, its
// results message closed and the window painted again; each run first takes the run before back
// (Undo). Beside it grep -oE counts the same three expressions over the page texts in a process
// of its own. The redactions the results message reads must be grep's hits, a hit over a page
// break counted once per page, before anything is timed and again after; the program fails
// when they differ. The runs alternate; each side reports its fastest and its
// median run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CommandCount.h"
#include "PairedRuns.h"
#include "SitedViewer.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/ZODTriadManager.h"
#include "hosts/RedactionSamplePackage.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/com/Bstr.h"
#include "platform/crt16/wide_numbers.h"
#include "platform/kernel/clock.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/tasks/CAutoRedactionResultsDlg.h"
#include "ui/tasks/CRedactPatternDlg.h"
#include "view/ZODCompareController.h"

namespace {

namespace fs = std::filesystem;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr int kCopies = 100;  // of the three sample pages
constexpr int kPairs = 5;

// The macros "ssn", "usphone" and "email" of the shipped search macros, in grep's extended
// syntax (no \d, no non-capturing groups).
constexpr const char* kExpressions[] = {
    "\\b[0-9]{3}-[0-9]{2}-[0-9]{4}\\b",
    "(\\([0-9]{3}\\)[[:space:]]*|\\b[0-9]{3}[-. ])[0-9]{3}[-. ][0-9]{4}\\b",
    "\\b[[:alnum:]._%+-]+@[[:alnum:]-]+(\\.[[:alnum:]-]+)*\\.[[:alpha:]]{2,}\\b",
};
constexpr const char* kExpressionNames[] = {"social security numbers", "telephone numbers", "e-mail addresses"};

// The hits in the document's text: the pages' texts as one stream.
std::string StreamCount(const fs::path& texts, const char* expression) {
  return "cat '" + texts.string() + "'/page*.txt | grep -oE '" + expression + "' | wc -l";
}

// The hits that lie within one page: grep ends each file's last line.
std::string PageCount(const fs::path& texts, const char* expression) {
  return "grep -ohE '" + std::string(expression) + "' '" + texts.string() + "'/page*.txt | wc -l";
}

// Writes every page's text as UTF-8 into `texts`; false when a page cannot be written.
bool WritePageTexts(OXU::ZODDocument& document, const fs::path& texts) {
  fs::create_directories(texts);
  for (int page = 0; page < document.GetPageCount(); ++page) {
    // Numbered to sort in page order, so that cat gives grep the document's text as one stream,
    // each page's text running on from the last one's as the search reads it.
    char name[32];
    std::snprintf(name, sizeof name, "page%05d.txt", page + 1);
    const std::string wide = (texts / (std::string(name) + ".utf16")).string();
    if (!document.WritePageText(page, OXU::DLString(wide.c_str()))) return false;
    const std::string convert = "iconv -f UTF-16 -t UTF-8 '" + wide + "' > '" + (texts / name).string() + "' && rm '" +
                                wide + "'";
    if (std::system(convert.c_str()) != 0) return false;
  }
  return true;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseVirtualClock();
  const fs::path folder = fs::temp_directory_path() / ("oxu-privacy-grep-" + std::to_string(getpid()));
  const fs::path texts = folder / "texts";
  fs::create_directories(folder / "in");
  int status = 0;
  if (!redactiontest::WriteSamplePackage((folder / "in").string(), kCopies)) {
    std::printf("privacy_info_grep: FAILED: the sample package cannot be written\n");
    fs::remove_all(folder);
    return 1;
  }
  const std::string index = (folder / "in" / "Index.xdl").string();
  {
    bench::SitedViewer sited;
    if (sited.control == nullptr) {
      std::printf("privacy_info_grep: FAILED: the control cannot be made\n");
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
    OXU::CDLOXElaborateDocument* document = control.triadManager ? control.triadManager->GetCurrentDocument() : nullptr;
    long ours = -1;
    const auto redact = [&] {
      if (markups->CountUnappliedRedactions() > 0) sited.viewer->Undo();
      // The choices of the run before are there again: they are set, not clicked.
      sited.driver.Answer(Match::Dialog(OXU::CRedactPatternDlg::kTemplate),
                          {Action::Run([](HWND dialog) {
                             for (int box : {OXU::CRedactPatternDlg::kSsn, OXU::CRedactPatternDlg::kPhone,
                                             OXU::CRedactPatternDlg::kEmail}) {
                               CheckDlgButton(dialog, box, BST_CHECKED);
                               SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(box, BN_CLICKED), 0);
                             }
                           }),
                           Action::Click(IDOK)});
      // The count the user reads: its first line starts with the number of hits redacted.
      sited.driver.Answer(Match::Dialog(OXU::CAutoRedactionResultsDlg::kTemplate),
                          {Action::Run([&](HWND dialog) {
                             char16_t message[256] = {};
                             GetDlgItemTextW(dialog, OXU::CAutoRedactionResultsDlg::kMessage, message, 256);
                             ours = wcstol(message, nullptr, 10);
                           }),
                           Action::Click(OXU::CAutoRedactionResultsDlg::kOk)});
      ours = -1;
      drawing->RedactPrivacy();
      sited.driver.PaintPending();
    };
    long peer = -1;
    const auto count = [&] {
      peer = 0;
      for (const char* expression : kExpressions) peer += bench::CommandCount(StreamCount(texts, expression));
    };
    if (drawing == nullptr || markups == nullptr || document == nullptr) {
      std::printf("privacy_info_grep: FAILED: the package opened without an edit markup; not timed\n");
      status = 1;
    } else if (!WritePageTexts(*document, texts)) {
      std::printf("privacy_info_grep: FAILED: the page texts cannot be written\n");
      status = 1;
    } else {
      // A hit that runs over a page break is redacted on both pages, so the redactions are the
      // hits and once more those that do not lie within one page.
      long spanning = 0;
      for (size_t i = 0; i < std::size(kExpressions); ++i) {
        const long hits = bench::CommandCount(StreamCount(texts, kExpressions[i]));
        const long overBreaks = hits - bench::CommandCount(PageCount(texts, kExpressions[i]));
        std::printf("grep -oE counts %ld %s, %ld of them over a page break\n", hits, kExpressionNames[i], overBreaks);
        spanning += overBreaks;
      }
      redact();
      count();
      if (ours <= 0 || ours != peer + spanning) {
        std::printf("privacy_info_grep: FAILED: the dialog made %ld redactions, grep -oE counts %ld hits, %ld over a "
                    "page break; not timed\n", ours, peer, spanning);
        status = 1;
      } else {
        const bench::PairedTimes t = bench::TimePairs(kPairs, redact, count);
        std::printf("SSN, telephone and e-mail on %d pages (%ld hits, %ld redactions), %d interleaved runs each.\n",
                    3 * kCopies, peer, ours, kPairs);
        std::printf("%-30s %s\n", "", bench::PairHeader("dialog", "grep -oE").c_str());
        std::printf("%-30s %s\n", "", bench::PairUnits().c_str());
        std::printf("%-30s %s\n", "dialog to repainted window", bench::PairColumns(t).c_str());
        std::printf("(each dialog run first undoes the one before; grep reads texts written beforehand)\n");
        if (ours != peer + spanning) {
          std::printf("privacy_info_grep: FAILED: the counts changed while timed (%ld, %ld)\n", ours, peer);
          status = 1;
        }
      }
    }
  }
  fs::remove_all(folder);
  return status;
}
