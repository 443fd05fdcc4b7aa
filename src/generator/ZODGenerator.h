// The display-list generator: turns a source that is not a display-list package into pages.
// It opens the source through the loader registry, asks the loader for each page and decodes
// the records the loader sends back (DLInsert) into the page the document handed over; after
// each read it resolves references and links and finishes the page; on request it writes page
// files, page texts and the text index, reads the source's bookmarks. It tells its host
// everything through the document's report callback.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "displaylist/elements/ZODElementGroup.h"
#include "foundation/DLString.h"
#include "foundation/PathList.h"
#include "generator/DLInsertRecords.h"
#include "generator/DLLoaderManager.h"
#include "generator/IDLInsertInterface.h"
#include "geometry/DLRect.h"
#include "platform/kernel/guid.h"

namespace OXU {

class IDocLoadingInterface;
class IGeneratorReport_Callback;
class ZODBookMark;
class ZODPage;

// A hyperlink the document lists for a page (its publishing code fills the list).
struct ListedLink {
  int32_t kind = 1;
  int32_t pagePlusOne = 0;  // the document page, counted from 1
  float top = 0;            // in hundredths of an inch of the page
  float left = 0;
  float height = 0;
  float width = 0;
  int32_t targetPagePlusOne = 0;  // used by kind 2
  DLString text;
  DLString target;  // used by the other kinds
};

// A link described by the loader as a place on a page, or a text found there.
struct LinkArea {
  double x = 0;  // of the left edge, a fraction of the page width
  double y = 0;  // of the top edge from the bottom, a fraction of the page height
  int32_t page = 0;
  int32_t kind = 0;
  DLString text;
  DLString target;
  DLString third;
  double width = 0;  // fractions of the page
  double height = 0;
};

class ZODGenerator : public IDLInsertInterface {
 public:
  // References nest no deeper than this.
  static constexpr int kMaxReferenceDepth = 16;

  explicit ZODGenerator(DLLoaderManager& registry = GetLoaderManager());
  // Deletes the temporary files and folders loaders handed over.
  virtual ~ZODGenerator();
  ZODGenerator(const ZODGenerator&) = delete;
  ZODGenerator& operator=(const ZODGenerator&) = delete;

  // The loader's records (through DLGEN_DLInsert, which lets no exception out).
  int DLInsert(int code, void* record) override;
  // The current page drops its content.
  virtual void ClosePage();
  virtual bool SavePage(const DLString& name, const ZODWriteOptions& options);
  // Writes the page's text beside its page file; true when a file was written.
  virtual bool ProcessPage();
  virtual bool BuildTextIndex(int options);
  // The path of "zordrv.ini", worked out once.
  virtual DLString& GetLoaderIni();

  void SetDocument(IDocLoadingInterface* document) { document_ = document; }
  IDocLoadingInterface* GetDocument() const { return document_; }
  const DLString& GetOutputFolder() const { return outputFolder_; }
  void SetOutputFolder(const DLString& folder) { outputFolder_ = folder; }
  ZODPage* GetCurrentPage() const { return currentPage_; }
  void SetCurrentPage(ZODPage* page) { currentPage_ = page; }
  int GetDocumentPageIndex() const { return documentPageIndex_; }
  // The page the current page is in the document (page texts are named after it).
  void SetDocumentPageIndex(int page) { documentPageIndex_ = page; }
  void SetPostProcessAfterWrite(bool on) { postProcessAfterWrite_ = on; }
  void SetCompressedPageFiles(bool on) { compressedPageFiles_ = on; }
  // Stamps go on every page a loader generates, as raster-logo records.
  void SetStampLogos(bool on) { stampLogos_ = on; }
  void AddLogo(const DLString& name, const DLString& secondName, int32_t position);
  void SetPageNumberOffset(int32_t offset) { pageNumberOffset_ = offset; }
  // A source whose pages do not all follow each other in the document (a later source was
  // inserted among them): the map gives the document page of each source page, in place of
  // the offset. An empty map goes back to the offset.
  void SetPageNumberMap(std::function<int32_t(int32_t)> map) { pageNumberMap_ = std::move(map); }
  // The document page of a page number the loader gives.
  int32_t DocumentPageNumber(int32_t sourcePage) const {
    return pageNumberMap_ ? pageNumberMap_(sourcePage) : sourcePage + pageNumberOffset_;
  }
  void AddListedLink(const ListedLink& link) { listedLinks_.push_back(link); }
  const std::vector<LinkArea>& GetLinkAreas() const { return linkAreas_; }

  // The calling order of a document: OpenSourceFile once, then for each page ReadPage (and,
  // publishing, WritePage), then BuildTextIndex, LoadBookMarks when wanted, and at the end
  // ReleaseLoaderForDocument with the key OpenSourceFile answered.
  // Opens the source (memory when given, else the file) for an extension (recognised by content
  // when empty); the key is empty when it could not be opened.
  DLString& OpenSourceFile(DLString& key, const void* memory, const DLString& file, const DLString& extension,
                           int* pageCount, bool* hasPageNames);
  bool ReadPage(ZODPage* page, const DLString& key, int loaderPageIndex, int documentPageIndex);
  // Output folder, "Page", the number, ".zdl" or ".dl".
  DLString GetPageFileName(int page) const;
  bool WritePage(int page, const ZODWriteOptions& options);
  // Writes the current page entry, generated through its loader (stamps and all), into its
  // page file and the document's summary, and adds the page to the set. The further arguments
  // are the converter's (null, 2, two reals, 0) and change nothing here.
  bool GeneratePage(int page, std::vector<int>* pageSet, void* reserved, int mode, float first, float second,
                    int flags);
  bool GetPageName(int page, const DLString& key, char16_t* buffer);
  void ReportPageDone(int page, const DLString& name);
  void LoadBookMarks(const DLString& key);
  bool Export3DPDF(const DLString& key, intptr_t a, intptr_t b, intptr_t c);
  void ReleaseLoaderForDocument(const DLString& key);

