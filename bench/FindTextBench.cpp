// FindText through the viewer control over a 1000-page package of text pages (a new search each
// run: every hit of the document found, the first one made current), beside grep counting the
// same word in the package's page texts in a process of its own. Both must count the same hits:
// the run fails when they differ. The runs alternate; each side reports its fastest and its
// median run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "CommandCount.h"
#include "PairedRuns.h"
#include "SitedViewer.h"
#include "TextPackage.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/clock.h"

namespace {

constexpr int kPages = 1000;
constexpr int kRounds = 15;
constexpr char kWord[] = "Holder";

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseVirtualClock();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-find-text-" + std::to_string(getpid()));
  const std::filesystem::path index = benchsupport::PublishTextPackage(OXU_GENERATE_PATH, folder, kPages);
  int status = 0;
  {
    bench::SitedViewer sited;
    if (index.empty() || sited.control == nullptr) {
      std::printf("find_text: FAILED: the package or the control cannot be made\n");
      std::filesystem::remove_all(folder);
      return 1;
    }
    // The page texts the generator wrote, as UTF-8 for grep (made once, not timed).
    const std::filesystem::path texts = folder / "texts";
    const std::string convert = "mkdir -p '" + texts.string() + "' && cd '" + index.parent_path().string() +
                                "' && for f in page*.txt; do iconv -f UTF-16 -t UTF-8 \"$f\" > '" + texts.string() +
                                "'/\"$f\"; done";
    const std::string grep = "cat '" + texts.string() + "'/page*.txt | grep -o '" + kWord + "' | wc -l";
    const std::string indexPath = index.string();
    sited.viewer->put_Filename(com::Bstr(std::u16string(indexPath.begin(), indexPath.end())).Get());
    sited.driver.Advance(600);
    OXU::COrlixXView& control = *sited.control;
    const std::u16string word(kWord, kWord + sizeof kWord - 1);
    long ours = -1;
    const auto find = [&] {
      SHORT found = 0;
      control.FindText(com::Bstr(std::u16string_view(u"")).Get(), 1, 1, 2, nullptr, &found);
      control.FindText(com::Bstr(word).Get(), 1, 1, 2, nullptr, &found);
      ours = found == 1 ? static_cast<long>(control.triadManager->GetCurrentDocument()->GetSearchResults().size()) : 0;
    };
    long peer = -1;
    const auto count = [&] { peer = bench::CommandCount(grep); };
    if (std::system(convert.c_str()) != 0) {
      std::printf("find_text: FAILED: the page texts cannot be read\n");
      status = 1;
    } else {
      bench::KeepFreesWithTheirSide();
      const bench::PairedTimes t = bench::TimePairs(kRounds, find, count);
      std::printf("%s\n", bench::PairHeader("FindText", "grep").c_str());
      std::printf("%-30s %s\n", ("1000 pages, \"" + std::string(kWord) + "\"").c_str(), bench::PairColumns(t).c_str());
      if (ours != peer || ours <= 0) {
        std::printf("find_text: FAILED: FindText found %ld hits, grep counts %ld\n", ours, peer);
        status = 1;
      } else {
        std::printf("find_text: both count %ld hits\n", ours);
      }
    }
  }
  std::filesystem::remove_all(folder);
  CoUninitialize();
  return status;
}
