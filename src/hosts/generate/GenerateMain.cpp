// oxu-generate SOURCE OUTDIR [options]: publishes a source document as a display-list package
// (Index.xdl, page files, Text.idx, a text file per page) in OUTDIR. A source that is not a
// package is read through the loader that "loader-config.xml" assigns to its type.
//   --single-page N     publish page N (from 1) alone, for delivery page by page
//   --thumbnails 0|1|2  no thumbnails, the first page's, or every page's ("ThumbNail_<n>.jpg")
//   --thumbnail-size N  the thumbnails' longer side in pixels (100)
//   --page-sizes        "PageSizes.txt": page number, width and height in inches
//   --metric            ... in millimetres
//   --plain             ".dl" page files instead of gzip ".zdl"
//   --append FILE       the pages of FILE follow (repeatable; a blank page first with --even)
//   --even              appended sources start on an odd page number
//   --title TEXT        the package's title
// Exit status: 0 published; 1 when a source cannot be read or the package cannot be written;
// 2 for wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "foundation/DLString.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "generator/IDLInsertInterface.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/HostOutput.h"
#include "hosts/io/SourceCheck.h"
#include "platform/kernel/utf16_path.h"
#include "view/ViewRendering.h"

namespace {

constexpr const char* kProgram = "oxu-generate";
constexpr int kExitFailed = 1;

constexpr const char* kUsage =
    "usage: oxu-generate SOURCE OUTDIR [--single-page N] [--thumbnails 0|1|2] [--thumbnail-size N] "
    "[--page-sizes] [--metric] [--plain] [--append FILE]... [--even] [--title TEXT]\n"
    "exit status: 0 published, 1 a source unreadable or the package not written, 2 usage\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

// Messages of the generator and the loaders go to the standard error stream, with the source.
class ConsoleReport final : public OXU::CGeneratorDoNothingCallback {
 public:
  ConsoleReport(HMODULE host, std::string source) : CGeneratorDoNothingCallback(host), source_(std::move(source)) {}

  bool ReportMessage(const OXU::DLMessageRecord* message) override {
    if (!message) return false;
    std::fprintf(stderr, "oxu-generate: %s: message %d: %s\n", source_.c_str(), message->code,
                 kernel::ToUtf8(message->text ? message->text : u"").c_str());
    return true;
  }

 private:
  std::string source_;
};

OXU::DLString Wide(const std::string& text) { return OXU::DLString(kernel::FromUtf8(text).c_str()); }

std::string Narrow(const OXU::DLString& text) { return kernel::ToUtf8(std::u16string_view(text.GetData(), text.GetLength())); }

struct Options {
  std::string source;
  std::string folder;
  int singlePage = 0;  // from 1; 0 for every page
  std::vector<std::string> appended;
  bool even = false;
  std::string title;
  OXU::ZODPublishOptions publish;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--single-page" && hasValue) {
      if (!kernel::ParseBoundedNumber(argv[++i], 1, 1000000, options.singlePage)) return false;
    } else if (arg == "--thumbnails" && hasValue) {
      if (!kernel::ParseBoundedNumber(argv[++i], 0, 2, options.publish.thumbnails)) return false;
    } else if (arg == "--thumbnail-size" && hasValue) {
      if (!kernel::ParseBoundedNumber(argv[++i], 8, 4096, options.publish.thumbnailSize)) return false;
    } else if (arg == "--page-sizes") {
      options.publish.pageSizes = true;
    } else if (arg == "--metric") {
      options.publish.metricPageSizes = true;
    } else if (arg == "--plain") {
      options.publish.compressedPageFiles = false;
    } else if (arg == "--append" && hasValue) {
      options.appended.push_back(argv[++i]);
    } else if (arg == "--even") {
      options.even = true;
    } else if (arg == "--title" && hasValue) {
      options.title = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return false;
  options.source = positional[0];
  options.folder = positional[1];
  return true;
}

// The full path of a source the system can open, or false with the reason printed.
bool SourcePath(const std::string& given, OXU::IGeneratorReport_Callback& callback, std::filesystem::path& out) {
  if (!hostio::CheckSource(kProgram, given, callback)) return false;
  std::error_code error;
  // The loaders run in their own folder: sources are named by their full paths.
  out = std::filesystem::absolute(given, error);
  if (error) kernel::Refuse(kProgram, given, "its full path cannot be made: " + error.message());
  return !error;
}

int Run(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  OXU::CGeneratorDoNothingCallback checking(GetInsertHostModule());
  std::filesystem::path source;
  if (!SourcePath(options.source, checking, source)) return kExitFailed;
  std::vector<std::filesystem::path> appended;
  for (const std::string& file : options.appended) {
    if (!SourcePath(file, checking, appended.emplace_back())) return kExitFailed;
  }
  kernel::SetFileAtWork(options.source);
  // The package appears whole or not at all: it is published into a private folder first.
  hostio::OutputFolder output(options.folder);
  if (!output.IsReady()) {
    kernel::Refuse(kProgram, options.folder, output.Problem());
    return kExitFailed;
  }

  ConsoleReport report(GetInsertHostModule(), source.string());
  OXU::ZODElaborateDocument document;
  document.SetReportCallback(&report);
  document.GetPublishOptions() = options.publish;
  document.GetPublishOptions().textDump = true;
  document.SetThumbnailRenderer(&OXU::WriteThumbnailThroughView);
  if (!options.title.empty()) document.SetTitle(Wide(options.title));
  document.SetSourceApplication(u"oxu-generate");

  if (!document.OpenSourceFile(Wide(source.string()), OXU::DLString())) {
    PrintHostWarnings("oxu-generate");
    kernel::Refuse(kProgram, options.source, "its loader could not read it");
    return kExitFailed;
  }
  for (size_t i = 0; i < appended.size(); ++i) {
    if (document.AppendSourceDocument(Wide(appended[i].string()), OXU::DLString(), -1, -1, options.even) <= 0) {
      PrintHostWarnings("oxu-generate");
      kernel::Refuse(kProgram, options.appended[i], "cannot be appended: its loader could not read it");
      return kExitFailed;
    }
  }
  if (options.singlePage > document.GetPageCount()) {
    std::fprintf(stderr, "oxu-generate: %s: has %d pages, not %d\n", options.source.c_str(), document.GetPageCount(),
                 options.singlePage);
    return kExitFailed;
  }

  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(output.Path(), error);
  const OXU::DLString index = Wide((folder / "Index.xdl").string());
  int result = 0;
  if (options.singlePage > 0) {
    if (!document.PublishSinglePage(index, options.singlePage - 1)) {
      kernel::Refuse(kProgram, options.source,
                     "page " + std::to_string(options.singlePage) + " could not be published to " + options.folder);
      result = kExitFailed;
    }
  } else {
    OXU::DLString failed;
    if (document.PublishAllPages(index, failed, nullptr, nullptr, 2, 0, 0, false, 0) != 0) {
      kernel::Refuse(kProgram, options.folder,
                     "its " + std::filesystem::path(Narrow(failed)).filename().string() + " cannot be written");
      result = kExitFailed;
    }
  }
  PrintHostWarnings("oxu-generate");
  if (result == 0 && !output.Commit()) {
    kernel::Refuse(kProgram, options.folder, output.Problem());
    result = kExitFailed;
  }
  if (result == 0)
    std::printf("%s: %d pages published to %s\n", options.source.c_str(),
                options.singlePage > 0 ? 1 : document.GetPageCount(),
                (std::filesystem::absolute(options.folder, error) / "Index.xdl").string().c_str());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, kExitFailed, [&] { return Run(argc, argv); });
}
