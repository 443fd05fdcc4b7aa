// The checkview panel where users wait on it: from SetDisplayPanel to the first paint of a panel
// that lists the 5,000 checkviews of an edit markup, against xmllint counting the same file's
// checkviews (xmllint --xpath 'count(...)'); min and median of interleaved runs. Before timing,
// the panel's count of checkviews must equal xmllint's.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "SitedViewer.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/clock.h"
#include "support/CommandOutput.h"
#include "ui/markup/CCheckviewPanel.h"
#include "ui/shell/CPanelContainerCtrl.h"

namespace {

constexpr int kCheckviews = 5000;
constexpr int kRounds = 10;

// A markup file of the demo's first page with that many checkviews in a grid, each with its own
// conversation.
void WriteCheckviews(const std::string& path) {
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OXUMarkupDocument xmlns=\"http://www.oxu.example/markup/2.9\" "
         "majorversion=\"2\" minorversion=\"9\" revision=\"0\"><PageList><Page index=\"0\" left=\"0\" bottom=\"0\" "
         "right=\"1100\" top=\"850\"><AuthorList><Author name=\"Reviewer\">";
  for (int i = 0; i < kCheckviews; ++i) {
    char guid[33], conversation[33];
    std::snprintf(guid, sizeof guid, "0123456789ABCDEF%016X", i);
    std::snprintf(conversation, sizeof conversation, "FEDCBA9876543210%016X", i);
    const double x = 50 + (i % 100) * 10, y = 50 + (i / 100) * 15;
    out << "<Checkview guid=\"" << guid << "\"><PointList pointcount=\"4\">";
    for (const auto& [px, py] : {std::pair{x, y}, {x + 8, y}, {x + 8, y + 10}, {x, y + 10}})
      out << "<Point><x>" << px << "</x><y>" << py << "</y></Point>";
    out << "</PointList><Comment>Check item " << i << "</Comment><ConversationGuid>" << conversation
        << "</ConversationGuid></Checkview>";
  }
  out << "</Author></AuthorList></Page></PageList></OXUMarkupDocument>\n";
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseRealClock();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-checkview-panel-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string package = (folder / "demo").string(), markup = (folder / "cv.xml").string();
  WriteCheckviews(markup);
  if (!benchsupport::RunProcess({OXU_GENERATE_PATH, OXU_DEMO_SOURCE, package}).ok) {
    std::printf("checkview panel: FAILED: the demo package was not generated\n");
    return 1;
  }
  bench::SitedViewer sited;
  if (sited.control == nullptr) return 1;
  const std::string index = package + "/Index.xdl";
  sited.viewer->put_Filename(com::Bstr(std::u16string(index.begin(), index.end())).Get());
  sited.driver.PumpUntilIdle();
  sited.viewer->OpenMarkupEdit(com::Bstr(std::u16string(markup.begin(), markup.end())).Get());
  const HWND window = sited.control->Window();
  const auto show = [&] {
    sited.viewer->SetDisplayPanel(5, 1);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  };
  const auto hide = [&] { sited.viewer->SetDisplayPanel(5, 0); };
  const std::string peer = "xmllint --xpath \"count(//*[local-name()='Checkview'])\" '" + markup + "'";
  show();
  auto* panel = dynamic_cast<OXU::CCheckviewPanel*>(
      sited.control->panelContainer->GetPanel(OXU::CPanelContainerCtrl::kCheckviews));
  const std::string counted = testsupport::CommandOutput(peer);
  if (panel == nullptr || std::to_string(panel->GetTotal()) != counted.substr(0, counted.find_first_not_of("0123456789"))) {
    std::printf("checkview panel: FAILED: the panel lists %d checkviews, xmllint counts %s\n",
                panel != nullptr ? panel->GetTotal() : -1, counted.c_str());
    return 1;
  }
  // The panel is hidden between its runs, outside the time taken.
  std::vector<double> ours, theirs;
  for (int i = 0; i < kRounds; ++i) {
    hide();
    ours.push_back(bench::TimeOnce(show));
    theirs.push_back(bench::TimeOnce([&] { benchsupport::RunProcess({"/bin/sh", "-c", peer}); }));
  }
  const bench::PairedTimes times{bench::Summarise(ours), bench::Summarise(theirs)};
  std::printf("%-44s %s\n", "5,000 checkviews", bench::PairHeader("panel", "xmllint").c_str());
  std::printf("%-44s %s\n", "", bench::PairUnits().c_str());
  std::printf("%-44s %s\n", "SetDisplayPanel to first paint / count", bench::PairColumns(times).c_str());
  std::filesystem::remove_all(folder);
  return 0;
}
