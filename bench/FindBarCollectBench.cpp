// The find bar's collection of every hit of "ordinary" (one on each line) over the 1000-page
// package: the search from the bar's box, then its timer collecting page by page with the clock
// stepped as fast as it goes, beside rg and grep counting the lines that hold the word in the
// package's page texts. All three must count the same hits: the run fails when they differ. The
// runs alternate; each side reports its fastest and its median run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "CommandCount.h"
#include "PairedRuns.h"
#include "SitedViewer.h"
#include "ThousandPagePackage.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/utf16_path.h"
#include "ui/shell/TextSearchResults.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "view/ZODCompareController.h"

namespace {

constexpr int kRounds = 9;
constexpr char16_t kWord[] = u"ordinary";

// The document's page texts as UTF-8 files of a folder, one a page (made once, not timed).
bool WritePageTexts(OXU::ZODCompareController& controller, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (int page = 0; page < controller.GetPageCount(); ++page) {
    OXU::DLString text;
    controller.GetPageText(page, text, 0);
    std::ofstream out(folder / ("page" + std::to_string(page) + ".txt"));
    out << kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()))) << '\n';
    if (!out) return false;
  }
  return true;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseVirtualClock();
  const OXU::DLString& index = benchsupport::ThousandPagePackage();
  int status = 0;
  {
    bench::SitedViewer sited;
    if (index.GetLength() == 0 || sited.control == nullptr) {
      std::printf("find_bar_collect: FAILED: the package or the control cannot be made\n");
      benchsupport::RemoveThousandPagePackage();
      return 1;
    }
    sited.viewer->put_Filename(com::Bstr(std::u16string(index.GetData())).Get());
    sited.driver.Advance(600);
    OXU::COrlixXView& control = *sited.control;
    OXU::CFindbarCtrl* bar = control.GetFindBar();
    OXU::ZODCompareController* controller =
        control.triadManager ? dynamic_cast<OXU::ZODCompareController*>(control.triadManager->GetController()) : nullptr;
    const std::filesystem::path texts = std::filesystem::temp_directory_path() / ("oxu-find-bar-texts-" + std::to_string(getpid()));
    if (bar == nullptr || controller == nullptr || !WritePageTexts(*controller, texts)) {
      std::printf("find_bar_collect: FAILED: no find bar, or the page texts cannot be written\n");
      status = 1;
    } else {
      OXU::TextSearchResults& store = control.triadManager->GetCurrentDocument()->GetSearchResultStore();
      long ours = -1, rg = -1, grep = -1;
      const auto collect = [&] {
        bar->ClearSearch();
        bar->SetSearchText(kWord);
        bar->Search(true);
        while (bar->IsCollecting()) sited.driver.Advance(OXU::CFindbarCtrl::kSlowCollectInterval);
        ours = store.GetHitCount();
      };
      const std::string folder = "'" + texts.string() + "'";
      const auto ripgrep = [&] {
        rg = bench::CommandCount("rg -c -i ordinary " + folder + " | awk -F: '{ s += $NF } END { print s }'");
      };
      const auto lines = [&] { grep = bench::CommandCount("cat " + folder + "/page*.txt | grep -c -i ordinary"); };
      bench::KeepFreesWithTheirSide();
      const std::vector<bench::RunTimes> t = bench::TimeRounds(kRounds, {collect, ripgrep, lines});
      std::printf("%s\n", bench::PairHeader("find bar", "rg -c").c_str());
      std::printf("%-30s %s\n", "1000 pages, \"ordinary\"", bench::PairColumns({t[0], t[1]}).c_str());
      std::printf("%s\n", bench::PairHeader("find bar", "grep -c").c_str());
      std::printf("%-30s %s\n", "1000 pages, \"ordinary\"", bench::PairColumns({t[0], t[2]}).c_str());
      if (ours <= 0 || ours != rg || ours != grep) {
        std::printf("find_bar_collect: FAILED: the find bar collected %ld hits, rg counts %ld, grep %ld\n", ours, rg, grep);
        status = 1;
      } else {
        std::printf("find_bar_collect: all three count %ld hits\n", ours);
      }
    }
    std::filesystem::remove_all(texts);
  }
  benchsupport::RemoveThousandPagePackage();
  CoUninitialize();
  return status;
}
