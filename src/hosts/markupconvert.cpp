// oxu-markup-convert IN OUT.xml [--base INDEX.xdl]: opens a markup file of any kind the system
// reads (markup XML documents and stamps in UTF-8, UTF-16 or UTF-32, the older text format, and
// the foreign formats its importers convert) and writes it as a markup XML document. With a
// base package the markups are bound to its pages as the viewer binds them. The markups keep
// their identities. Each measure category of the file is printed with the number of its
// markups and the label of their total. Exit status 0 on success, 1 when the input cannot be read, 2 when the
// output cannot be written or for wrong arguments.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "foundation/DLString.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/FormatReasons.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/SourceCheck.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"

namespace {

constexpr const char* kProgram = "oxu-markup-convert";

OXU::DLString FromArgument(const char* text) {
  OXU::DLString path;
  path.AppendMultiByte(text, static_cast<int>(std::strlen(text)), OXU::DLString::EncUTF8);
  return path;
}

// "NAME: N markups, LABEL" for each live category, the label of the category's total.
void PrintCategoryTotals(const OXU::CMeasureCategoryList& categories) {
  for (const OXU::CMeasureCategoryRecord* category : categories.CollectLive()) {
    const int count = category->CountLiveElements();
    const double total = category->GetType() == 0   ? category->GetTotalLength()
                         : category->GetType() == 1 ? category->GetTotalArea()
                                                    : count;
    OXU::DLString name = category->GetName();
    OXU::DLString label = category->FormatMeasureValue(total);
    std::printf("%s: %d markup%s, %s\n", name.ToMultiByte(false, OXU::DLString::EncUTF8), count, count == 1 ? "" : "s",
                label.ToMultiByte(false, OXU::DLString::EncUTF8));
  }
}

constexpr const char* kUsage =
    "usage: oxu-markup-convert IN OUT.xml [--base INDEX.xdl]\n"
    "exit status: 0 converted, 1 input unreadable, 2 usage or output not written\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

int Run(int argc, char** argv) {
  if (argc != 3 && argc != 5) return Usage();
  if (argc == 5 && std::strcmp(argv[3], "--base") != 0) return Usage();
  if (argv[1][0] == '-' || argv[2][0] == '-') return Usage();
  const std::string baseProblem = argc == 5 ? hostio::IndexProblem(argv[4]) : std::string();
  if (!baseProblem.empty()) {
    kernel::Refuse(kProgram, argv[4], baseProblem);
    return 1;
  }
  if (!kernel::CheckInput(kProgram, argv[1])) return 1;
  OXU::DLString input = FromArgument(argv[1]);
  const OXU::DLString output = FromArgument(argv[2]);

  std::unique_ptr<OXU::ZODElaborateDocument> base;
  if (argc == 5) {
    base = std::make_unique<OXU::ZODElaborateDocument>();
    if (!base->OpenSourceFile(FromArgument(argv[4]), u"xdl")) {
      kernel::Refuse(kProgram, argv[4], hostio::DamagedOrRefused("a package index"));
      PrintHostWarnings(kProgram);
      return 1;
    }
  }
  OXU::ZODRedlineDocument markups;
  if (base != nullptr) markups.SetBaseDocument(base.get());
  if (!markups.Open(input, 0)) {
    kernel::Refuse(kProgram, argv[1],
                   hostio::NotAReadFormat(kProgram, "markup XML documents and stamps, and the older text format"));
    PrintHostWarnings(kProgram);
    return 1;
  }
  if (base != nullptr) markups.CheckAllPagesCompatibility();
  // A conversion, not a new document: the markups keep their GUIDs in the output.
  markups.SetFileName(output);
  if (!markups.Save(output, false, nullptr)) {
    kernel::Refuse(kProgram, argv[2], "cannot be written");
    PrintHostWarnings(kProgram);
    return 2;
  }
  PrintCategoryTotals(markups.GetOwnMeasureCategories());
  PrintHostWarnings(kProgram);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
