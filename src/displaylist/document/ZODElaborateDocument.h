// The document that opens sources: packages by their index ("Index.xdl"), single page files
// (".dl", ".zdl") and secure containers, from a path or from memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "displaylist/document/CDocumentSummary.h"
#include "displaylist/document/IDocLoadingInterface.h"
#include "displaylist/document/SCFRedactionChoice.h"
#include "displaylist/document/ZODLoaderVersionInfo.h"
#include "displaylist/document/ZODOpenHelper.h"
#include "displaylist/document/ZODRedlineableDocument.h"

namespace OXU {

class COXUSCFManager;
class CSCFClock;
class CSCFDataSecurity;
class CSCFLastSeenStore;
class CSCFReadingCallback;
class IDocumentGenerator;

// What publishing writes besides the pages, the index and the text index.
struct ZODPublishOptions {
  bool compressedPageFiles = true;  // ".zdl" page files (gzip) instead of ".dl"
  bool pageSizes = false;           // "PageSizes.txt": a line per page of number, width, height
  bool metricPageSizes = false;     // its sizes in millimetres instead of inches
  int thumbnails = 0;               // 0 none, 1 the first page, 2 every page ("ThumbNail_<n>.jpg")
  int thumbnailSize = 100;          // pixels of a thumbnail's longer side
  bool textDump = false;            // "page<n>.txt" beside each page file
};

// One line of a table of contents: what it shows and the page it leads to (numbered as the
// document's pages were before the contents went in front of them).
struct ZODContentsEntry {
  DLString title;
  int page = 0;
};

// Draws a page of the document as a JPEG thumbnail of the size into the file; false when it
// cannot. Views live above the documents: the owner hands in the drawing.
using ZODThumbnailRenderer = std::function<bool(ZODDocument& document, int page, int size, const DLString& file)>;

// Whether the document opens a source of this kind itself, without a loader: a package index,
// a page file or a secure container ("xdl", "index.xdl", "dl", "zdl", "csf"; any case, with or
// without the leading point).
bool IsDocumentOwnKind(const DLString& kind);

class ZODElaborateDocument : public ZODRedlineableDocument, public IDocLoadingInterface {
 public:
  ZODElaborateDocument();
  ~ZODElaborateDocument() override;

  ZODOpenHelper& GetOpenHelper() { return openHelper_; }

  // Opens a package index, a page file, a secure container, or any other source through the
  // loader its type names; the format is the kind ("xdl", "index.xdl", "dl", "zdl", "csf", a
  // loader's type), empty to go by the extension (a loader's source then by its content). A
  // loader's pages are read when first asked for. False, with the reason on the warning list,
  // when it cannot be opened.
  bool OpenSourceFile(const DLString& path, const DLString& format);
  // The same for a source held in memory (the block stays the caller's; a loader's source is
  // copied). The files an index in memory names are looked for beside the document path.
  bool OpenMemory(const void* data, uint32_t length, const DLString& format);
  // Open a secure container (from a path, a memory block or a byte-range source) and the
  // package sealed in it: its unredacted view when the redaction choice unlocks it. Results as
  // ZODOpenHelper::Open.
  int OpenContainer(const DLString& path, const DLString& password, const DLString& networkPassword,
                    const SCFRedactionChoice& redaction = {});
  int OpenContainer(const void* data, uint32_t length, const DLString& password, const DLString& networkPassword,
                    const SCFRedactionChoice& redaction = {});
  int OpenContainer(CSCFReadingCallback* source, const DLString& password, const DLString& networkPassword,
                    const SCFRedactionChoice& redaction = {});
  // Whether the open container shows its unredacted view.
  bool IsUnredactedView() const;
  // The clock and last-seen store of the date checks of containers opened from now on, in
  // place of the system's (null: the system's).
  void SetContainerClock(std::shared_ptr<CSCFClock> clock, std::shared_ptr<CSCFLastSeenStore> lastSeen);

