// The system's stand-in for the print-to-file component: a source document becomes one
// enhanced metafile per page, with a page list and a document list that describe them, in a
// private folder of its own in the temporary folder.
//
// Office documents go to PDF through the office program (headless, with a private profile that
// is removed afterwards and runs no macros). PDF pages go to metafiles through the office
// program's drawing import, which keeps text as text; when the office program is missing they
// go through Inkscape, whose metafiles carry text as outlines.
#pragma once

#include <string>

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

// Prints the source; on success `documentList` is the path of the document list written.
int PrintToMetafiles(const std::string& source, const PrintSettings& settings, std::string& documentList);

}  // namespace oxu::print
