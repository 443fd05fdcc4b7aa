// oxu-export FILE --tiff OUT.tif [--pages LIST] [--dpi N] [--compression packbits|lzw|g4|jpeg]
//            [--reasons] [--notes] [--extra-pages TXT] [--markup M.xml]
// oxu-export FILE --pdf OUT.pdf [--pages LIST] [--owner PWFILE] [--user PWFILE] [--permissions N]
//            [--layers all|visible] [--bookmarks] [--links] [--pdfa1b] [--fast-web] [--annotations]
//            [--reasons] [--notes] [--extra-pages TXT] [--markup M.xml]
// Exports a document (a page file, a package, or an open secure container) to a multi-page TIFF
// file: one TIFF page per document page, in the smallest colour form that keeps the page's
// colours, then the redaction reason report pages (--reasons) and the changemark notes pages
// (--notes). The markups of a markup XML file (--markup) are drawn on the pages, their blockouts
// opaque: what a blockout covers is not in the output. --extra-pages also writes the reason
// report as a UTF-8 text file. LIST is page numbers from 1 and ranges ("1,3-5"); all pages by
// default. A PDF may be encrypted: the owner and user passwords are read from files (the first
// line; "-" reads standard input), never from the command line; --permissions forbids printing
// (1), changing (2) or copying (4). A PDF page under a blockout is written as a picture of the
// page, with only the text no blockout covers searchable over it. The output is written beside
// its target under a temporary name and takes its place only when it is whole. An interrupt (SIGINT, SIGTERM) cancels the export after the page at work.
// Exit status: 0 done; 1 failed (the file and the reason printed, nothing written); 2 cancelled
// (nothing written); 3 for wrong arguments.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "export/CPDFExporter.h"
#include "export/CTIFFExporter.h"
#include "export/DocumentExportController.h"
#include "generator/CRedlineableDisplayListApp.h"
#include "foundation/SecretWipe.h"
#include "hosts/HostSecrets.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/HostGuard.h"
#include "hosts/io/HostInput.h"
#include "hosts/render/RenderSource.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/kernel/utf16_path.h"
#include "render/ZODIsoBanners.h"

