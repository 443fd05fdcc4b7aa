// One instance of the print-based loader: a source becomes documents of metafile pages, by
// reading a page list ("grp") or a document list ("grpxml") or by printing it through the
// print component, and each page goes to the host as a page header, the graphic state and a
// reference to its metafile.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "loader/CFennickDocument.h"
#include "loader/DLInsert.h"
#include "loader/ZODGeneratorCallback.h"
#include "platform/wintypes.h"

namespace OXU {

class CFennick2DLApp {
 public:
  CFennick2DLApp(HMODULE host, HMODULE loaderModule, void* userValue);
  virtual ~CFennick2DLApp();
  CFennick2DLApp(const CFennick2DLApp&) = delete;
  CFennick2DLApp& operator=(const CFennick2DLApp&) = delete;

  bool OpenFile(const char16_t* path, int32_t* pageCountKnown, int32_t* pageCount, const char16_t* format);
  bool ReadPage(int page, char16_t* pageName, int pageNameLength);
  bool GetPageName(int page, char16_t* buffer, int length);
  void CloseFile();
  // The bookmarks of the documents' bookmark lists go to the host, nested as the lists nest them.
  void LoadBookmarks();

  bool IgnoresErrorsOnAttachments() const { return ignoreErrorsOnAttachments_; }
  const std::map<DLString, DLString>& GetExtensionMapping() const { return extensionMapping_; }

 private:
  void ReadSettings();
  void ReportWarning(int code, const DLString& text);
  void SendVersionLine();
  // The source under the name the steps below go by: a copy when the format differs from the
  // extension, the decompressed drawing of an "svgz". False when the copy cannot be made.
  bool PrepareSource(DLString& path, DLString& ext, const char16_t* format);
  bool ReadDocumentList(const DLString& file, bool report);
  void ReportDocumentError(const CFennickDocument& document, bool first);
  bool ParseGroupFiles();
  bool CallVantrell(const DLString& source, DLString& outPath);
  bool ReadPrintComponentFolder(DLString& folder) const;
  void ProcessDocuments();
  void InsertPageFiles(const CFennickDocument& document);
  void SendLinks();
  void SendLinks(const CFennickDocument& document, int firstPage);
  // A printed page's metafile is made when it is first read: the print component draws it, or a
  // page that tells why it could not (reported as a warning naming the source).
  void MakePageFile(const CFennickDocument& document, const DLString& path);
  // The print component's sessions of the prints made by this instance end.
  void ReleasePrints();
  void ReadEmptyPage();
  bool FindPage(int page, CFennickDocument*& document, int& within) const;
  int TotalPages() const;
  // Record 15 for a file the print component or this loader made; any other file named for
  // deletion is reported and left alone.
  void DeleteWhenDone(const DLString& path);

  HMODULE loaderModule_;
  std::unique_ptr<ZODGeneratorCallback> callback_;
  DLInsert builder_;
  std::vector<std::unique_ptr<CFennickDocument>> documents_;
  bool unlinkTempFiles_ = false;
  DLString printerName_{u"VUR Udozor"};
  DLString printedPath_;
  DLString printFolder_;  // the print component's output folder; empty when nothing was printed
  bool ignoreErrorsOnAttachments_ = true;
  bool deferred_ = false;
  bool pageNamesSeen_ = false;
  bool servesPages_ = true;
  DLString tempCopy_;
  std::map<DLString, DLString> extensionMapping_;
  HMODULE printComponent_ = nullptr;
  // The print component's entries for pages made when needed and for a print's end; null for a
  // component without them.
  int (*printPage_)(const char16_t* pageFile, char16_t* reason, int reasonLength) = nullptr;
  int (*releasePrint_)(const char16_t* documentList) = nullptr;
  std::vector<DLString> printedLists_;
};

}  // namespace OXU
