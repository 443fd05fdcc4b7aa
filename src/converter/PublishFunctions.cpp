/*
 * Wraps the converter in one-shot C functions. Each passes its steps as a lambda to Run, which
 * builds a status and a converter, executes the steps at once and turns exceptions into a return
 * code. The single-source functions share Start and Finish and differ in how the source is opened
 * and whether one page or all are converted; the multi-source function has its own sequence,
 * appending files instead of opening one. A step that throws skips the rest, so the closing steps
 * run only after a successful conversion.
 */
#include "converter/PublishFunctions.h"

#include "converter/CPagewrightImpl.h"

namespace {

using Pagewright::CPagewrightImpl;

// Runs the steps on a converter of its own; 0, or the code that stopped them.
template <typename Steps>
int Run(void* user, Pagewright::ReportPageCallback page, Pagewright::ReportProgressCallback progress,
        Pagewright::ReportMessageCallback message, Pagewright::ReportStatusCallback status, Steps steps) {
  // Declared outside the try block so that it outlives the converter, which holds a pointer to it:
  // on a throw the converter is destroyed before the handler runs, with its status still valid.
  Pagewright::CPagewrightStatusImpl report(user, page, progress, message, status);
  try {
    CPagewrightImpl converter(&report);
    steps(converter);
    return 0;
  } catch (Pagewright::ExceptionCode code) {
    // The enumerator's own number is the result, so NoDocument reaches the caller as 14.
    return code;
  } catch (...) {
    // Nothing unwinds into the caller: any other failure is a failed conversion.
    return Pagewright::InvalidState;
  }
}

// Steps 1 to 3 of the single-source functions.
void Start(CPagewrightImpl& converter, const char16_t* outputFolder, const char16_t* outputFile,
           const char16_t* sourcePath, const char16_t* fileFormat, const char16_t* title, bool compressDLFiles) {
  // Comes first because it starts the document the later settings apply to.
  converter.StartDocument(outputFolder, outputFile);
  converter.SetSourceDocument(sourcePath);
  // Null and empty both mean that the caller names no format, and the converter is then not told
  // one.
  if (fileFormat && *fileFormat) converter.SetFileFormat(fileFormat);
  converter.SetXdlTitle(title);
  // Checked before the first setting made on the document; Run catches the throw and returns the
  // code.
  if (!converter.HasDocument()) throw Pagewright::NoDocument;
  converter.CompressDLFiles(compressDLFiles);
}

void Finish(CPagewrightImpl& converter, int* pageCount) {
  // Taken while the source is still open and stored before the closing steps, so a failure in
  // those returns an error code with the count already written. A null pointer skips the count.
  if (pageCount) *pageCount = converter.GetTotalPageCount();
  converter.CloseSourceFile();
  converter.FinishDocument();
}

}  // namespace

int PAGEWRIGHT_PublishWholeDocument(void* user, Pagewright::ReportPageCallback page,
                                    Pagewright::ReportProgressCallback progress,
                                    Pagewright::ReportMessageCallback message,
                                    Pagewright::ReportStatusCallback status, const char16_t* outputFolder,
                                    const char16_t* sourcePath, const char16_t* title, const char16_t* outputFile,
                                    const char16_t* fileFormat, int, bool createTextDump, bool compressDLFiles,
                                    int* pageCount) {
  // Capturing by reference is sound because Run calls the steps before it returns, while the
  // arguments are still alive.
  return Run(user, page, progress, message, status, [&](CPagewrightImpl& converter) {
    Start(converter, outputFolder, outputFile, sourcePath, fileFormat, title, compressDLFiles);
    converter.OpenSourceFile(sourcePath);
    converter.CreateTextDump(createTextDump);
    converter.ConvertAllPages();
    Finish(converter, pageCount);
  });
}

int PAGEWRIGHT_PublishWholeDocumentInMemory(void* user, Pagewright::ReportPageCallback page,
                                            Pagewright::ReportProgressCallback progress,
                                            Pagewright::ReportMessageCallback message,
                                            Pagewright::ReportStatusCallback status, const char16_t* outputFolder,
                                            const char16_t* sourceName, FILE* source, const char16_t* title,
                                            const char16_t* outputFile, const char16_t* fileFormat, int,
                                            bool createTextDump, bool compressDLFiles, int* pageCount) {
  return Run(user, page, progress, message, status, [&](CPagewrightImpl& converter) {
    // The caller's stream is handed on as the engine's file type, with no copy made and no close
    // here.
    auto* memory = reinterpret_cast<OXU_FILE*>(source);
    // The name only labels the source here; the content comes from the stream passed below.
    Start(converter, outputFolder, outputFile, sourceName, fileFormat, title, compressDLFiles);
    converter.SetSourceDocumentInMemory(memory);
    converter.OpenSourceFileInMemory(memory);
    converter.CreateTextDump(createTextDump);
    converter.ConvertAllPages();
    Finish(converter, pageCount);
  });
}

int PAGEWRIGHT_PublishDocumentByPage(void* user, Pagewright::ReportPageCallback page,
                                     Pagewright::ReportProgressCallback progress,
                                     Pagewright::ReportMessageCallback message,
                                     Pagewright::ReportStatusCallback status, const char16_t* outputFolder,
                                     const char16_t* sourcePath, const char16_t* title, const char16_t* outputFile,
                                     const char16_t* fileFormat, int, bool createTextDump, bool compressDLFiles,
                                     int* pageCount, int pageIndex) {
  return Run(user, page, progress, message, status, [&](CPagewrightImpl& converter) {
    Start(converter, outputFolder, outputFile, sourcePath, fileFormat, title, compressDLFiles);
    converter.OpenSourceFile(sourcePath);
    // Set before the conversion, as in the other functions, so that it is in force when the page
    // is written.
    converter.CreateTextDump(createTextDump);
    converter.ConvertSinglePage(pageIndex);
    Finish(converter, pageCount);
  });
}

int PAGEWRIGHT_PublishMultiSourceDocument(void* user, Pagewright::ReportPageCallback page,
                                          Pagewright::ReportProgressCallback progress,
                                          Pagewright::ReportMessageCallback message,
                                          Pagewright::ReportStatusCallback status, const char16_t* outputFolder,
                                          int sourceCount, const char16_t* const* sourcePaths, int firstPage,
                                          const char16_t*, const char16_t* outputFile, int, bool createTextDump,
                                          bool compressDLFiles, int minimumPageCount) {
  return Run(user, page, progress, message, status, [&](CPagewrightImpl& converter) {
    converter.StartDocument(outputFolder, outputFile);
    if (!converter.HasDocument()) throw Pagewright::NoDocument;
    converter.CompressDLFiles(compressDLFiles);
    converter.CreateTextDump(createTextDump);
    const int first = firstPage < 0 ? 0 : firstPage;
    int offset = first;
    // The offset is where the next file's pages go: from first page 2, files of 3 and 4 pages are
    // inserted at 2 and 5. A null array appends nothing.
    for (int i = 0; i < sourceCount && sourcePaths; ++i) offset += converter.AppendFile(sourcePaths[i], offset);
    // Follows the appending, so the minimum is applied to a table that already holds the sources'
    // pages.
    converter.SetMultiSourcePageCount(minimumPageCount);
    if (sourceCount > 1) {
      converter.ConvertAllPages();
    } else {
      // Also taken for a count of zero or less. The clamped value is used, so a firstPage of -3
      // converts page 0.
      converter.ConvertSinglePage(first);
    }
    // Finish is not used because this function has no page count to hand back; the closing order
    // is the same.
    converter.CloseSourceFile();
    converter.FinishDocument();
  });
}
