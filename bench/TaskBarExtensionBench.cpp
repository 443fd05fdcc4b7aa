// Where users wait on the task bar and a host's extension: from setting Filename to the first
// paint of the two-layer package, with an extension of 50 buttons on the control's bars, against
// the same control without an extension (the figure of the bars alone), the runs interleaved,
// min and median of each. Before
// timing, the extension must have put its 50 buttons on the bars and both controls must draw
// the same picture of the page (ImageMagick's compare).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "PairedRuns.h"
#include "PictureCompare.h"
#include "ProcessRun.h"
#include "SitedViewer.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/clock.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"

namespace {

constexpr int kRounds = 20;
constexpr int kButtons = 50;

// Fifty labelled buttons, every other one on the task bar and the rest on the navigation bar.
std::u16string FiftyButtons() {
  std::string controls, taskBar, navigationBar;
  for (int i = 0; i < kButtons; ++i) {
    const std::string xid = std::to_string(1000 + i);
    controls += "<button xid=\"" + xid + "\" label=\"B" + std::to_string(i) + "\" tooltip=\"Button " + xid + "\"/>";
    (i % 2 == 0 ? taskBar : navigationBar) += "<placement-relative xid=\"" + xid + "\" alignment=\"left\"/>";
  }
  const std::string text = "<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls>" + controls +
                           "</controls><layout><container name=\"TaskBar\">" + taskBar +
                           "</container><container name=\"NavigationBar\">" + navigationBar +
                           "</container></layout></extension>";
  return std::u16string(text.begin(), text.end());
}

int ExternalButtons(OXU::COrlixXView& control) {
  int count = 0;
  for (OXU::COXControlContainer* container : control.containers)
    for (const OXU::COXControl* widget : container->Controls()) count += widget->external ? 1 : 0;
  return count;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseRealClock();
  bench::KeepFreesWithTheirSide();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-taskbar-extension-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string package = (folder / "layers").string();
  const std::u16string index = std::u16string(package.begin(), package.end()) + u"/Index.xdl";
  int status = 1;
  {
    bench::SitedViewer plain;
    bench::SitedViewer extended;
    if (!benchsupport::RunProcess({OXU_GENERATE_PATH, OXU_TWO_LAYER_SOURCE, package}).ok || !plain.control ||
        !extended.control) {
      std::printf("task bar with an extension: FAILED: no package or no control\n");
    } else {
      extended.viewer->ApplyCustomButtons(com::Bstr(FiftyButtons()).Get(), 0);
      const auto opener = [&](bench::SitedViewer& sited) {
        return [&sited, &index] {
          sited.viewer->put_Filename(com::Bstr(index).Get());
          RedrawWindow(sited.control->Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        };
      };
      const auto closer = [](bench::SitedViewer& sited) {
        sited.viewer->CloseFile();
        sited.driver.PumpUntilIdle();
      };
      const auto withExtension = opener(extended), without = opener(plain);
      withExtension();
      without();
      const std::string extendedPicture = (folder / "extended.png").string(), plainPicture = (folder / "plain.png").string();
      const auto save = [](bench::SitedViewer& sited, const std::string& path) {
        return sited.control->GetTriadManager()->GetView()->SaveViewImagePng(
            OXU::DLString(std::u16string(path.begin(), path.end()).c_str()));
      };
      const int buttons = ExternalButtons(*extended.control);
      if (buttons != kButtons || ExternalButtons(*plain.control) != 0) {
        std::printf("task bar with an extension: FAILED: %d of the %d buttons are on the bars\n", buttons, kButtons);
      } else if (!save(extended, extendedPicture) || !save(plain, plainPicture)) {
        std::printf("task bar with an extension: FAILED: the view pictures were not written\n");
      } else if (const long differ = bench::DifferingPixels(extendedPicture, plainPicture); differ != 0) {
        std::printf("task bar with an extension: FAILED: the two views differ in %ld pixels\n", differ);
      } else {
        // The runs alternate, each control closing its document untimed before its next open.
        std::vector<double> extendedTimes, plainTimes;
        for (int round = 0; round < kRounds; ++round) {
          closer(extended);
          extendedTimes.push_back(bench::TimeOnce(withExtension));
          closer(plain);
          plainTimes.push_back(bench::TimeOnce(without));
        }
        const bench::PairedTimes times{bench::Summarise(extendedTimes), bench::Summarise(plainTimes)};
        std::printf("%-40s %s\n%-40s %s\n", "two-layer package, Filename to paint", bench::PairHeader("50 buttons", "none").c_str(),
                    "", bench::PairUnits().c_str());
        std::printf("%-40s %s\n", "headless, task bar on top", bench::PairColumns(times).c_str());
        std::printf("pictures alike: 0 pixels differ; %d buttons on the bars\n", buttons);
        status = 0;
      }
    }
  }
  std::filesystem::remove_all(folder);
  CoUninitialize();
  return status;
}
