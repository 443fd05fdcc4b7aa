// oxu-changemark-report INDEX.xdl MARKUP.xml OUT.rtf [--list] [--links]: opens a markup file over
// its package and writes the report of its changemarks, in the order they were made, with their
// replies, as Rich Text; --list adds the list of comments with links, --links each changemark's
// hyperlink. The report is an output of the package under the file's redactions: they are burnt
// in first, and no title, note, reply or link of the report holds a word they take out. Exit
// status 0 on success, 1 when an input cannot be read, 2 when the report cannot be written (a
// redaction that cannot take out exactly what it covers writes none) or for wrong arguments.
#include <cstdio>
#include <cstring>
#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "export/RedactedOutput.h"
#include "foundation/DLString.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/FormatReasons.h"
#include "hosts/io/HostUsage.h"
#include "hosts/io/SourceCheck.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODChangemarkReport.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"

namespace {

constexpr const char* kProgram = "oxu-changemark-report";

OXU::DLString FromArgument(const char* text) {
  OXU::DLString path;
  path.AppendMultiByte(text, static_cast<int>(std::strlen(text)), OXU::DLString::EncUTF8);
  return path;
}

constexpr const char* kUsage =
    "usage: oxu-changemark-report INDEX.xdl MARKUP.xml OUT.rtf [--list] [--links]\n"
    "exit status: 0 written, 1 input unreadable, 2 usage or report not written\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

// The markup document over the package as the viewer opens it, its changemarks listed by the
// application object.
struct ReviewedPackage {
  explicit ReviewedPackage(OXU::ZODElaborateDocument& base) : host(&base) {
    app.LoadDefaultTexts();
    markups.SetOwner(&app);
    host.AttachEditDocument(&markups);
    markups.SetPageCount(base.GetPageCount());
  }
  ~ReviewedPackage() { host.DetachRedlineDocument(&markups); }

  OXU::CRedlineableDisplayListApp app;
  OXU::ZODRedlineMarkupHost host;
  OXU::ZODRedlineDocument markups;
};

int Run(int argc, char** argv) {
  if (argc < 4 || argc > 6) return Usage();
  bool list = false, links = false;
  for (int i = 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "--list") == 0) {
      list = true;
    } else if (std::strcmp(argv[i], "--links") == 0) {
      links = true;
    } else {
      return Usage();
    }
  }
  for (int i = 1; i < 4; ++i)
    if (argv[i][0] == '-') return Usage();
  const std::string baseProblem = hostio::IndexProblem(argv[1]);
  if (!baseProblem.empty()) {
    kernel::Refuse(kProgram, argv[1], baseProblem);
    return 1;
  }
  if (!kernel::CheckInput(kProgram, argv[2])) return 1;
  OXU::ZODElaborateDocument base;
  if (!base.OpenSourceFile(FromArgument(argv[1]), u"xdl")) {
    kernel::Refuse(kProgram, argv[1], hostio::DamagedOrRefused("a package index"));
    PrintHostWarnings(kProgram);
    return 1;
  }
  ReviewedPackage review(base);
  if (!review.markups.OpenXmlFile(FromArgument(argv[2]), false)) {
    kernel::Refuse(kProgram, argv[2], hostio::NotAReadFormat(kProgram, "markup XML documents"));
    PrintHostWarnings(kProgram);
    return 1;
  }
  review.markups.SetRedactionPreview(false);
  if (!OXU::BurnRedactionsForOutput(base, &review.host)) {
    kernel::Refuse(kProgram, argv[3], "not written: a redaction cannot take out exactly what it covers");
    PrintHostWarnings(kProgram);
    return 2;
  }
  OXU::ChangemarkReportOptions options;
  for (int index = 0; index < review.app.GetChangemarkCount(); ++index) {
    options.changemarks.push_back(index);
    options.sources.push_back(nullptr);
    options.viewRectangles.push_back(RECT{0, 0, 0, 0});
  }
  options.list = list;
  options.links = links;
  if (!OXU::SaveChangemarkReport(review.app, options, FromArgument(argv[3]))) {
    kernel::Refuse(kProgram, argv[3], "cannot be written");
    PrintHostWarnings(kProgram);
    return 2;
  }
  std::printf("%d changemarks\n", review.app.GetChangemarkCount());
  PrintHostWarnings(kProgram);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
