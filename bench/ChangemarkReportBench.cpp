// The changemark report of 1,000 changemarks with a reply each, built and copied to the clipboard
// without and with snapshots, against unrtf reading the same report back as text. unrtf must
// find every title in what it reads; the runs alternate and each side reports its fastest and
// median time.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "PairedRuns.h"
#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODChangemarkReport.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "raster/RasterImageDC.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kChangemarks = 1000;
constexpr int kRounds = 3;

// Snapshots in one colour: what is measured is the report's own work on the picture.
struct FilledView : OXU::IChangemarkSnapshotSource {
  Result DrawChangemarkView(int, OXU::CColorRasterImageDC& image) override {
    std::memset(image.GetBits(), 0x60, static_cast<size_t>(image.GetImageSize()));
    return kDrawn;
  }
};

std::string MarkupFile() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" "
      "revision=\"0\"><PageList><Page index=\"0\" left=\"0\" bottom=\"0\" right=\"850\" top=\"1100\"><AuthorList>"
      "<Author name=\"reviewer\">";
  char guid[40];
  for (int i = 0; i < kChangemarks; ++i) {
    std::snprintf(guid, sizeof guid, "%032X", i + 1);
    const std::string conversation = "C" + std::string(guid + 1);
    xml += std::string("<Changemark guid=\"") + guid + "\" creationtime=\"1700000000\" time=\"1700000000\">"
           "<PointList pointcount=\"6\"><Point><x>10</x><y>10</y></Point><Point><x>15</x><y>10</y></Point><Point>"
           "<x>15</x><y>15</y></Point><Point><x>10</x><y>15</y></Point><Point><x>10</x><y>10</y></Point><Point>"
           "<x>12</x><y>12</y></Point></PointList><Title>Note " + std::to_string(i) + "</Title><Comment>Check the "
           "detail at grid line " + std::to_string(i) + " and confirm the revised dimension.</Comment><State>Open"
           "</State><Category>Design</Category><ConversationGuid>" + conversation + "</ConversationGuid></Changemark>";
    std::snprintf(guid, sizeof guid, "%032X", kChangemarks + i + 1);
    xml += std::string("<ChangemarkReply guid=\"") + guid + "\" creationtime=\"1700000100\" time=\"1700000100\">"
           "<Reply>Agreed, revised on sheet " + std::to_string(i) + "</Reply><ReplyAuthor>designer</ReplyAuthor>"
           "<ConversationGuid>" + conversation + "</ConversationGuid></ChangemarkReply>";
  }
  return xml + "</Author></AuthorList></Page></PageList></OXUMarkupDocument>";
}

// Whether the text holds the title as a whole ("Note 1" is not in "Note 12").
bool HoldsTitle(const std::string& text, const std::string& title) {
  for (size_t at = text.find(title); at != std::string::npos; at = text.find(title, at + 1)) {
    const size_t end = at + title.size();
    if (end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]))) return true;
  }
  return false;
}

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v unrtf").empty()) {
    std::printf("changemark report peer: unrtf missing; skipped\n");
    return 0;
  }
  char pattern[] = "/tmp/oxu-changemark-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const std::string markupPath = (folder / "review.xml").string(), rtfPath = (folder / "report.rtf").string();
  std::ofstream(markupPath) << MarkupFile();

  OXU::CRedlineableDisplayListApp app;
  app.LoadDefaultTexts();
  OXU::ZODRedlineableDocument document;
  document.CreatePage(OXU::DLString(), OXU::DLString(), 0);
  {
    OXU::PageRecordWriter writer(*document.GetPage(0));
    writer.Header(850, 1100, 0.01f);
    writer.End();
  }
  OXU::ZODRedlineMarkupHost host(&document);
  OXU::ZODRedlineDocument markups;
  markups.SetOwner(&app);
  host.AttachEditDocument(&markups);
  markups.SetPageCount(1);
  int status = 0;
  if (!markups.OpenXmlFile(OXU::DLString(std::u16string(markupPath.begin(), markupPath.end()).c_str()), false) ||
      app.GetChangemarkCount() != kChangemarks) {
    std::printf("changemark report: FAILED: the markup file did not open\n");
    status = 1;
  }
  FilledView view;
  const auto options = [&](bool snapshots) {
    OXU::ChangemarkReportOptions o;
    for (int i = 0; i < app.GetChangemarkCount(); ++i) {
      o.changemarks.push_back(i);
      o.sources.push_back(&view);
      o.viewRectangles.push_back(RECT{0, 0, 320, 240});
    }
    o.snapshots = snapshots;
    o.list = true;
    o.maxSnapshotWidth = o.maxSnapshotHeight = 2;
    return o;
  };
  const OXU::ChangemarkReportOptions plain = options(false), pictured = options(true);
  const std::string read = "unrtf --nopict --text '" + rtfPath + "' 2>/dev/null";
  for (const OXU::ChangemarkReportOptions* o : {&plain, &pictured}) {
    if (status != 0) break;
    std::ofstream(rtfPath, std::ios::binary) << OXU::ZODChangemarkReport(app).Build(*o).rtf;
    const std::string text = testsupport::CommandOutput(read);
    for (int i = 0; i < kChangemarks && status == 0; ++i)
      if (!HoldsTitle(text, "Note " + std::to_string(i))) {
        std::printf("changemark report: FAILED: unrtf does not read the title of changemark %d\n", i);
        status = 1;
      }
  }
  if (status == 0) {
    std::printf("%-40s %10s %10s\n", "1,000 changemarks, one reply each", "min ms", "median ms");
    for (const OXU::ChangemarkReportOptions* o : {&plain, &pictured}) {
      std::ofstream(rtfPath, std::ios::binary) << OXU::ZODChangemarkReport(app).Build(*o).rtf;
      const std::vector<bench::RunTimes> times = bench::TimeRounds(
          kRounds, {[&] { OXU::CopyChangemarkReport(app, *o); }, [&] { testsupport::CommandOutput(read); }});
      const char* kind = o->snapshots ? "with snapshots" : "without snapshots";
      std::printf("copy to the clipboard, %-17s %10.1f %10.1f\n", kind, times[0].min, times[0].median);
      std::printf("unrtf --text of it, %-20s %10.1f %10.1f\n", kind, times[1].min, times[1].median);
    }
  }
  host.DetachRedlineDocument(&markups);
  std::filesystem::remove_all(folder);
  return status;
}
