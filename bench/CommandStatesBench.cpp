// What every bar refresh asks: the state of each of the 208 commands from 100 to 307, for the
// demo package open in a sited viewer control. No peer answers this question; the note gives
// the fastest and the median time of one refresh, and the number of commands available.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "PairedRuns.h"
#include "SitedViewer.h"
#include "platform/com/Bstr.h"

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-command-states-" + std::to_string(getpid()));
  const std::string package = (folder / "demo" / "Index.xdl").string();
  const std::string generate = std::string("'") + OXU_GENERATE_PATH + "' '" + OXU_DEMO_SOURCE + "' '" +
                               (folder / "demo").string() + "' > /dev/null";
  if (std::system(generate.c_str()) != 0) {
    std::printf("command states: FAILED: the demo package cannot be made\n");
    return 1;
  }
  int status = 0;
  {
    bench::SitedViewer sited;
    if (sited.control == nullptr) {
      std::printf("command states: FAILED: the control cannot be made\n");
      return 1;
    }
    const auto& viewer = sited.viewer;
    auto* control = sited.control;
    viewer->put_Filename(com::Bstr(std::u16string(package.begin(), package.end())).Get());
    sited.driver.PumpUntilIdle();
    if (!control->IsDocumentLoaded()) {
      std::printf("command states: FAILED: the demo package does not open\n");
      status = 1;
    } else {
      const OXU::CUICustomizationManager& manager = *control->GetCustomization();
      int available = 0;
      const auto refresh = [&] {
        available = 0;
        for (int id = 100; id <= 307; ++id) available += manager.GetCommandState(id) == OXU::kCommandAvailable;
      };
      const bench::RunTimes t = bench::TimeRounds(2001, {refresh}).front();
      std::printf("%-34s %9s %10s %10s\n", "refresh of 208 command states", "available", "min", "median");
      std::printf("%-34s %9d %8.2fus %8.2fus\n", "demo package, defaults", available, t.min * 1000, t.median * 1000);
    }
  }
  std::filesystem::remove_all(folder);
  CoUninitialize();
  return status;
}
