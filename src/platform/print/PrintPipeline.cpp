#include "platform/print/PrintPipeline.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <system_error>

#include "platform/print/ChildProgram.h"
#include "platform/print/SourceContent.h"

namespace oxu::print {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxTimeLimit = 3600;

// Removes the folder on a thread of its own, the answer's end waiting for it; at once where no
// thread can be had.
std::future<void> RemoveInBackground(std::unique_ptr<kernel::RunFolder> folder) {
  try {
    return std::async(std::launch::async, [folder = std::move(folder)]() mutable { folder.reset(); });
  } catch (const std::system_error&) {
    return {};
  }
}

bool IsPdf(const std::string& path) { return SourceContentOfFile(path) == SourceContent::Pdf; }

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

int PrintToPdf(const std::string& source, const PrintSettings& settings, PrintedPdf& printed) {
  printed = PrintedPdf{};
  std::error_code error;
  if (!fs::is_regular_file(source, error)) return kPrintFailed;
  // A source of no format the road prints is the caller's "format not recognized": no reason
  // of the print's own is added to it.
  const SourceContent content = SourceContentOfFile(source);
  if (content == SourceContent::Unprintable) return kPrintFailed;
  auto out = std::make_unique<kernel::RunFolder>("oxu-print-");
  if (!out->IsMade()) return kPrintFailed;
  if (content != SourceContent::Office) {
    printed.folder = std::move(out);
    printed.pdf = source;
    return 0;
  }
  auto profileFolder = std::make_unique<kernel::RunFolder>("oxu-office-profile-");
  if (!profileFolder->IsMade()) return kPrintFailed;
  const fs::path profile = profileFolder->Path();
  WriteProfileSettings(profile);
  // The office program reads a copy of a plain name: nothing of the source's name reaches its
  // command line.
  const fs::path folder = out->Path();
  const fs::path copy = folder / ("source" + SafeExtension(source));
  if (!fs::copy_file(source, copy, error)) return kPrintFailed;
  std::vector<std::string> command = OfficeCommand(settings, profile);
  command.insert(command.end(), {"--convert-to", "pdf", "--outdir", folder.string(), copy.string()});
  // Its own temporary files go in the profile, and with it.
  const fs::path temporary = profile / "tmp";
  fs::create_directories(temporary, error);
  const ChildOutcome run = RunChild(command, settings.timeLimitSeconds, false, {"TMPDIR=" + temporary.string()});
  // The office program's profile, a hundred files, goes while the caller reads the PDF.
  printed.profileRemoved = RemoveInBackground(std::move(profileFolder));
  fs::remove(copy, error);
  if (run.timedOut) return kPrintTimedOut;
  const std::string pdf = (folder / "source.pdf").string();
  if (!run.started || run.exitCode != 0 || !IsPdf(pdf)) return kPrintFailed;
  printed.folder = std::move(out);
  printed.pdf = pdf;
  return 0;
}

std::vector<std::string> PageFileNames(const std::string& folder, int pageCount) {
  std::vector<std::string> pages;
  pages.reserve(static_cast<size_t>(std::max(pageCount, 0)));
  for (int page = 1; page <= pageCount; ++page) pages.push_back((fs::path(folder) / ("page-" + std::to_string(page) + ".emf")).string());
  return pages;
}

}  // namespace oxu::print
