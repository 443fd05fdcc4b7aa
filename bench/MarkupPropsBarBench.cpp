// The markup properties bar where users wait on it: 2,000 lines of an edit markup selected at
// once (the host's select call, as a click on the markup list makes it) until the bar shows the
// selection's line width and has repainted, against xmllint reading the same file's line widths
// (xmllint --xpath '//Line/@linewidth'); min and median of interleaved runs. Before timing, the
// width the bar shows must be the one xmllint reads on every line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "SitedViewer.h"
#include "foundation/Guid.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/clock.h"
#include "support/CommandOutput.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/DialogHelpers.h"

namespace {

constexpr int kLines = 2000;
constexpr int kRounds = 10;
constexpr short kSelectTool = 10;
constexpr const char* kWidth = "0.3";

// A markup file of the demo's first page with that many short lines of one width in a grid,
// drawn by the user, whose markups the edit markup lets select.
void WriteLines(const std::string& path, const std::string& author) {
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OXUMarkupDocument xmlns=\"http://www.oxu.example/markup/2.9\" "
         "majorversion=\"2\" minorversion=\"9\" revision=\"0\"><PageList><Page index=\"0\" left=\"0\" bottom=\"0\" "
         "right=\"1100\" top=\"850\"><AuthorList><Author name=\""
      << author << "\">";
  for (int i = 0; i < kLines; ++i) {
    const double x = 50 + (i % 50) * 20, y = 50 + (i / 50) * 18;
    out << "<Line linewidth=\"" << kWidth << "\" color=\"255|0|0\"><PointList pointcount=\"2\"><Point><x>" << x
        << "</x><y>" << y << "</y></Point><Point><x>" << x + 15 << "</x><y>" << y + 10 << "</y></Point></PointList></Line>";
  }
  out << "</Author></AuthorList></Page></PageList></OXUMarkupDocument>\n";
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The lines by the identifiers that the markup file gave them as it opened, "<|>"-joined.
std::u16string LineIds(OXU::ZODRedlineDocument* edit) {
  std::u16string ids;
  if (edit == nullptr || edit->GetPage(0) == nullptr) return ids;
  for (const auto& author : edit->GetPage(0)->GetAuthors())
    for (const auto& line : author->GetElements()) {
      if (!ids.empty()) ids += u"<|>";
      ids += OXU::System::GuidToHexString(line->GetGuid()).GetData();
    }
  return ids;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseRealClock();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-markup-props-bar-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string package = (folder / "demo").string(), markup = (folder / "lines.xml").string();
  if (!benchsupport::RunProcess({OXU_GENERATE_PATH, OXU_DEMO_SOURCE, package}).ok) {
    std::printf("markup properties bar: FAILED: the demo package was not generated\n");
    return 1;
  }
  bench::SitedViewer sited;
  if (sited.control == nullptr) return 1;
  const std::u16string user = sited.control->markupOwner.GetUserName().GetData();
  WriteLines(markup, std::string(user.begin(), user.end()));
  const std::string index = package + "/Index.xdl";
  sited.viewer->put_Filename(com::Bstr(std::u16string(index.begin(), index.end())).Get());
  sited.driver.PumpUntilIdle();
  sited.viewer->OpenMarkupEdit(com::Bstr(std::u16string(markup.begin(), markup.end())).Get());
  sited.viewer->put_MouseTool(kSelectTool);
  sited.driver.PumpUntilIdle();
  const com::Bstr all(LineIds(sited.control->markupManager->GetEditMarkup()));
  const com::Bstr none(u"");
  OXU::CMrkPropsCtrl* bar = sited.control->markupPropsBar.get();
  if (bar == nullptr) {
    std::printf("markup properties bar: FAILED: the control has no markup properties bar\n");
    return 1;
  }
  const auto select = [&] {
    sited.viewer->ModifyMarkupEntity(all.Get(), 0, none.Get());
    RedrawWindow(bar->GetHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  };
  const auto deselect = [&] { sited.viewer->ModifyMarkupEntity(all.Get(), 1, none.Get()); };
  const std::string peer = "xmllint --xpath \"//*[local-name()='Line']/@linewidth\" '" + markup + "'";
  select();
  const int selected = sited.control->markupManager->GetEditMarkup()->CountSelected();
  const std::u16string shown = OXU::DialogItemText(bar->GetHwnd(), OXU::CMrkPropsCtrl::kLineWidth).GetData();
  const size_t agreeing = Occurrences(testsupport::CommandOutput(peer), std::string("linewidth=\"") + kWidth + "\"");
  if (selected != kLines || shown != u"3.0" || agreeing != static_cast<size_t>(kLines)) {
    std::printf("markup properties bar: FAILED: %d lines selected, the bar shows \"%s\", xmllint reads width %s on %zu "
                "of %d lines\n",
                selected, std::string(shown.begin(), shown.end()).c_str(), kWidth, agreeing, kLines);
    return 1;
  }
  // The selection is undone between the runs, outside the time taken.
  std::vector<double> ours, theirs;
  for (int i = 0; i < kRounds; ++i) {
    deselect();
    ours.push_back(bench::TimeOnce(select));
    theirs.push_back(bench::TimeOnce([&] { benchsupport::RunProcess({"/bin/sh", "-c", peer}); }));
  }
  const bench::PairedTimes times{bench::Summarise(ours), bench::Summarise(theirs)};
  std::printf("%-44s %s\n", "2,000 selected lines", bench::PairHeader("bar", "xmllint").c_str());
  std::printf("%-44s %s\n", "", bench::PairUnits().c_str());
  std::printf("%-44s %s\n", "selection to repainted bar / line widths", bench::PairColumns(times).c_str());
  std::filesystem::remove_all(folder);
  return 0;
}
