// The converter class of the converter library: turns source documents into a display-list
// publication (an index with a page file per page, or one CSF package) with no user interface.
// Call order: StartDocument; settings; OpenSourceFile, OpenSourceFileInMemory or AppendFile;
// ConvertAllPages or ConvertSinglePage; CloseSourceFile; FinishDocument. A failing member
// throws a Pagewright::ExceptionCode and leaves the converter idle.
#pragma once

#include "converter/PagewrightTypes.h"

#include <cstdio>

namespace Pagewright {

class CPagewrightImpl;

class PAGEWRIGHT_EXPORT CPagewright {
 public:
  // The status may be null; it is not owned.
  explicit CPagewright(IPagewrightStatus* status);
  virtual ~CPagewright();
  // One implementation object has one owner: a converter is not copied.
  CPagewright(const CPagewright&) = delete;
  CPagewright& operator=(const CPagewright&) = delete;

  void StartDocument(const char16_t* outputFolder, const char16_t* outputFile);
  void SetSourceDocument(const char16_t* name);
  // The in-memory source is a virtual file of the file layer that holds the whole source.
  void SetSourceDocumentInMemory(FILE* source);
  void SetFileFormat(const char16_t* extension);
  void SetXdlTitle(const char16_t* title);
  void SetSourceApplication(const char16_t* text);
  void OpenSourceFile(const char16_t* path, int notRead);
  void OpenSourceFileInMemory(FILE* source, int notRead);
  int AppendFile(const char16_t* path, int insertAt);
  void SetMultiSourcePageCount(int pageCount);
  bool AutoRecognize(const char16_t* path, char16_t* extensionOut, int length);
  void CreateTextDump(bool on);
  void SetThumbNails(OXU::ThumbNailType type);
  void SetThumbNailSize(int size);
  void CreatePageSizes(bool on);
  void MetricPageSizes(bool on);
  void CompressDLFiles(bool on);
  void AddStamp(const char16_t* imageFile, const char16_t* text, StampPosition position);
  void AddDocLink(const DLDocLink& link);
  void AddHyperLink(double a, double b, int page, OXU::DLDocLinkType type, const char16_t* text1,
                    const char16_t* text2, const char16_t* text3, double c, double d);
  void InsertDocLinks(DocLinkList* links);
  void ConvertAllPages();
  void ConvertSinglePage(int page);
  int GetTotalPageCount();
  void CloseSourceFile();
  void FinishDocument();

 private:
  CPagewrightImpl* impl_;
};

}  // namespace Pagewright
