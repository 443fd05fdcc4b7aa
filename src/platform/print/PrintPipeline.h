// The system's stand-in for the print-to-file component: a source document becomes one
// enhanced metafile per page, with a page list and a document list that describe them, in a
// private folder of its own in the temporary folder.
//
// Office documents go to PDF through the office program, once (headless, with a private profile
// that is removed afterwards and runs no macros). PDF pages go to metafiles through the page
// printer the component is given; a PDF source starts no program at all, and a source that is
// neither (platform/print/SourceContent.h) is refused before any.
#pragma once

#include <string>
#include <vector>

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

// What prints a PDF file's pages as metafiles: the platform has no PDF engine, so the component
// that has one hands it over.
class PdfPagePrinter {
 public:
  virtual ~PdfPagePrinter() = default;
  // Writes folder/page-N.emf for every page, N from 1, and names them in page order; false with
  // the reason, and none of them left, when the file or one of its pages cannot be drawn.
  virtual bool PrintPages(const std::string& pdf, const std::string& folder, std::vector<std::string>& pages,
                          std::string& why) = 0;
};

// Prints the source; on success `documentList` is the path of the document list written, on
// failure `why` may tell the reason (the PDF engine's message).
int PrintToMetafiles(const std::string& source, const PrintSettings& settings, PdfPagePrinter& printer,
                     std::string& documentList, std::string& why);

}  // namespace oxu::print