namespace {

constexpr const char* kProgram = "oxu-export";
constexpr int kExitFailed = 1;
constexpr int kExitCancelled = 2;
constexpr int kExitUsage = 3;

volatile std::sig_atomic_t interrupted = 0;

void Interrupt(int) { interrupted = 1; }

int Usage() {
  std::fprintf(stderr,
               "usage: oxu-export FILE --tiff OUT.tif [--pages LIST] [--dpi N] [--compression packbits|lzw|g4|jpeg] "
               "[--reasons] [--notes] [--extra-pages TXT] [--markup M.xml]\n"
               "       oxu-export FILE --pdf OUT.pdf [--pages LIST] [--owner PWFILE] [--user PWFILE] [--permissions N] "
               "[--layers all|visible] [--bookmarks] [--links] [--pdfa1b] [--fast-web] [--annotations] "
               "[--reasons] [--notes] [--extra-pages TXT] [--markup M.xml]\n"
               "exit status: 0 done, 1 failed (nothing written), 2 cancelled (nothing written), 3 usage\n");
  return kExitUsage;
}

OXU::DLString Wide(const std::string& text) { return OXU::DLString(kernel::FromUtf8(text).c_str()); }

// The host's side of an export: an interrupt cancels it at the next page.
class ExportCallback final : public OXU::CDLUIDoNothingCallback {
 public:
  bool BeginOutputPage(int, int, int, int, int) override { return interrupted == 0; }
};

struct Options {
  std::string input;
  std::string output;
  bool pdf = false;
  std::string ownerFile;
  std::string userFile;
  int permissions = 0;
  int layers = 0;  // 0 none, 2 all, 3 the visible
  bool bookmarks = false;
  bool links = false;
  uint32_t pdfOptions = 0;
  std::string pages;
  int dpi = 300;
  int compression = OXU::kTiffPackBits;
  bool reasons = false;
  bool notes = false;
  std::string extraPages;
  std::string markup;
};

bool Compression(const std::string& name, int& code) {
  if (name == "packbits") code = OXU::kTiffPackBits;
  else if (name == "lzw") code = OXU::kTiffLzw;
  else if (name == "g4") code = OXU::kTiffGroup4;
  else if (name == "jpeg") code = OXU::kTiffJpeg;
  else return false;
  return true;
}

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if ((arg == "--tiff" || arg == "--pdf") && hasValue && options.output.empty()) {
      options.pdf = arg == "--pdf";
      options.output = argv[++i];
    } else if (arg == "--owner" && hasValue) {
      options.ownerFile = argv[++i];
    } else if (arg == "--user" && hasValue) {
      options.userFile = argv[++i];
    } else if (arg == "--permissions" && hasValue) {
      char* end = nullptr;
      const long flags = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || flags < 0 || flags > 7) return false;
      options.permissions = static_cast<int>(flags);
    } else if (arg == "--layers" && hasValue) {
      const std::string mode = argv[++i];
      if (mode != "all" && mode != "visible") return false;
      options.layers = mode == "all" ? 2 : 3;
    } else if (arg == "--bookmarks") {
      options.bookmarks = true;
    } else if (arg == "--links") {
      options.links = true;
    } else if (arg == "--pdfa1b") {
      options.pdfOptions |= OXU::kPdfA1b;
    } else if (arg == "--fast-web") {
      options.pdfOptions |= OXU::kPdfFastWebView;
    } else if (arg == "--annotations") {
      options.pdfOptions |= OXU::kPdfMarkupsAsAnnotations;
    } else if (arg == "--pages" && hasValue) {
      options.pages = argv[++i];
    } else if (arg == "--dpi" && hasValue) {
      char* end = nullptr;
      const long dpi = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || dpi < 1 || dpi > 4800) return false;
      options.dpi = static_cast<int>(dpi);
    } else if (arg == "--compression" && hasValue) {
      if (!Compression(argv[++i], options.compression)) return false;
    } else if (arg == "--reasons") {
      options.reasons = true;
    } else if (arg == "--notes") {
      options.notes = true;
    } else if (arg == "--extra-pages" && hasValue) {
      options.extraPages = argv[++i];
    } else if (arg == "--markup" && hasValue) {
      options.markup = argv[++i];
    } else if (arg.empty() || arg[0] == '-' || !options.input.empty()) {
      return false;
    } else {
      options.input = arg;
    }
  }
  const bool pdfOnly = !options.ownerFile.empty() || !options.userFile.empty() || options.permissions != 0 ||
                       options.layers != 0 || options.bookmarks || options.links || options.pdfOptions != 0;
  return !options.input.empty() && !options.output.empty() && (options.pdf || !pdfOnly);
}

// The password in the file; false (the reason printed) when it cannot be read.
bool ReadPassword(const std::string& path, OXU::DLString& password) {
  if (path.empty()) return true;
  std::string error;
  std::optional<std::string> secret = OXU::ReadSecretFile(path, error);
  if (!secret) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return false;
  }
  password = Wide(*secret);
  OXU::WipeSecret(*secret);
  return true;
}

// Page numbers from 1 as document indices; false for a list that does not parse. Numbers past
// the document stay in the list, for the export to refuse.
bool ParsePages(const std::string& text, std::vector<int>& pages) {
  if (text.empty()) return true;
  std::list<int> numbers;
  bool outOfRange = false;
  if (Wide(text).ParseNumberRanges(numbers, false, false, -1000000, 1000000, &outOfRange) <= 0 || outOfRange)
    return false;
  for (int number : numbers) pages.push_back(number - 1);
  return true;
}

const char* ExceptionReason(int code) {
  switch (code) {
    case OXU::ZODBaseExporter::kEmptyOutputPath:
      return "no output file is named";
    case OXU::ZODBaseExporter::kOutputNotCreatable:
      return "the output file cannot be created";
    case OXU::ZODBaseExporter::kTextFileNotCreatable:
      return "the extra-pages text file cannot be created";
    default:
      return "a page of the list is not in the document";
  }
}

