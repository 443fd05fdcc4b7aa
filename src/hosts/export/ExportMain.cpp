// oxu-export FILE --tiff OUT.tif [--pages LIST] [--dpi N] [--compression packbits|lzw|g4|jpeg]
//            [--reasons] [--notes] [--extra-pages TXT] [--markup M.xml]
// oxu-export FILE --pdf OUT.pdf [--pages LIST] [--owner PWFILE] [--user PWFILE] [--permissions N]
//            [--layers all|visible] [--bookmarks] [--links] [--pdfa1b] [--fast-web] [--annotations]
//            [--reasons] [--notes] [--extra-pages TXT] [--markup M.xml]
// oxu-export FILE --xdl DIR / --csf OUT.csf [--security SEC.xml] / --pdf / --tiff ... [--settings META.xml]
// oxu-export --republish IN.csf OUT.csf [--security SEC.xml] [--password PWFILE] [--redaction-password PWFILE]
// Exports a document (a page file, a package, or an open secure container) to a multi-page TIFF
// file: one TIFF page per document page, in the smallest colour form that keeps the page's
// colours, then the redaction reason report pages (--reasons) and the changemark notes pages
// (--notes). The markups of a markup XML file (--markup) are drawn on the pages, their blockouts
// burned into the pages first: what a blockout covers is not in the output, and the texts the
// markups carry lose the burned words too. --extra-pages also writes the reason
// report as a UTF-8 text file. LIST is page numbers from 1 and ranges ("1,3-5"); all pages by
// default. A PDF may be encrypted: the owner and user passwords are read from files (the first
// line; "-" reads standard input), never from the command line; --permissions forbids printing
// (1), changing (2) or copying (4). A PDF page under a blockout is written as a picture of the
// page, with only the text no blockout covers searchable over it. The output is written beside
// its target under a temporary name and takes its place only when it is whole. An interrupt (SIGINT, SIGTERM) cancels the export after the page at work.
// --xdl writes the document as a package (DIR/Index.xdl), --csf seals it into a secure container
// under the rights, dates and passwords of a security-settings file (the default rights
// without one). Several outputs are written in one pass over the pages. Packages carry the
// document's pages, not markups: --markup is refused with them. --settings reads an export
// metadata text (output pages, colour modes, compression, PDF options) before the options
// given. --republish seals the entries of a container again under a new security-settings
// file: the source opens with the password of --password and, when the new settings give a
// redaction password, its unredacted view with the old one of --redaction-password.
// Exit status: 0 done; 1 failed (the file and the reason printed, nothing written); 2 cancelled
// (nothing written) or wrong arguments.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "export/CCSFExporter.h"
#include "export/CExporterChain.h"
#include "export/CPDFExporter.h"
#include "export/CTIFFExporter.h"
#include "export/CXDLExporter.h"
#include "export/DocumentExportController.h"
#include "export/XDL2CSFManager.h"
#include "foundation/SecretWipe.h"
#include "hosts/HostSecrets.h"
#include "hosts/HostWarnings.h"
#include "hosts/export/ExportSettingsText.h"
#include "hosts/io/HostOutput.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/render/RenderSource.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/kernel/utf16_path.h"
#include "render/ZODIsoBanners.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/customisation/export/COXPDFExportSettings.h"
#include "ui/customisation/export/COXTIFFExportSettings.h"

