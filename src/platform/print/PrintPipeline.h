// The system's stand-in for the print-to-file component, its first step: a source document
// becomes a PDF in a private folder of its own in the temporary folder, where the component
// then draws its pages into enhanced metafiles and writes the lists that describe them.
//
// Office documents go to PDF through the office program, once (headless, with a private profile
// that is removed afterwards and runs no macros). A PDF source starts no program at all, and a
// source that is neither (platform/print/SourceContent.h) is refused before any.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/run_folder.h"

namespace oxu::print {

// Result codes of the print; 0 is success.
constexpr int kPrintFailed = 2;
constexpr int kPrintTimedOut = 3;
constexpr int kOutPathTooLong = 24;

struct PrintSettings {
  std::string officeProgram = "soffice";
  int timeLimitSeconds = 300;
};

// The settings from the environment: OXU_PRINT_OFFICE_PROGRAM, OXU_PRINT_TIME_LIMIT (seconds).
PrintSettings PrintSettingsFromEnvironment();

// What a print leaves: its private folder (platform/kernel/run_folder.h), which goes with what
// it holds when this goes, and the PDF the pages are drawn from.
struct PrintedPdf {
  std::unique_ptr<kernel::RunFolder> folder;
  std::string pdf;
  // The office program's profile going on a thread of its own; waited for when this goes.
  std::future<void> profileRemoved;
};

// Prints the source to a PDF in a new private folder: an office document through the office
// program, a PDF as it is. 0 with `printed` filled, else the result code.
int PrintToPdf(const std::string& source, const PrintSettings& settings, PrintedPdf& printed);

// The metafile of each of a print's pages, in page order: folder/page-N.emf, N from 1.
std::vector<std::string> PageFileNames(const std::string& folder, int pageCount);

}  // namespace oxu::print