  // The source's format without a leading point, and the path it was opened from.
  const DLString& GetFileKind() const { return fileKind_; }
  const DLString& GetDocumentPath() const { return documentPath_; }
  void SetDocumentPath(const DLString& path) { documentPath_ = path; }

  // The generator that reads the loaders' sources, made on first use; null in a program that
  // carries none.
  IDocumentGenerator* GetGenerator();
  // Publishing: options, the folder page texts and thumbnails go to (empty: the index's).
  ZODPublishOptions& GetPublishOptions() { return publish_; }
  void SetOutputFolder(const DLString& folder) { outputFolder_ = folder; }
  const DLString& GetOutputFolder() const { return outputFolder_; }
  // A stamp each page gets when it is generated: an image file, a text and a position 0..3.
  void AddStamp(const DLString& imageFile, const DLString& text, int position);
  void SetThumbnailRenderer(ZODThumbnailRenderer renderer) { thumbnailRenderer_ = std::move(renderer); }

  // Writes the pages of the list (all when null or empty) as a package at the index path, with
  // the text index, and the options' page sizes, page texts and thumbnails beside it. 0 on
  // success, else the package writer's failure (or 6 when a thumbnail could not be drawn) with
  // `error` naming the file.
  int PublishAllPages(const DLString& indexPath, DLString& error, const std::vector<int>* pageList,
                      const ZODLayerVisibilityTable* layerTable, int layeringMode, float fixedWidth,
                      float fixedHeight, bool fixedSize, int packageOption);
  // Publishes one page for delivery page by page: its page file under its own number with the
  // raster files it draws, the index marking it ("SinglePageXDL") and, with thumbnails,
  // "ThumbNail_1.jpg". False when the page cannot be prepared or written.
  bool PublishSinglePage(const DLString& indexPath, int page);
  // Makes the page's entry ready to be generated (the entry exists, with its page); false
  // out of range or when its page cannot be read.
  bool PreparePage(int page);
  // Draws the page as a JPEG thumbnail of the thumbnail size; false without a renderer or when
  // it cannot be drawn.
  bool RenderThumbnail(int page, const DLString& file);
  // Creates the page slot of an index from the package index when it is missing; false for a
  // negative index or when the package does not list that page.
  bool CreatePageSlot(int page);

  // Puts pages named "TOC" in front of the document that list the entries under the heading
  // (the application's "Table of Contents" text, handed in by the caller that holds it): each
  // line shows its title and page number and leads to its page; an entry naming no page of the
  // document is listed alone. The pages, bookmarks and page links of the document move up
  // behind them, and a bookmark named by the heading leads to the first. The number of pages
  // put in; 0 without entries.
  int BuildTableOfContents(const std::vector<ZODContentsEntry>& entries, const DLString& heading);
  // Whether the first source a loader read reported content of type 1.
  bool FirstSourceIsKindOne() const override;

  // IDocLoadingInterface
  IGeneratorReport_Callback* GetReportCallback() override { return reportCallback_; }
  void SetReportCallback(IGeneratorReport_Callback* callback) { reportCallback_ = callback; }
  ZODFontManager* GetFontManager() override { return ZODDocument::GetFontManager(); }
  ZODTextIndex* GetTextIndex() override { return ZODDocument::GetTextIndex(); }
  ZODBookMarkTree* GetBookmarkTree() override { return &GetBookMarkTree(); }
  CDocumentSummary* GetDocumentSummary() override { return &summary_; }
  int GetPageCount() override { return ZODDocument::GetPageCount(); }
  int GetDocumentPageIndex(const DLString& file, int page) override;
  int AppendSourceDocument(const DLString& path, const DLString& type, int position, int count,
                           bool blankWhenOdd) override;
  bool AddLoaderInfo(const DLString& comment) override;
  // The loader version comments recorded, each once, and the versions they name.
  const std::vector<DLString>& GetLoaderInfo() const { return loaderInfo_; }
  const std::vector<ZODLoaderVersionInfo>& GetLoaderVersions() const { return loaderVersions_; }
  bool GetTextOption() override { return textOption_; }
  void SetTextOption(bool withText) { textOption_ = withText; }
  // The content type (1, 2 or 3) a loader reports of the source it reads; kept for that source.
  void SetContentType(int type) override;
  int GetContentType() const { return contentType_; }
  // Makes room while a loader reads `page`: every other loaded page that can be read again
  // is dropped, a loader's page first written to the document's scratch folder (deleted with
  // the document).
  void SavePageFiles(int page, int amount) override;

