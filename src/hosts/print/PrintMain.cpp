// oxu-print FILE [--printer NAME] [--pages LIST] [--reasons] [--notes] | --list
// Prints pages of a document (a page file, a package, or a source a loader reads) on a printer
// of the print spooler, as one job named after the file, through the viewer's print driver and
// its stored print options: by default each page fitted to the printable area of the printer's
// default paper and turned when its orientation differs from the paper's. NAME is one of the
// printers --list shows (the spooler's default printer without it); LIST is page numbers from 1
// and ranges ("1-3,7"), all pages without it. --reasons and --notes append the redaction reason
// report and the changemark notes pages. --list shows each printer with its papers (sizes in
// tenths of a millimetre) and resolutions; the default printer is marked with "*".
// Exit status: 0 printed (or listed); 1 when the file cannot be read, the printer is unknown
// or the spooler did not take the job; 2 for wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "export/CAdvPrintSettings.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "hosts/HostWarnings.h"
#include "hosts/render/RenderSource.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "platform/kernel/utf16_path.h"
#include "hosts/print/PrintHostAdapter.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "view/ZODView.h"

namespace {

constexpr const char* kProgram = "oxu-print";

constexpr const char* kUsage =
    "usage: oxu-print FILE [--printer NAME] [--pages LIST] [--reasons] [--notes] | --list\n"
    "  (LIST: page numbers from 1 and ranges, as 1-3,7)\n"
    "exit status: 0 printed or listed, 1 a file cannot be read or the job not printed, 2 usage\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

OXU::DLString FromUtf8(const char* text) {
  OXU::DLString out;
  out.AppendMultiByte(text, static_cast<int>(std::strlen(text)), OXU::DLString::EncUTF8);
  return out;
}

std::string Utf8(const OXU::DLString& text) {
  return kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

// Page indices from "1-3,7" for a document of `count` pages; empty when the list is malformed
// or names a page the document does not have.
std::vector<int32_t> ParsePages(const char* list, int count) {
  std::vector<int32_t> pages;
  const char* at = list;
  while (*at != '\0') {
    char* end = nullptr;
    const long first = std::strtol(at, &end, 10);
    long last = first;
    if (end == at) return {};
    if (*end == '-') {
      const char* from = end + 1;
      last = std::strtol(from, &end, 10);
      if (end == from) return {};
    }
    if (first < 1 || last < first || last > count) return {};
    for (long page = first; page <= last; ++page) pages.push_back(static_cast<int32_t>(page - 1));
    if (*end == ',') ++end;
    else if (*end != '\0') return {};
    at = end;
  }
  return pages;
}

int List() {
  OXU::CAdvPrintSettings printers;
  const int count = printers.Enumerate();
  std::vector<OXU::DLString> names;
  printers.GetPrinterNames(names);
  for (const OXU::DLString& name : names) {
    OXU::CAdvPrinterInfo* printer = printers.FindPrinterByName(name);
    const bool isDefault = name.EqualsNoCase(printers.GetDefaultPrinterName());
    std::printf("%s%s\tport %s\tdriver %s\n", isDefault ? "*" : "", Utf8(name).c_str(),
                Utf8(printer->GetPortName()).c_str(), Utf8(printer->GetDriverName()).c_str());
    const auto& papers = printer->GetPaperNames();
    const auto& sizes = printer->GetPaperSizes();
    for (size_t i = 0; i < papers.size() && i < sizes.size(); ++i)
      std::printf("\tpaper %s %d x %d\n", Utf8(papers[i]).c_str(), sizes[i].first, sizes[i].second);
    for (const auto& [x, y] : printer->GetResolutions()) std::printf("\tresolution %d x %d\n", x, y);
  }
  if (count == 0) std::fprintf(stderr, "%s: the print spooler lists no printers\n", kProgram);
  return 0;
}

struct Options {
  const char* file = nullptr;
  const char* printer = nullptr;
  const char* pages = nullptr;
  bool reasons = false;
  bool notes = false;
};

int Print(const Options& options) {
  kernel::SetFileAtWork(options.file);
  OXU::RenderSource source;
  std::string error;
  if (!OXU::OpenRenderSource(FromUtf8(options.file), 1, source, error)) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.file, error.c_str());
    PrintHostWarnings(kProgram);
    return 1;
  }
  OXU::ZODElaborateDocument& document = *source.GetDocument();
  OXU::CDLUIDoNothingCallback host;
  OXU::CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  app.LoadDefaultTexts();