int Run(int argc, char** argv) {
  Options options;
  std::vector<int> pages;
  if (!ParseArguments(argc, argv, options) || !ParsePages(options.pages, pages)) return Usage();
  if (!options.markup.empty() && !hostio::CheckInput(kProgram, options.markup)) return kExitFailed;
  hostio::SetFileAtWork(options.input);
  std::signal(SIGINT, Interrupt);
  std::signal(SIGTERM, Interrupt);

  ExportCallback callback;
  OXU::CRedlineableDisplayListApp app;
  app.Attach(&callback, false);
  app.LoadDefaultTexts();
  OXU::RenderSource source;
  std::string error;
  if (!OXU::OpenRenderSource(Wide(options.input), 1, source, error)) {
    hostio::Refuse(kProgram, options.input, error);
    PrintHostWarnings(kProgram);
    return kExitFailed;
  }
  OXU::ZODElaborateDocument& document = *source.GetDocument();
  OXU::ZODRedlineMarkupHost host(&document);
  OXU::ZODRedlineDocument markup;
  markup.SetOwner(&app);
  // Attached first, so that the markups read enter the host's indexes.
  host.AttachEditDocument(&markup);
  markup.SetPageCount(document.GetPageCount());
  if (!options.markup.empty()) {
    hostio::SetFileAtWork(options.markup);
    if (!markup.OpenXmlFile(Wide(options.markup), false)) {
      hostio::Refuse(kProgram, options.markup, "not a markup XML document, or it cannot be read");
      host.DetachRedlineDocument(&markup);
      return kExitFailed;
    }
    hostio::SetFileAtWork(options.input);
  }

  const OXU::ZODIsoBanners* banners = source.GetBanners();
  OXU::DocumentExportController controller(&document, &host, &app, banners != nullptr ? &banners->printSet : nullptr);
  uint32_t flags = OXU::kExportMarkupModeBit1;
  if (options.reasons) flags |= OXU::kExportReasonReport;
  if (options.notes) flags |= OXU::kExportChangemarkReport;
  std::unique_ptr<OXU::ZODStitchExporter> made;
  if (options.pdf) {
    if (options.bookmarks) flags |= OXU::kExportBookmarks;
    if (options.links) flags |= OXU::kExportHyperlinks;
    auto pdf = std::make_unique<OXU::CPDFExporter>(&controller, flags);
    OXU::DLString owner, user;
    if (!ReadPassword(options.ownerFile, owner) || !ReadPassword(options.userFile, user)) {
      host.DetachRedlineDocument(&markup);
      return kExitFailed;
    }
    pdf->SetOwnerPassword(owner);
    pdf->SetUserPassword(user);
    OXU::WipeSecret(owner);
    OXU::WipeSecret(user);
    pdf->SetPermissions(options.permissions, 1);
    pdf->SetPdfOptions(options.pdfOptions);
    pdf->SetLayeringMode(options.layers);
    made = std::move(pdf);
  } else {
    auto tiff = std::make_unique<OXU::CTIFFExporter>(&controller, flags);
    tiff->SetResolution(options.dpi);
    tiff->SetCompression(options.compression);
    made = std::move(tiff);
  }
  OXU::ZODStitchExporter& exporter = *made;
  exporter.SetPages(pages);
  const OXU::DLString output = Wide(options.output);
  const OXU::DLString name(OXU::DLString(output).GetFileName());
  exporter.SetRedactionReportName(name);
  exporter.SetChangemarkReportName(name);
  if (!options.extraPages.empty()) exporter.SetExtraPagesTextFile(Wide(options.extraPages));

  int result = kExitFailed;
  try {
    result = OXU::RunExport(exporter, output);
  } catch (OXU::ZODBaseExporter::ExportExceptionCode code) {
    hostio::Refuse(kProgram, code == OXU::ZODBaseExporter::kTextFileNotCreatable ? options.extraPages : options.output,
                   ExceptionReason(code));
    host.DetachRedlineDocument(&markup);
    return kExitFailed;
  }
  host.DetachRedlineDocument(&markup);
  if (result == OXU::kExportCancelled) {
    std::fprintf(stderr, "%s: %s: cancelled; nothing was written\n", kProgram, options.output.c_str());
    return kExitCancelled;
  }
  if (result != OXU::kExportDone) {
    std::fprintf(stderr, "%s: %s: the export failed; nothing was written\n", kProgram, options.output.c_str());
    PrintHostWarnings(kProgram);
    return kExitFailed;
  }
  std::printf("%s: %d document pages exported\n", options.output.c_str(), static_cast<int>(exporter.GetPages().size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return hostio::RunGuarded(kProgram, kExitFailed, [&] { return Run(argc, argv); });
}
