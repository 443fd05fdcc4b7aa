// The viewer control with all its bars (information, navigation and scroll bars) where users
// wait on them: from setting Filename to the first paint of the two-layer package, and from a
// layer hidden with SetLayerState to the page painted again without it; headless and then on
// an Xvfb display, min and median of each. Before timing, both runs must draw the same pictures
// of the page with the layer shown and hidden (ImageMagick's compare), and the hidden layer
// must change the picture. The figures of the control before it had its navigation and
// information bars are those of bench_control_open.
#include <cstdio>
#include <cstdlib>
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
#include "platform/win/presenter/x11/X11Presenter.h"
#include "support/XServer.h"

namespace {

constexpr int kRounds = 20;
// The layer the runs hide: "Notes", the red band across each page.
constexpr INT kNotesLayer = 1;


OXU::DLString Wide(const std::string& text) { return OXU::DLString(std::u16string(text.begin(), text.end()).c_str()); }

struct Run {
  bench::RunTimes open;
  bench::RunTimes toggle;
  bool ok = false;
};

// The runs of one window system; the view's pictures with the layer shown and hidden go to
// `shown` and `hidden`.
Run Measure(const std::string& package, const std::string& shown, const std::string& hidden) {
  Run run;
  bench::SitedViewer sited;
  if (sited.control == nullptr) return run;
  const HWND window = sited.control->Window();
  const auto paint = [&] { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };
  const auto open = [&] {
    sited.viewer->put_Filename(com::Bstr(std::u16string(package.begin(), package.end())).Get());
    paint();
  };
  const auto close = [&] {
    sited.viewer->CloseFile();
    sited.driver.PumpUntilIdle();
  };
  const auto showNotes = [&](bool visible) {
    sited.viewer->SetLayerState(kNotesLayer, visible ? 1 : 0);
    paint();
  };
  const auto saveView = [&](const std::string& path) {
    return sited.control->GetTriadManager()->GetView()->SaveViewImagePng(Wide(path));
  };
  open();
  INT layers = 0;
  sited.viewer->GetNumberOfLayers(&layers);
  if (layers != 2 || !saveView(shown)) return run;
  showNotes(false);
  if (!saveView(hidden)) return run;
  showNotes(true);
  close();
  std::vector<double> opens;
  for (int i = 0; i < kRounds; ++i) {
    opens.push_back(bench::TimeOnce(open));
    close();
  }
  run.open = bench::Summarise(opens);
  open();
  std::vector<double> toggles;
  for (int i = 0; i < kRounds; ++i) {
    toggles.push_back(bench::TimeOnce([&] { showNotes(false); }));
    showNotes(true);
  }
  run.toggle = bench::Summarise(toggles);
  close();
  run.ok = true;
  return run;
}

// The run on the display is a child process of its own (this program with --display): a window
// system that has shown windows headless does not take a display afterwards. It prints its
// times.
int OnDisplay(const std::string& package, const std::string& folder) {
  testsupport::XServer server(1024, 768);
  std::string error;
  auto presenter = server.Running() ? oxu::win::x11::X11Presenter::Open(&error) : nullptr;
  if (!presenter) {
    std::fprintf(stderr, "bench_control_bars: no display: %s%s\n", server.Problem().c_str(), error.c_str());
    std::_Exit(1);
  }
  oxu::win::UsePresenter(std::move(presenter));
  const Run run = Measure(package, folder + "/display-shown.png", folder + "/display-hidden.png");
  if (run.ok)
    std::printf("%.6f %.6f %.6f %.6f\n", run.open.min, run.open.median, run.toggle.min, run.toggle.median);
  std::fflush(stdout);
  // The display's reader thread ends with the process, and the server with it.
  std::_Exit(run.ok ? 0 : 1);
}

void PrintRow(const char* name, const bench::RunTimes& times) {
  std::printf("%-44s %10s %10s\n", name, bench::Milliseconds(times.min).c_str(),
              bench::Milliseconds(times.median).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseRealClock();
  if (argc == 4 && std::string(argv[1]) == "--display") return OnDisplay(argv[2], argv[3]);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-control-bars-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string package = (folder / "layers").string();
  const std::string index = package + "/Index.xdl";
  int status = 1;
  if (!benchsupport::RunProcess({OXU_GENERATE_PATH, OXU_TWO_LAYER_SOURCE, package}).ok) {
    std::printf("control bars: FAILED: the two-layer package was not generated\n");
  } else {
    const Run headless = Measure(index, (folder / "headless-shown.png").string(), (folder / "headless-hidden.png").string());
    Run display;
    FILE* child = ::popen(("'" + std::string(argv[0]) + "' --display '" + index + "' '" + folder.string() + "'").c_str(), "r");
    display.ok = child != nullptr && std::fscanf(child, "%lf %lf %lf %lf", &display.open.min, &display.open.median,
                                                 &display.toggle.min, &display.toggle.median) == 4;
    if (child != nullptr) display.ok = ::pclose(child) == 0 && display.ok;
    const long shownDiffer = bench::DifferingPixels((folder / "headless-shown.png").string(), (folder / "display-shown.png").string());
    const long hiddenDiffer =
        bench::DifferingPixels((folder / "headless-hidden.png").string(), (folder / "display-hidden.png").string());
    const long layerInk = bench::DifferingPixels((folder / "headless-shown.png").string(), (folder / "headless-hidden.png").string());
    if (!headless.ok || !display.ok) {
      std::printf("control bars: FAILED: the package did not open with its two layers %s\n",
                  headless.ok ? "on the display" : "headless");
    } else if (shownDiffer != 0 || hiddenDiffer != 0 || layerInk <= 0) {
      std::printf("control bars: FAILED: headless and display pictures differ in %ld and %ld pixels; hiding the layer "
                  "changed %ld\n",
                  shownDiffer, hiddenDiffer, layerInk);
    } else {
      std::printf("%-44s %10s %10s\n", "two-layer package, 3 pages, all bars", "min ms", "median ms");
      PrintRow("Filename to first paint, headless", headless.open);
      PrintRow("Filename to first paint, Xvfb", display.open);
      PrintRow("layer hidden to repainted page, headless", headless.toggle);
      PrintRow("layer hidden to repainted page, Xvfb", display.toggle);
      std::printf("pictures alike on both: 0 pixels differ; the hidden layer changes %ld pixels\n", layerInk);
      status = 0;
    }
  }
  std::filesystem::remove_all(folder);
  CoUninitialize();
  return status;
}