namespace {

constexpr const char* kProgram = "oxu-export";
constexpr int kExitFailed = 1;
constexpr int kExitCancelled = 2;

volatile std::sig_atomic_t interrupted = 0;

void Interrupt(int) { interrupted = 1; }

constexpr const char* kUsage =
    "usage: oxu-export FILE --tiff OUT.tif [--pages LIST] [--dpi N] [--compression packbits|lzw|g4|jpeg] "
    "[--reasons] [--notes] [--extra-pages TXT] [--markup M.xml]\n"
    "       oxu-export FILE --pdf OUT.pdf [--pages LIST] [--owner PWFILE] [--user PWFILE] [--permissions N] "
    "[--layers all|visible] [--bookmarks] [--links] [--pdfa1b] [--fast-web] [--annotations] "
    "[--reasons] [--notes] [--extra-pages TXT] [--markup M.xml]\n"
    "       oxu-export FILE [--xdl DIR] [--csf OUT.csf [--security SEC.xml]] [--pdf OUT.pdf ...] "
    "[--tiff OUT.tif ...] [--pages LIST] [--settings META.xml]\n"
    "       oxu-export --republish IN.csf OUT.csf [--security SEC.xml] [--password PWFILE] "
    "[--redaction-password PWFILE]\n"
    "exit status: 0 done, 1 failed (nothing written), 2 usage or cancelled (nothing written)\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

OXU::DLString Wide(const std::string& text) { return OXU::DLString(kernel::FromUtf8(text).c_str()); }

// The host's side of an export: an interrupt cancels it at the next page.
class ExportCallback final : public OXU::CDLUIDoNothingCallback {
 public:
  bool BeginOutputPage(int, int, int, int, int) override { return interrupted == 0; }
};

struct Options {
  std::string input;
  std::string tiffOutput;
  std::string pdfOutput;
  std::string xdlFolder;
  std::string csfOutput;
  std::string securityFile;
  std::string settingsFile;
  std::string republishSource;
  std::string republishTarget;
  std::string passwordFile;
  std::string redactionPasswordFile;
  std::string ownerFile;
  std::string userFile;
  int permissions = 0;
  int layers = 0;  // 0 none, 2 all, 3 the visible
  bool bookmarks = false;
  bool links = false;
  uint32_t pdfOptions = 0;
  std::string pages;
  std::optional<int> dpi;
  std::optional<int> compression;
  bool reasons = false;
  bool notes = false;
  std::string extraPages;
  std::string markup;
};

bool Compression(const std::string& name, std::optional<int>& out) {
  int code = 0;
  if (name == "packbits") code = OXU::kTiffPackBits;
  else if (name == "lzw") code = OXU::kTiffLzw;
  else if (name == "g4") code = OXU::kTiffGroup4;
  else if (name == "jpeg") code = OXU::kTiffJpeg;
  else return false;
  out = code;
  return true;
}

// Takes the value of an option that may be given once.
bool TakeOnce(std::string& field, char** argv, int& i) {
  if (!field.empty()) return false;
  field = argv[++i];
  return !field.empty();
}

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--tiff" && hasValue) {
      if (!TakeOnce(options.tiffOutput, argv, i)) return false;
    } else if (arg == "--pdf" && hasValue) {
      if (!TakeOnce(options.pdfOutput, argv, i)) return false;
    } else if (arg == "--xdl" && hasValue) {
      if (!TakeOnce(options.xdlFolder, argv, i)) return false;
    } else if (arg == "--csf" && hasValue) {
      if (!TakeOnce(options.csfOutput, argv, i)) return false;
    } else if (arg == "--security" && hasValue) {
      if (!TakeOnce(options.securityFile, argv, i)) return false;
    } else if (arg == "--settings" && hasValue) {
      if (!TakeOnce(options.settingsFile, argv, i)) return false;
    } else if (arg == "--password" && hasValue) {
      if (!TakeOnce(options.passwordFile, argv, i)) return false;
    } else if (arg == "--redaction-password" && hasValue) {
      if (!TakeOnce(options.redactionPasswordFile, argv, i)) return false;
    } else if (arg == "--republish" && i + 2 < argc) {
      if (!TakeOnce(options.republishSource, argv, i) || !TakeOnce(options.republishTarget, argv, i)) return false;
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
  const bool tiffOnly = options.dpi || options.compression;
  const bool anyOutput = !options.tiffOutput.empty() || !options.pdfOutput.empty() || !options.xdlFolder.empty() ||
                         !options.csfOutput.empty();
  if (!options.republishSource.empty())
    return options.input.empty() && !anyOutput && !pdfOnly && !tiffOnly && options.pages.empty() &&
           options.settingsFile.empty() && options.markup.empty() && !options.reasons && !options.notes &&
           options.extraPages.empty();
  const bool packages = !options.xdlFolder.empty() || !options.csfOutput.empty();
  return !options.input.empty() && anyOutput && (!options.pdfOutput.empty() || !pdfOnly) &&
         (!options.tiffOutput.empty() || !tiffOnly) && (!options.csfOutput.empty() || options.securityFile.empty()) &&
         options.passwordFile.empty() && options.redactionPasswordFile.empty() && !(packages && !options.markup.empty());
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

// The source's passwords (from files) and the new security record; the container sealed again.
int Republish(const Options& options) {
  if (!kernel::CheckInput(kProgram, options.republishSource)) return kExitFailed;
  std::shared_ptr<OXU::CSCFDataSecurity> record;
  if (!options.securityFile.empty()) {
    if (!kernel::CheckInput(kProgram, options.securityFile)) return kExitFailed;
    OXU::CXDL2CSFManager reader;
    OXU::CSFBannerText banner;
    if (!reader.ReadSecurityFile(Wide(options.securityFile).GetData(), record, banner)) {
      kernel::Refuse(kProgram, options.securityFile, "not a security-settings file, or a network password was not given");
      return kExitFailed;
    }
  }
  OXU::DLString password, redactionPassword;
  if (!ReadPassword(options.passwordFile, password) || !ReadPassword(options.redactionPasswordFile, redactionPassword))
    return kExitFailed;
  OXU::ZODRedlineableDocument document;
  if (!document.Republish(Wide(options.republishSource), Wide(options.republishTarget), record, password,
                          redactionPassword)) {
    kernel::Refuse(kProgram, options.republishSource,
                   "cannot be sealed again: a wrong password, a redaction password without the unredacted view, "
                   "or the target cannot be written; nothing was written");
    PrintHostWarnings(kProgram);
    return kExitFailed;
  }
  std::printf("%s: sealed again\n", options.republishTarget.c_str());
  return 0;
}

// One output of the run: its exporter, the option record that sets it up, and its name.
struct Output {
  std::unique_ptr<OXU::ZODBaseExporter> exporter;
  std::unique_ptr<OXU::COXExportSettings> record;
  std::string name;     // as the user named it
  std::string written;  // where the exporter writes it: the name, or inside a package's staging folder
};

// The record's defaults as this host has them, then the metadata text, then the options given.
void SetUpRecord(OXU::COXExportSettings& record, const Options& options, const OXU::DLString& metadata,
                 const std::vector<int>& pages, const std::string& output) {
  record.Filename = Wide(output);
  if (auto* tiff = dynamic_cast<OXU::COXTIFFExportSettings*>(&record)) tiff->CompressionType = OXU::kTiffPackBits;
  if (auto* pdf = dynamic_cast<OXU::COXPDFExportSettings*>(&record)) {
    pdf->DoLayers = options.layers != 0 ? 1 : 0;
    pdf->LayeringMode = options.layers != 0 ? options.layers : 2;
  }
  if (metadata.GetLength() > 0) {
    record.SetMetadataXml(metadata);
    record.ReadXml();
  }
  if (!pages.empty()) record.SetSelectedPages(pages);
  if (auto* tiff = dynamic_cast<OXU::COXTIFFExportSettings*>(&record)) {
    if (options.dpi) tiff->Dpi = *options.dpi;
    if (options.compression) tiff->CompressionType = *options.compression;
  }
  if (auto* pdf = dynamic_cast<OXU::COXPDFExportSettings*>(&record)) {
    if (options.pdfOptions & OXU::kPdfMarkupsAsAnnotations) pdf->MrkAsPDFAnnotations = 1;
    if (options.pdfOptions & OXU::kPdfA1b) pdf->PDFCompatibility = 1;
    if (options.pdfOptions & OXU::kPdfFastWebView) pdf->PDFFastWebView = 1;
  }
}

int Run(int argc, char** argv) {
  Options options;
  std::vector<int> pages;
  if (!ParseArguments(argc, argv, options) || !ParsePages(options.pages, pages)) return Usage();
  // A security record holds the container's passwords.
  if (!options.securityFile.empty()) OXU::KeepSecretsOutOfCoreDumps();
  if (!options.republishSource.empty()) return Republish(options);
  if (!options.markup.empty() && !kernel::CheckInput(kProgram, options.markup)) return kExitFailed;
  if (!options.securityFile.empty() && !kernel::CheckInput(kProgram, options.securityFile)) return kExitFailed;
  OXU::DLString metadata;
  if (!options.settingsFile.empty()) {
    std::string reason;
    if (!kernel::CheckInput(kProgram, options.settingsFile)) return kExitFailed;
    if (!hostexport::ReadSettingsText(options.settingsFile, metadata, reason)) {
      kernel::Refuse(kProgram, options.settingsFile, reason);
      return kExitFailed;
    }
  }
  kernel::SetFileAtWork(options.input);
  std::signal(SIGINT, Interrupt);
  std::signal(SIGTERM, Interrupt);

  ExportCallback callback;
  OXU::CRedlineableDisplayListApp app;
  app.Attach(&callback, false);
  app.LoadDefaultTexts();
  OXU::RenderSource source;
  std::string error;
  if (!OXU::OpenRenderSource(Wide(options.input), 1, source, error)) {
    kernel::Refuse(kProgram, options.input, error);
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
  struct Detach {
    OXU::ZODRedlineMarkupHost& host;
    OXU::ZODRedlineDocument& markup;
    ~Detach() { host.DetachRedlineDocument(&markup); }
  } detach{host, markup};
  if (!options.markup.empty()) {
    kernel::SetFileAtWork(options.markup);
    if (!markup.OpenXmlFile(Wide(options.markup), false)) {
      kernel::Refuse(kProgram, options.markup, "not a markup XML document, or it cannot be read");
      return kExitFailed;
    }
    kernel::SetFileAtWork(options.input);
  }

  const OXU::ZODIsoBanners* banners = source.GetBanners();
  OXU::DocumentExportController controller(&document, &host, &app, banners != nullptr ? &banners->printSet : nullptr);
  uint32_t flags = OXU::kExportMarkupModeBit1;
  if (options.reasons) flags |= OXU::kExportReasonReport;
  if (options.notes) flags |= OXU::kExportChangemarkReport;
  std::vector<Output> outputs;
  // A package is written into a private folder beside the one named, put in its place only
  // once whole: a failure or a kill leaves the folder named as it was.
  std::optional<hostio::OutputFolder> package;
  if (!options.xdlFolder.empty()) {
    package.emplace(options.xdlFolder);
    if (!package->IsReady()) {
      kernel::Refuse(kProgram, options.xdlFolder, package->Problem());
      return kExitFailed;
    }
    Output xdl{std::make_unique<OXU::CXDLExporter>(&controller), std::make_unique<OXU::COXExportSettings>(),
               options.xdlFolder + "/Index.xdl", package->Path() + "/Index.xdl"};
    outputs.push_back(std::move(xdl));
  }
  if (!options.csfOutput.empty()) {
    auto csf = std::make_unique<OXU::CCSFExporter>(&controller);
    if (!options.securityFile.empty()) csf->SetSecurityFile(Wide(options.securityFile));
    outputs.push_back(
        Output{std::move(csf), std::make_unique<OXU::COXCSFExportSettings>(), options.csfOutput, options.csfOutput});
  }
  if (!options.pdfOutput.empty()) {
    uint32_t pdfFlags = flags;
    if (options.bookmarks) pdfFlags |= OXU::kExportBookmarks;
    if (options.links) pdfFlags |= OXU::kExportHyperlinks;
    outputs.push_back(Output{std::make_unique<OXU::CPDFExporter>(&controller, pdfFlags),
                             std::make_unique<OXU::COXPDFExportSettings>(), options.pdfOutput, options.pdfOutput});
  }
  if (!options.tiffOutput.empty())
    outputs.push_back(Output{std::make_unique<OXU::CTIFFExporter>(&controller, flags),
                             std::make_unique<OXU::COXTIFFExportSettings>(), options.tiffOutput, options.tiffOutput});

  OXU::DLString owner, user;
  if (!ReadPassword(options.ownerFile, owner) || !ReadPassword(options.userFile, user)) return kExitFailed;
  for (Output& output : outputs) {
    struct stat status {};
    if (::stat(output.name.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
      kernel::Refuse(kProgram, output.name, "is a folder, not a file to write");
      return kExitFailed;
    }
    SetUpRecord(*output.record, options, metadata, pages, output.written);
    OXU::ZODBaseExporter& exporter = *output.exporter;
    output.record->ApplyToExporter(nullptr, exporter);
    exporter.SetOutputPath(Wide(output.written));
    const OXU::DLString name(OXU::DLString(Wide(output.name)).GetFileName());
    exporter.SetRedactionReportName(name);
    exporter.SetChangemarkReportName(name);
    if (!options.extraPages.empty()) exporter.SetExtraPagesTextFile(Wide(options.extraPages));
    if (auto* pdf = dynamic_cast<OXU::CPDFExporter*>(&exporter)) {
      pdf->SetOwnerPassword(owner);
      pdf->SetUserPassword(user);
      pdf->SetPermissions(options.permissions, 1);
    }
  }
  OXU::WipeSecret(owner);
  OXU::WipeSecret(user);
  // The pages of the first record: those given, else those of the metadata text.
  const std::vector<int> selected = outputs.front().record->GetSelectedPages();
  for (int page : selected) {
    if (page >= 0 && page < document.GetPageCount()) continue;
    kernel::Refuse(kProgram, options.input, ExceptionReason(OXU::ZODBaseExporter::kPageOutOfRange));
    return kExitFailed;
  }

  // A page that cannot be read would be put out blank: the run fails before anything is written.
  std::vector<int> drawn = selected;
  if (drawn.empty())
    for (int page = 0; page < document.GetPageCount(); ++page) drawn.push_back(page);
  std::string unread;
  // A PDF written alone reads each page again as it writes it and lets it go after.
  const bool alone = outputs.size() == 1 && options.xdlFolder.empty() && options.csfOutput.empty();
  if (!OXU::ReadPagesToDraw(document, drawn, unread, alone && !options.pdfOutput.empty())) {
    kernel::Refuse(kProgram, options.input, unread + "; nothing was written");
    PrintHostWarnings(kProgram);
    return kExitFailed;
  }

  int result = kExitFailed;
  std::string failed = outputs.front().name;
  try {
    if (outputs.size() == 1 && options.xdlFolder.empty() && options.csfOutput.empty()) {
      result = OXU::RunExport(*outputs.front().exporter, Wide(outputs.front().name));
    } else {
      // The outputs' folders must exist; a package's staging folder does.
      OXU::CExporterChain chain;
      for (Output& output : outputs) chain.Add(output.exporter.get());
      result = chain.Run(selected);
      failed = options.input;
      for (const Output& output : outputs)
        if (output.exporter.get() == chain.GetFailedExporter()) failed = output.name;
    }
  } catch (OXU::ZODBaseExporter::ExportExceptionCode code) {
    kernel::Refuse(kProgram, code == OXU::ZODBaseExporter::kTextFileNotCreatable ? options.extraPages : failed,
                   ExceptionReason(code));
    return kExitFailed;
  }
  if (result == OXU::kExportCancelled) {
    std::fprintf(stderr, "%s: %s: cancelled; nothing was written\n", kProgram, failed.c_str());
    return kExitCancelled;
  }
  if (result != OXU::kExportDone) {
    std::fprintf(stderr, "%s: %s: the export failed; nothing was written\n", kProgram, failed.c_str());
    PrintHostWarnings(kProgram);
    return kExitFailed;
  }
  if (package && !package->Commit()) {
    kernel::Refuse(kProgram, options.xdlFolder, package->Problem());
    return kExitFailed;
  }
  for (const Output& output : outputs)
    std::printf("%s: %d document pages exported\n", output.name.c_str(),
                static_cast<int>(output.exporter->GetPages().size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, kExitFailed, [&] { return Run(argc, argv); });
}
