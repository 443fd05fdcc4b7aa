// oxu-convert SOURCE OUTDIR [options]: converts a source document into a display-list package
// (or one CSF) in OUTDIR through the converter library, printing the page count, each status
// the engine reports and each loader message.
//   --output NAME.xdl|NAME.csf  the index name, or a CSF package holding the publication
//   --format EXT                the source's format (recognition is off then)
//   --title T                   the package's title
//   --page N                    publish page N (from 1) alone, for delivery page by page
//   --multi FILE...             these sources follow SOURCE, page after page
//   --text-dump                 a text file per page
//   --compressed                gzip page files (".zdl")
//   --thumbnails 0|1|2          no thumbnails, the first page's, every page's
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "converter/CPagewright.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/utf16_path.h"

namespace {

constexpr const char* kProgram = "oxu-convert";

constexpr const char* kUsage =
    "usage: oxu-convert SOURCE OUTDIR [--output NAME.xdl|NAME.csf] [--format EXT] [--title T] [--page N] "
    "[--multi FILE...] [--text-dump] [--compressed] [--thumbnails 0|1|2]\n"
    "exit status: 0 converted; the converter's error: 1 no output folder, 2 output folder missing or not "
    "writable, 5 a file not usable, 6 format not recognized, 11 page out of range, 12 invalid state "
    "(a conversion that failed), 14 no document; 2 also usage errors\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

const char* Reason(int code) {
  switch (code) {
    case Pagewright::NoOutputFolder: return "no output folder";
    case Pagewright::OutputFolderNotFound: return "output folder not found or not writable";
    case Pagewright::FileNotUsable: return "file not usable";
    case Pagewright::FormatNotRecognized: return "not a format the converter recognizes";
    case Pagewright::PageOutOfRange: return "page out of range";
    case Pagewright::InvalidState: return "invalid state";
    case Pagewright::NoDocument: return "no document";
    default: return "failed";
  }
}

class ConsoleStatus final : public Pagewright::IPagewrightStatus {
 public:
  void ReportPage(int, int, int, double, double, double, double, double) override {}
  bool ReportProgress(uint8_t, int, int) override { return true; }
  // Each loader repeats its comments on every page it loads (its version line among them), so a
  // message is printed the first time only: a long document gives one line, not one a page.
  void ReportMessage(const char16_t* text) override {
    std::string line = kernel::ToUtf8(text ? text : u"");
    if (printed_.insert(line).second) std::printf("message: %s\n", line.c_str());
  }
  void ReportStatus(int code, int parameter) override { std::printf("status %d %d\n", code, parameter); }

 private:
  std::set<std::string> printed_;
};

struct Options {
  std::string source;
  std::string folder;
  std::string output;
  std::string format;
  std::string title;
  int page = 0;  // from 1; 0 for every page
  std::vector<std::string> multi;
  bool textDump = false;
  bool compressed = false;
  int thumbnails = 0;
};

bool Parse(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool value = i + 1 < argc;
    if (arg == "--output" && value) {
      options.output = argv[++i];
    } else if (arg == "--format" && value) {
      options.format = argv[++i];
    } else if (arg == "--title" && value) {
      options.title = argv[++i];
    } else if (arg == "--page" && value) {
      if (!kernel::ParseBoundedNumber(argv[++i], 1, 1000000, options.page)) return false;
    } else if (arg == "--thumbnails" && value) {
      if (!kernel::ParseBoundedNumber(argv[++i], 0, 2, options.thumbnails)) return false;
    } else if (arg == "--multi") {
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) options.multi.push_back(argv[++i]);
      if (options.multi.empty()) return false;
    } else if (arg == "--text-dump") {
      options.textDump = true;
    } else if (arg == "--compressed") {
      options.compressed = true;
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

// The converter works in its own folder from the start of the document on: every path it is
// given is made whole before, against the folder the host was started in.
std::u16string Whole(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return kernel::FromUtf8(error ? path : absolute.string());
}

// The output folder is made when only its last level is missing, as a new package's folder; a
// deeper missing path is left to the converter's check, which refuses it with error 2 naming it,
// so that a mistyped path never grows a tree of folders. A folder made here goes again when the
// conversion fails and leaves it empty, so a refused source leaves nothing behind.
class OutputFolder {
 public:
  explicit OutputFolder(const std::u16string& folder) : path_(folder) {
    std::error_code error;
    if (std::filesystem::is_directory(path_.parent_path(), error))
      made_ = std::filesystem::create_directory(path_, error);
  }
  ~OutputFolder() {
    std::error_code error;
    if (made_ && !kept_ && std::filesystem::is_empty(path_, error)) std::filesystem::remove(path_, error);
  }
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  void Keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  bool made_ = false;
  bool kept_ = false;
};

int Convert(const Options& options) {
  ConsoleStatus status;
  Pagewright::CPagewright converter(&status);
  const std::u16string folder = Whole(options.folder);
  std::u16string output;
  if (!options.output.empty())
    output = std::filesystem::path(options.output).has_parent_path()
                 ? Whole(options.output)
                 : Whole((std::filesystem::path(options.folder) / options.output).string());
  const std::u16string source = Whole(options.source);
  std::vector<std::u16string> appended;
  for (const std::string& file : options.multi) appended.push_back(Whole(file));
  OutputFolder made(folder);
  converter.StartDocument(folder.c_str(), output.c_str());
  converter.SetSourceDocument(source.c_str());
  if (!options.format.empty()) converter.SetFileFormat(kernel::FromUtf8(options.format).c_str());
  converter.SetXdlTitle(kernel::FromUtf8(options.title).c_str());
  converter.SetSourceApplication(u"oxu-convert");
  converter.CompressDLFiles(options.compressed);
  converter.SetThumbNails(static_cast<OXU::ThumbNailType>(options.thumbnails));
  if (options.multi.empty()) {
    converter.OpenSourceFile(source.c_str(), 0);
  } else {
    int at = converter.AppendFile(source.c_str(), -1);
    for (const std::u16string& file : appended) at += converter.AppendFile(file.c_str(), at);
  }
  converter.CreateTextDump(options.textDump);
  if (options.page > 0) {
    converter.ConvertSinglePage(options.page - 1);
  } else {
    converter.ConvertAllPages();
  }
  std::printf("pages: %d\n", converter.GetTotalPageCount());
  converter.CloseSourceFile();
  converter.FinishDocument();
  made.Keep();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  Options options;
  if (!Parse(argc, argv, options)) return Usage();
  for (const std::string& source : [&] {
         std::vector<std::string> all = {options.source};
         all.insert(all.end(), options.multi.begin(), options.multi.end());
         return all;
       }()) {
    const std::string problem = kernel::InputProblem(source);
    if (problem.empty()) continue;
    std::fprintf(stderr, "%s: %s: error %d: %s\n", kProgram, source.c_str(), Pagewright::FileNotUsable, problem.c_str());
    return Pagewright::FileNotUsable;
  }
  try {
    return Convert(options);
  } catch (Pagewright::ExceptionCode code) {
    // A refused output folder is named itself, every other failure by the source it met.
    const std::string& subject = code == Pagewright::OutputFolderNotFound ? options.folder : options.source;
    std::fprintf(stderr, "%s: %s: error %d: %s\n", kProgram, subject.c_str(), static_cast<int>(code),
                 Reason(code));
    return code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.source.c_str(), error.what());
    return Pagewright::InvalidState;
  }
}
