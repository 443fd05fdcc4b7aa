// The measure results bar where users wait on it: a rectangle dragged out over the demo floor
// plan at scale 48 in feet, 200 pointer moves, each followed by engine event 14 until the bar has
// written its width, height and area and repainted; against python3 formatting the same values
// (the controller's width, height and area of each move, read from a file by a whole process).
// Before timing, the bar's texts of every move must be python's; the runs alternate, and each
// side reports its fastest and median time for the 200 updates.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "SitedViewer.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/MeasureUnits.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/clock.h"
#include "support/AsciiText.h"
#include "support/CommandOutput.h"
#include "ui/tasks/CMeasureResultsCtrl.h"
#include "ui/tasks/MeasurementManager.h"
#include "view/ZODRedlineableController.h"

namespace {

constexpr int kMoves = 200;
constexpr int kRounds = 10;
constexpr short kRectangleTool = 9;
constexpr int kMeasurementChanged = 14;

// The texts the bar shows for a rectangle at scale 48 in feet with two decimals.
constexpr const char* kPeer =
    "import array,sys\n"
    "v=array.array('d'); v.frombytes(open(sys.argv[1],'rb').read())\n"
    "f=48.0\n"
    "sys.stdout.write(''.join('%.2f  ft\\n%.2f  ft\\n%.2f  sq. ft\\n' % (v[i]*f/12, v[i+1]*f/12, v[i+2]*f*f/144)"
    " for i in range(0, len(v), 3)))\n";

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v python3").empty()) {
    std::printf("measure results bar: python3 missing; skipped\n");
    return 0;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseRealClock();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-measure-results-bar-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string package = (folder / "demo").string(), valuesPath = (folder / "values.bin").string(),
                    script = (folder / "peer.py").string();
  std::ofstream(script) << kPeer;
  if (!benchsupport::RunProcess({OXU_GENERATE_PATH, OXU_DEMO_SOURCE, package}).ok) {
    std::printf("measure results bar: FAILED: the demo package was not generated\n");
    return 1;
  }
  bench::SitedViewer sited;
  if (sited.control == nullptr) return 1;
  const std::string index = package + "/Index.xdl";
  sited.viewer->put_Filename(com::Bstr(std::u16string(index.begin(), index.end())).Get());
  sited.driver.PumpUntilIdle();
  OXU::MeasurementManager& manager = *sited.control->measurementManager;
  manager.SetCurrentPageOptions(OXU::Measure::kEnglish, OXU::Measure::kFeet, 2, 0);
  manager.SetPageScaleFactor(48.0, 0);
  sited.viewer->put_MouseTool(kRectangleTool);
  sited.driver.PumpUntilIdle();
  OXU::CMeasureResultsCtrl* bar = sited.control->measureResultsBar.get();
  OXU::ZODRedlineableController* controller = sited.control->triadManager->GetActiveController();
  if (bar == nullptr || !bar->IsShown() || controller == nullptr) {
    std::printf("measure results bar: FAILED: the bar does not show for the rectangle tool\n");
    return 1;
  }
  // The first corner, then the drag's moves: the opposite corner follows the pointer.
  const HWND drawing = sited.control->GetDocumentDrawingWindow()->GetHwnd();
  sited.driver.Move(drawing, POINT{100, 100});
  sited.driver.Click(drawing, POINT{100, 100});
  sited.driver.PumpUntilIdle();
  std::vector<POINT> path;
  for (int i = 0; i < kMoves; ++i) path.push_back(POINT{110 + i * 2, 105 + (i * 7) % 300});

  // Each move's event 14 to the painted bar: the pointer moves outside the time taken.
  std::vector<double> values;
  std::string shown;
  const auto updates = [&](bool record) {
    double total = 0.0;
    for (const POINT& at : path) {
      sited.driver.Move(drawing, at);
      sited.driver.PumpUntilIdle();
      total += bench::TimeOnce([&] {
        SendMessageW(sited.control->Window(), OXU::kEngineEventMessage, kMeasurementChanged, 0);
        RedrawWindow(bar->GetHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      });
      if (!record) continue;
      double length, angle, x, y, width, height, perimeter, area;
      int count;
      controller->GetMeasurementValues(length, angle, x, y, width, height, perimeter, area, count);
      values.insert(values.end(), {width, height, area});
      for (int32_t field : {2903, 2904, 2905}) shown += testsupport::Ascii(bar->FieldText(field)) + "\n";
    }
    return total;
  };
  updates(true);
  std::ofstream(valuesPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(double)));
  const std::string peerCommand = "python3 '" + script + "' '" + valuesPath + "'";
  const std::string peer = testsupport::CommandOutput(peerCommand);
  if (shown != peer) {
    size_t at = 0;
    while (at < shown.size() && at < peer.size() && shown[at] == peer[at]) ++at;
    std::printf("measure results bar: FAILED: the texts differ at byte %zu:\n  bar: %s\n  python: %s\n", at,
                shown.substr(at > 20 ? at - 20 : 0, 60).c_str(), peer.substr(at > 20 ? at - 20 : 0, 60).c_str());
    return 1;
  }
  std::vector<double> ours, theirs;
  for (int i = 0; i < kRounds; ++i) {
    ours.push_back(updates(false));
    theirs.push_back(bench::TimeOnce([&] { testsupport::CommandOutput(peerCommand); }));
  }
  const bench::PairedTimes times{bench::Summarise(ours), bench::Summarise(theirs)};
  std::printf("%-44s %s\n", "200 moves of a rectangle drag", bench::PairHeader("bar", "python3").c_str());
  std::printf("%-44s %s\n", "", bench::PairUnits().c_str());
  std::printf("%-44s %s\n", "event 14 to painted bar / same texts", bench::PairColumns(times).c_str());
  std::printf("%-44s %.3f ms a move (median)\n", "", times.ours.median / kMoves);
  std::filesystem::remove_all(folder);
  return 0;
}