 protected:
  bool ReadSourcePage(int page, ZODPage& content) override;

 private:
  struct MemoryRangeSource;
  // A source read through a loader: its file and the loader's key for it.
  struct LoaderSource {
    DLString path;
    DLString key;
    std::vector<uint8_t> memory;  // a source opened from memory, kept for the pages read later
    int contentType = 0;          // what the loader reported of its content; 0 for nothing
  };
  // The source being opened, in readingSource_.
  static constexpr int kOpeningSource = -2;
  static constexpr int kContentTypeOne = 1;

  // The generator's map from a source's page numbers to the document's pages.
  std::function<int(int)> PageNumberMap(int source) const;
  // Where a page of a source stands in the document; a number past its pages keeps its
  // distance from the source's first page.
  int DocumentPageOfSource(int source, int sourcePage) const;

  // Opens a source through a loader and places its pages at `position` (negative: at the end;
  // beyond the end pads with empty pages). The number of pages placed, 0 when it cannot be read.
  int OpenLoaderSource(const DLString& path, const DLString& type, const void* memory, uint32_t length,
                       int position);
  // The document's one source through a loader, with its first page read.
  bool OpenOnlyLoaderSource(const DLString& path, const DLString& format, const void* memory, uint32_t length);
  void ReleaseLoaderSources();
  // Creates the scratch folder on first use; empty when it cannot be made.
  const DLString& GetScratchFolder();
  bool WritePageSizes(const DLString& path, const std::vector<int>& pages);
  bool WriteThumbnails(const DLString& folder, const std::vector<int>& pages, DLString& error);
  bool WriteTextDump(int page, int number, const DLString& folder);
  bool OpenPackage(const PackageIndex& index, const DLString& indexPath);
  bool OpenPageFile(const DLString& path);
  // After the container manager's open under `name`: the sealed package, or the failure.
  int OpenContainerPackage(int result, const DLString& name);
  void ReadContainerBanners(const DLString& name, const CSCFDataSecurity& security);
  void CloseSource();
  void NewContainer();

  ZODOpenHelper openHelper_;
  DLString fileKind_;
  DLString documentPath_;
  DLString memoryPageFile_;  // a page file opened from memory, held as a memory file
  std::unique_ptr<COXUSCFManager> container_;
  std::unique_ptr<MemoryRangeSource> containerMemory_;
  std::shared_ptr<CSCFClock> containerClock_;
  std::shared_ptr<CSCFLastSeenStore> containerLastSeen_;
  CDocumentSummary summary_;
  IGeneratorReport_Callback* reportCallback_ = nullptr;
  std::vector<DLString> loaderInfo_;
  std::vector<ZODLoaderVersionInfo> loaderVersions_;
  bool textOption_ = true;
  int contentType_ = 0;
  std::unique_ptr<IDocumentGenerator> generator_;
  std::vector<LoaderSource> sources_;
  int readingSource_ = -1;  // the source a loader is reading, kOpeningSource, or -1
  int openingContentType_ = 0;
  ZODPublishOptions publish_;
  DLString outputFolder_;
  DLString scratchFolder_;
  ZODThumbnailRenderer thumbnailRenderer_;
};

}  // namespace OXU