  if (options.printer != nullptr) {
    // The name is only ever compared with the spooler's own printers.
    OXU::CAdvPrintSettings printers;
    printers.Enumerate();
    OXU::CAdvPrinterInfo* printer = printers.FindPrinterByName(FromUtf8(options.printer));
    if (printer == nullptr || printer->GetDevMode() == nullptr) {
      std::fprintf(stderr, "%s: %s: no printer \"%s\" (see --list)\n", kProgram, options.file, options.printer);
      return 1;
    }
    printer->SelectPrinter(&app);
  }
  const int count = document.GetPageCount();
  std::vector<int32_t> pages;
  if (options.pages != nullptr) {
    pages = ParsePages(options.pages, count);
    if (pages.empty()) {
      std::fprintf(stderr, "%s: %s: the document has no pages \"%s\" (it has %d)\n", kProgram, options.file,
                   options.pages, count);
      return 1;
    }
  } else {
    for (int32_t page = 0; page < count; ++page) pages.push_back(page);
  }

  // A page that cannot be read would be printed blank: nothing is sent then.
  std::string unread;
  if (!OXU::ReadPagesToDraw(document, std::vector<int>(pages.begin(), pages.end()), unread)) {
    std::fprintf(stderr, "%s: %s: %s; nothing was printed\n", kProgram, options.file, unread.c_str());
    PrintHostWarnings(kProgram);
    return 1;
  }

  OXU::ZODView view;
  view.SetOwner(&app);
  view.AttachDocument(&document);
  const char* slash = std::strrchr(options.file, '/');
  printhost::PrintHostAdapter printHost(app, view, document, FromUtf8(slash != nullptr ? slash + 1 : options.file),
                                   options.reasons, options.notes);
  OXU::ZODPrintCtrl driver(&printHost);
  for (const OXU::DLString& refused : driver.GetRefusedOptions())
    std::fprintf(stderr, "%s: the stored print option \"%s\" is out of range: its default is used\n", kProgram,
                 Utf8(refused).c_str());
  if (driver.GetPrinterName().GetLength() == 0) {
    std::fprintf(stderr, "%s: %s: no printer (the print spooler lists none)\n", kProgram, options.file);
    view.DetachDocument(&document);
    return 1;
  }
  driver.Settings().range = OXU::PrintRange::kDesignatedPages;
  driver.Settings().pages.assign(pages.begin(), pages.end());
  printhost::UnattendedProgress progress;
  driver.PrintWithProgress(progress);
  view.DetachDocument(&document);
  if (!driver.AllCopiesSent()) {
    if (printHost.RefusedBy().empty())
      std::fprintf(stderr, "%s: %s: the spooler did not take the job\n", kProgram, options.file);
    else
      std::fprintf(stderr, "%s: %s: the printer \"%s\" did not take the job\n", kProgram, options.file,
                   printHost.RefusedBy().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  Options options;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list") {
      list = true;
    } else if (arg == "--printer" && i + 1 < argc) {
      options.printer = argv[++i];
    } else if (arg == "--pages" && i + 1 < argc) {
      options.pages = argv[++i];
    } else if (arg == "--reasons") {
      options.reasons = true;
    } else if (arg == "--notes") {
      options.notes = true;
    } else if (arg.rfind("--", 0) == 0 || options.file != nullptr) {
      return Usage();
    } else {
      options.file = argv[i];
    }
  }
  if (list == (options.file != nullptr)) return Usage();
  return kernel::RunGuarded(kProgram, 1, [&] { return list ? List() : Print(options); });
}
