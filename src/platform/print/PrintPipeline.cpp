#include "platform/print/PrintPipeline.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/print/ChildProgram.h"
#include "platform/print/PrintOutputFiles.h"

namespace oxu::print {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxTimeLimit = 3600;

// A folder made for this print alone (mode 0700); removed when it goes unless kept.
class PrivateFolder {
 public:
  explicit PrivateFolder(const char* prefix) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / (std::string(prefix) + "XXXXXX")).string();
    if (!error && ::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code error;
    if (!kept_ && !path_.empty()) fs::remove_all(path_, error);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const fs::path& Path() const { return path_; }
  bool IsMade() const { return !path_.empty(); }
  void Keep() { kept_ = true; }

 private:
  fs::path path_;
  bool kept_ = false;
};

bool IsPdf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[5] = {};
  return in.read(head, 5) && std::string(head, 5) == "%PDF-";
}

// The source's extension when it is a plain one, so that the office program picks its filter.
std::string SafeExtension(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  if (extension.size() < 2 || extension.size() > 8) return ".dat";
  for (size_t i = 1; i < extension.size(); ++i) {
    if (!std::isalnum(static_cast<unsigned char>(extension[i]))) return ".dat";
    extension[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(extension[i])));
  }
  return extension;
}

// The office program's private profile: macros never run.
void WriteProfileSettings(const fs::path& profile) {
  std::error_code error;
  fs::create_directories(profile / "user", error);
  std::ofstream(profile / "user" / "registrymodifications.xcu")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
         "<prop oor:name=\"MacroSecurityLevel\" oor:op=\"fuse\"><value>3</value></prop></item>\n"
         "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\">"
         "<prop oor:name=\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true</value></prop></item>\n"
         "</oor:items>\n";
}

std::vector<std::string> OfficeCommand(const PrintSettings& settings, const fs::path& profile) {
  return {settings.officeProgram, "--headless",  "--norestore", "--nologo", "--nolockcheck", "--nodefault",
          "-env:UserInstallation=file://" + profile.string()};
}

// Page files of a split, in page order ("page-7" before "page-10").
std::vector<fs::path> PageFiles(const fs::path& folder, const std::string& extension) {
  std::vector<std::pair<long, fs::path>> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("page-", 0) != 0 || entry.path().extension() != extension) continue;
    found.emplace_back(std::strtol(name.c_str() + 5, nullptr, 10), entry.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> files;
  for (auto& [number, path] : found) files.push_back(path);
  return files;
}

// The office program's drawing import writes a metafile per PDF page with text records. A
// white page-sized frame under each page makes the drawing, and so the metafile, span the page.
int MetafilesThroughOffice(const std::string& pdf, const std::vector<PageSize>& sizes, const PrintSettings& settings,
                           const fs::path& out, const fs::path& profile, bool& started) {
  started = false;
  const std::string frame = (out / "frame.pdf").string();
  const std::string framed = (out / "framed.pdf").string();
  if (!WriteFramePdf(frame, sizes)) return kPrintFailed;
  ChildOutcome run = RunChild({"qpdf", pdf, "--underlay", frame, "--", framed}, settings.timeLimitSeconds, false);
  if (run.timedOut) return kPrintTimedOut;
  // qpdf answers 3 for warnings it repaired.
  if (!run.started || (run.exitCode != 0 && run.exitCode != 3)) return kPrintFailed;
  run = RunChild({"qpdf", "--split-pages", framed, (out / "page-%d.pdf").string()}, settings.timeLimitSeconds, false);
  if (run.timedOut) return kPrintTimedOut;
  if (!run.started || (run.exitCode != 0 && run.exitCode != 3)) return kPrintFailed;
  std::vector<std::string> command = OfficeCommand(settings, profile);
  command.insert(command.end(), {"--infilter=draw_pdf_import", "--convert-to", "emf", "--outdir", out.string()});
  for (const fs::path& page : PageFiles(out, ".pdf")) command.push_back(page.string());
  run = RunChild(command, settings.timeLimitSeconds, false);
  started = run.started;
  if (run.timedOut) return kPrintTimedOut;
  return run.started && run.exitCode == 0 ? 0 : kPrintFailed;
}