  // References, inserted and appended files, link areas.
  bool InsertExternalReference(const DLExternalReferenceRecord& record);
  bool ResolveExternalReferences();
  bool MeasureFile(const DLString& path);
  bool GetFileExtents(const DLString& path, float extents[4]);
  bool InsertFileAsRaster(const DLString& path, bool byTransform);
  int AppendDocumentFile(const DLString& path);
  void AddLinkArea(int32_t page, int32_t kind, const DLString& text, const DLString& target, const DLString& third,
                   double x, double y, double width, double height);
  void AddSourceLinkArea(const DLString& file, int32_t page, int32_t kind, const DLString& text,
                         const DLString& target, const DLString& third, double x, double y, double width,
                         double height);
  void CreateLinkAreas(int documentPage);
  void InsertListedLinks(int documentPage);
  // The expression a link area's text is searched with: blanks left out, "\s?" between the
  // characters, the characters the expression language gives a meaning escaped.
  static DLString LinkTextExpression(const DLString& text);

  // What measuring a file found.
  const DLRect& GetMeasuredExtents() const { return measuredExtents_; }
  float GetMeasuredRotation() const { return measuredRotation_; }

 protected:
  IGeneratorReport_Callback* GetReportCallback() const;
  HMODULE GetHostModule() const;
  DLLoaderManager& GetRegistry() { return registry_; }

 private:
  int AnswerAlways(int code, void* record, bool& handled);
  int Measure(int code, const void* record);
  int Build(int code, void* record);
  int ReportMessage(const DLMessageRecord* message);
  int LookUpSetting(const DLSettingRequest* request);
  int LookUpLoaderPath(const DLLoaderPathRequest* request);
  int ReportLoaderProgress(const DLProgressRecord* progress);
  int SelectFont(const DLFontSelectionRecord* font);
  int AddGlyph(int code, const void* record);
  int RegisterRasterFile(DLEmbeddedRasterFileRecord* record);
  void InsertHyperLink(void* record);
  void InsertEndcaps(const int32_t* style);
  void InsertStamps(ZODPage& page);
  int AddBookmark(const DLBookmarkRecord* record);
  int AppendDocument(const DLAppendDocumentRecord* record, bool quietAllowed);
  void AddTemporaryPath(const DLString& path);
  void InsertComment(const DLString& text);
  // The type a file is opened with: its extension, replaced by the one its content says when
  // that can be recognised.
  DLString RecogniseType(const DLString& path, bool keepEmf);
  // Reads page 0 of a file into the current page under the registry's lock; the open status
  // comes back, and whether a loader instance had the file open. False when no page was read.
  bool ReadFirstPage(const DLString& path, const DLString& type, int& status, bool* opened = nullptr);
  // The file is already being read (or references nest too deep to read another).
  bool IsBeingRead(const DLString& path) const;
  ZODBookMark* FindBookmark(int32_t handle) const;
  uint32_t StartTiming() const;
  void ReportElapsed(uint32_t start, const char16_t* format, int page) const;

  DLLoaderManager& registry_;
  IDocLoadingInterface* document_ = nullptr;
  DLString loaderIni_;
  DLString outputFolder_;
  int documentPageIndex_ = 0;
  std::vector<ListedLink> listedLinks_;
  std::vector<LinkArea> linkAreas_;
  ZODPage* currentPage_ = nullptr;
  bool postProcessAfterWrite_ = false;
  bool compressedPageFiles_ = false;
  bool stampLogos_ = false;
  std::vector<DLString> logoNames_;
  std::vector<DLString> logoSecondNames_;
  std::vector<int32_t> logoPositions_;
  bool measuring_ = false;
  DLRect measuredExtents_;
  int32_t measuredRasterWidth_ = 1;
  int32_t measuredRasterHeight_ = 1;
  float measuredRotation_ = 0.0f;
  DLString measuredRasterFile_;
  bool suppressColorReplacement_ = false;
  // One for each page of a printed document, most in one folder.
  PathList temporaryPaths_;
  int32_t pageNumberOffset_ = 0;
  std::function<int32_t(int32_t)> pageNumberMap_;
  // The files being read, outermost first: a reference to one of them would never end.
  std::vector<DLString> filesBeingRead_;
  // The files appended at the loaders' requests (as the same-file key gives them).
  std::vector<DLString> appendedFiles_;
  // Bookmark handles the loader may name as parents; bookmarks no tree took stay here.
  std::vector<std::pair<int32_t, GUID>> bookmarkHandles_;
  std::vector<std::unique_ptr<ZODBookMark>> detachedBookmarks_;
  int32_t nextBookmarkHandle_ = 1;
};

}  // namespace OXU