// Inkscape's metafiles carry text as outlines: the road when there is no office program.
int MetafilesThroughInkscape(const std::string& pdf, size_t pageCount, const PrintSettings& settings,
                             const fs::path& out) {
  for (size_t page = 1; page <= pageCount; ++page) {
    const std::string target = (out / ("page-" + std::to_string(page) + ".emf")).string();
    const ChildOutcome run = RunChild({"inkscape", "--pdf-page=" + std::to_string(page), "--export-type=emf",
                                       "--export-filename=" + target, pdf},
                                      settings.timeLimitSeconds, false);
    if (run.timedOut) return kPrintTimedOut;
    if (!run.started || run.exitCode != 0) return kPrintFailed;
  }
  return 0;
}

}  // namespace

PrintSettings PrintSettingsFromEnvironment() {
  PrintSettings settings;
  if (const char* program = std::getenv("OXU_PRINT_OFFICE_PROGRAM"); program && *program)
    settings.officeProgram = program;
  if (const char* limit = std::getenv("OXU_PRINT_TIME_LIMIT"); limit && *limit) {
    const long seconds = std::strtol(limit, nullptr, 10);
    if (seconds > 0 && seconds <= kMaxTimeLimit) settings.timeLimitSeconds = static_cast<int>(seconds);
  }
  return settings;
}

int PrintToMetafiles(const std::string& source, const PrintSettings& settings, std::string& documentList) {
  documentList.clear();
  std::error_code error;
  if (!fs::is_regular_file(source, error)) return kPrintFailed;
  PrivateFolder out("oxu-print-");
  PrivateFolder profile("oxu-office-profile-");
  if (!out.IsMade() || !profile.IsMade()) return kPrintFailed;
  WriteProfileSettings(profile.Path());

  std::string pdf = source;
  if (!IsPdf(source)) {
    // The office program reads a copy of a plain name: nothing of the source's name reaches its
    // command line.
    const fs::path copy = out.Path() / ("source" + SafeExtension(source));
    if (!fs::copy_file(source, copy, error)) return kPrintFailed;
    std::vector<std::string> command = OfficeCommand(settings, profile.Path());
    command.insert(command.end(), {"--convert-to", "pdf", "--outdir", out.Path().string(), copy.string()});
    const ChildOutcome run = RunChild(command, settings.timeLimitSeconds, false);
    if (run.timedOut) return kPrintTimedOut;
    pdf = (out.Path() / "source.pdf").string();
    if (!run.started || run.exitCode != 0 || !IsPdf(pdf)) return kPrintFailed;
  }

  const ChildOutcome info =
      RunChild({"pdfinfo", "-f", "1", "-l", "100000", pdf}, settings.timeLimitSeconds, true);
  std::vector<PageSize> sizes;
  if (info.timedOut) return kPrintTimedOut;
  if (!info.started || info.exitCode != 0 || !ParsePdfPageSizes(info.output, sizes)) return kPrintFailed;

  bool officeStarted = false;
  int result = MetafilesThroughOffice(pdf, sizes, settings, out.Path(), profile.Path(), officeStarted);
  if (!officeStarted && result != kPrintTimedOut) result = MetafilesThroughInkscape(pdf, sizes.size(), settings, out.Path());
  if (result != 0) return result;

  std::vector<std::string> pages;
  const std::vector<fs::path> metafiles = PageFiles(out.Path(), ".emf");
  if (metafiles.size() != sizes.size()) return kPrintFailed;
  for (size_t i = 0; i < metafiles.size(); ++i) {
    if (!SetMetafileFrame(metafiles[i].string(), sizes[i])) return kPrintFailed;
    pages.push_back(metafiles[i].string());
  }
  // The metafiles, the lists and the PDF the pages were made from stay.
  for (const fs::path& page : PageFiles(out.Path(), ".pdf")) fs::remove(page, error);
  for (const char* scratch : {"frame.pdf", "framed.pdf"}) fs::remove(out.Path() / scratch, error);
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(out.Path(), error))
    if (entry.path().filename().string().rfind("source.", 0) == 0 && entry.path().extension() != ".pdf")
      copies.push_back(entry.path());
  for (const fs::path& copy : copies) fs::remove(copy, error);

  const std::string pageList = (out.Path() / "pages.grp").string();
  const std::string list = (out.Path() / "list.grpxml").string();
  if (!WritePageList(pageList, pages) ||
      !WriteDocumentList(list, fs::path(source).filename().string(), pageList, pages.size()))
    return kPrintFailed;
  out.Keep();
  documentList = list;
  return 0;
}

}  // namespace oxu::print
