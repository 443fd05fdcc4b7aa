// A display-list document: an ordered set of page slots. A slot knows its page's file, name,
// extents and unit scale before the page is loaded (from the package index), loads the page on
// demand and can drop it again. The document also holds what belongs to all pages: the text
// index and search, the bookmarks and the rights of a secured source.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "displaylist/document/BurntWords.h"
#include "displaylist/document/IDLDocumentView.h"
#include "displaylist/document/ZODAbstractObject.h"
#include "displaylist/document/ZODBookMarkTree.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODTextSearchDocument.h"
#include "displaylist/elements/ZODFontManager.h"
#include "foundation/DLString.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLRect.h"

namespace OXU {

class CDLUICallback;
class CPointList;
class ZODIsoBanners;
class ZODLayerVisibilityTable;
class ZODRenderer;
class Selection;
class SelectionRange;
struct ZODTextHighlight;
struct PackageIndex;

// Told of every page the document loads from its file, once the page is resident.
class IPageLoadObserver {
 public:
  virtual void OnPageLoaded(int page) = 0;

 protected:
  ~IPageLoadObserver() = default;
};

// The rights word of a document without a security record: every right but the ones that
// describe a secured file (expiry, open password, network password, online check).
constexpr uint32_t kDefaultRightsWord = 13247;

class ZODDocument : public ZODAbstractObject, public ITextIndexSource {
 public:
  // Documents answer their kind to the views that draw them.
  static constexpr int kKind = 2;

  ZODDocument();
  virtual ~ZODDocument();
  ZODDocument(const ZODDocument&) = delete;
  ZODDocument& operator=(const ZODDocument&) = delete;

  int GetKind() const { return kKind; }
  void SetUICallback(CDLUICallback* callback) { callback_ = callback; }
  CDLUICallback* GetUICallback() const { return callback_; }

  // The views showing the document (not owned; each removes itself before it goes).
  void AddView(IDLDocumentView* view);
  void RemoveView(IDLDocumentView* view);
  // Every view redraws, invalidated first when asked.
  void RefreshViews(bool invalidate);
  // One observer of page loads (null for none; not owned).
  void SetPageLoadObserver(IPageLoadObserver* observer) { pageLoadObserver_ = observer; }
  // Kept while the document is being exported, and while an exporter scans its pages.
  void SetExporting(bool exporting) { exporting_ = exporting; }
  bool IsExporting() const { return exporting_; }
  void SetScanFlag(bool scanning) { scanning_ = scanning; }
  bool GetScanFlag() const { return scanning_; }

  // Pages.
  int GetPageCount() const { return static_cast<int>(slots_.size()); }
  // Grows the page table to the index and makes an empty page there when there is none;
  // the name labels the page, the source names the file it came from. 0, or -1 for a
  // negative index.
  int CreatePage(const DLString& name, const DLString& source, int index);
  // Makes the page's content resident, loading its file when needed. When the file is
  // missing the host is asked for it (a page file, or an index that provides the page).
  bool LoadPage(int page);
  void EnsurePageLoaded(int page) { LoadPage(page); }
  bool IsPageLoaded(int page) const;
  uint8_t IsPageResident(int page) const { return IsPageLoaded(page) ? 1 : 0; }
  // Drops a loaded page that can be read again from its file. False when it cannot.
  bool UnloadPage(int page);
  // A loader's page as it was read can be read again from its loader, so the document keeps
  // only the ones used last: when more than this many are loaded, the least recently used go.
  static constexpr int kLoaderPagesKept = 16;
  // A page whose content was changed in memory stays loaded until the document closes.
  void KeepPageLoaded(int page);
  bool IsPageKeptLoaded(int page) const;
  // The page, loaded on demand; null out of range or when it cannot be loaded.
  ZODPage* GetPage(int page);
  // The file a page is read from; empty for a page built in memory.
  const DLString& GetPageFile(int page) const;
  void SetPageFile(int page, const DLString& file);
  // The raster files a page of a package draws, as its index lists them.
  const std::vector<DLString>& GetPageRasterFiles(int page) const;

  // Geometry, known without loading for pages of a package. Null / false out of range or
  // when the page cannot be loaded.
  const DLRect* GetPageExtents(int page);
  bool GetPageExtentsCopy(DLRect& out, int page);
  // The extents of a loaded page; false otherwise.
  bool GetPageExtents(DLRect& out, int page) const;
  // The slot's own extents rectangle (the page is loaded only when they are unknown); null out
  // of range or when the page cannot be loaded.
  const DLRect* GetPageExtentsRef(int page) { return GetPageExtents(page); }
  // What the page draws (loaded on demand); false out of range or when it draws nothing.
  bool GetPageContentExtents(int page, DLRect& out);
  // What a loaded page shows inside its extents with the layers of the table (all without
  // one), clipped by its clip records; false for a page not loaded or showing nothing.
  bool GetPageVisibleExtents(int page, const ZODLayerVisibilityTable* layers, DLRect& out) const;
  // The page's unit scale, width, height and centre; false out of range.
  bool GetPageInfo(int page, float& scale, float& width, float& height, float& centreX, float& centreY);
  // The page's drawing units per inch; 1.0 out of range.
  float GetPageUnitScale(int page);

  // Viewing (ZODDocumentViewing.cpp). A flag of the page's header (ZODHeader::Flag); false for a
  // page not loaded or without a header.
  bool GetPageHeaderFlag(int page, int flag) const;
  // Whether the page behaves as flowing text (its header asks to open in zoom-width mode);
  // always while doc-view behaviour is forced. The first loaded page asked answers for the
  // whole document. Drawings are the other pages: search phrases match them character for
  // character.
  bool HasDocumentBehavior(int page);
  bool IsDrawingPage(int page) { return !forceDocView_ && !HasDocumentBehavior(page); }
  // Burns a blockout into the page: removes what lies under the outline quadrilaterals (the
  // first outlineCount points, four a quadrilateral) and outside the peek-through ones (the
  // peekCount points after them), fills the area left with the colour, and reports whether
  // raster and vector content went. The page's text index entry and bookmark names are made
  // again from the burnt page, so that nothing of the covered text stays with the document.
  // False out of range, for fewer than four outline points, or when the page cannot be loaded.
  bool BurnInBlockout(int page, const DLPoint* points, int outlineCount, int peekCount, bool& rasterRemoved,
                      bool& vectorRemoved, const DLColor& colour);
  // Takes the page-text characters first..last out of the page (each run of them leaves one
  // separator, and the text after it moves up) and out of the texts beside the pages; false
  // when the page cannot be loaded.
  bool RemoveTextRange(int page, int first, int last);
  // Burns of one page that belong together (the blockouts of a layer, each found with the page's
  // text as it was before any of them): while held, the characters they take keep their places,
  // so that the ranges found before stay valid. Letting go leaves one separator for each run of
  // them and makes the page's text again. Holding another page lets the one held go.
  void HoldErasedText(int page);
  void LetGoErasedText();
  // Characters first..last of the page's text are about to be burned: the texts beside the
  // pages lose their words from now on, also those of pages written before that burn.
  void NoteTextToBurn(int page, int first, int last);
  // Every piece of text a burn took out of the document's pages so far, each once: what any
  // text that leaves with the document (a note, a link, an outline) must not hold. The texts the
  // document keeps beside its pages lose them: page names as they are asked for, bookmarks
  // (names, metadata, links and authors; one left without a name takes its page's label) when
  // the tree is asked for, and the page links of a page when it is next asked for or read.
  const BurntWordSet& GetBurntWords() const { return burntWords_; }
  // A burn made for one output only is taken back afterwards. The checkpoint records what
  // burning changes beside the pages' content (page files and names, bookmark texts, the burnt
  // words); going back to it reads every loaded page its file or source gives again, unburnt,
  // and forgets every page's text. A page that lives only in memory keeps its
  // burn. Without a checkpoint going back does nothing.
  virtual void MarkBurnCheckpoint();
  virtual void ReturnToBurnCheckpoint();
  bool HasBurnCheckpoint() const { return burnCheckpoint_ != nullptr; }
  // Draws the page's display list through the renderer; nothing out of range or when the page
  // cannot be loaded.
  void RenderPage(ZODRenderer& renderer, int page);
  // Mirrors the page's first raster image about its centre (left to right when horizontal, else
  // top to bottom) and has every view redraw it; nothing out of range or without a raster.
  void FlipRaster(bool horizontal, int page);
  // Searches the page's geometry in the rectangle for the point nearest to `point` closer than
  // the length of `offset`; on success `offset` leads from the point to it and `kind` says what
  // was found.
  bool SnapSearch(int page, const DLPoint& point, DLVector& offset, const DLRect& search, int& kind);
  // The page's layers with their names and default visibility; empty for a page without layers
  // or one that cannot be loaded.
  void GetPageLayerTable(int page, ZODLayerVisibilityTable& out);
  // Replaces the table by the page's own when their layers differ; true when it did.
  bool SyncLayerVisibility(ZODLayerVisibilityTable& table, int page);
  // The index-th layer of the page in index order, or with a negative index the layer `id`:
  // its id, name and default visibility. False when there is none.
  bool GetPageLayer(int page, int index, int& id, DLString& name, bool& onByDefault);
  // Marks search hit `index` of the page (the current hit): its quadrilateral filled in the
  // hit's colour and framed.
  void DrawSelectionMark(ZODRenderer& renderer, int page, int index);

  // Blocks (ZODDocumentBlocks.cpp): the attribute blocks a page has drawn, by index from 0;
  // each false (0) out of range or for a page that cannot be loaded.
  int GetBlockCount(int page);
  // The block's attribute text; false when it has none.
  bool GetBlockAttributes(int page, int block, DLString& text);
  // The block is drawn in the colour until it is cleared; both refresh the views.
  bool SetBlockColor(int page, int block, const DLColor& colour);
  bool ClearBlockColor(int page, int block);
  bool GetBlockExtents(int page, int block, DLRect& extents);

  // Reports. The loader's line "Loader Version Info: NAME VERSION" of a page; empty out of
  // range or without a loader comment.
  DLString GetPageInfoText(int page);
  // "Memory Footprint for this page: " and the loaded page's memory use; empty out of range
  // or for a page not loaded.
  DLString GetPageStatistics(int page) const;
  // The loader that made the first page (loaded when needed): its name and four version
  // numbers; false without one.
  bool GetLoaderInfo(DLString& name, int version[4]);
  // The driver of the first page and its sub-driver: the loader, none. Nothing for an empty
  // document.
  void GetDriverInfo(DLString& driver, int driverVersion[4], DLString& subDriver, int subDriverVersion[4]);
  // A condition under which markup documents give no driver name; never met by display-list
  // documents.
  bool GetDocumentFlag() const { return false; }
  // Likewise: the first source a loader read reported content of type 1. Documents without
  // loader sources never meet it.
  virtual bool FirstSourceIsKindOne() const { return false; }
  // What a print driver's loader records per page for markups made over its pages: entries
  // by driver format version, mappings by driver name, the page's format version. The loaders
  // here record none: no entry (out emptied), no mapping, version 1.
  void GetPageDriverEntry(DLString& out, int /*driverFormatVersion*/, int /*page*/) const { out.Empty(); }
  const DLMatrix* GetPageDriverMapping(int /*page*/, const DLString& /*driver*/) const { return nullptr; }
  int GetPageDriverFormatVersion(int /*page*/) const { return 1; }

  // The page's name, else "number/count"; nothing out of range.
  void GetPageLabel(DLString& out, int page) const;
  // The page's name without the burnt words; empty out of range or without a name.
  DLString GetPageName(int page) const;
  // The first page of the source file of that name (without regard to case); -1 when none.
  int FindSourceFirstPage(const DLString& source) const;
  // The name of the source file that holds the page; out untouched out of range.
  void GetPageSourceName(DLString& out, int page) const;
  const DLString& GetFileName() const { return fileName_; }
  void SetFileName(const DLString& name) { fileName_ = name; }
  const DLString& GetSourceFileName() const { return fileName_; }
  // The control hands the completed index of a package whose pages arrive one by one: slots
  // not loaded yet take the files it names.
  bool SetArrivedFile(const DLString& indexPath);

  // Text.
  ZODTextSearchDocument* GetTextSearchDocument() { return &textSearch_; }
  ZODTextIndex* GetTextIndex() { return &TextIndex(); }
  bool EnsurePageText(int page) { return TextIndex().EnsurePageText(page); }
  // Empties out, then copies the page's text.
  void GetPageText(DLString& out, int page);
  // Appends the characters first..last (inclusive, either order) of the page's text.
  void GetTextOfRange(int page, DLString& text, int first, int last);
  // True when no loaded page carries text.
  bool HasNoTextOnLoadedPages();
  // The page's lines of text in reading order (the page loaded first); null out of range.
  const std::vector<ZODPageTextSpan>* GetPageTextLines(int page);
  // The text offset at a page point; -1 when no text lies there or out of range.
  int GetTextPositionAt(float x, float y, int page);
  // Four corners per text element that characters first..last (either order) touch on a page
  // already made; the number of quadrilaterals, 0 out of range.
  int ForwardPageCall(CPointList& corners, int page, int first, int last);
  // The page's text is read again from the page (after its text changed).
  void RebuildPageText(int page);
  // Whether the page's text is ready and the page is a picture (rasters, no text).
  bool IsImagePage(int page);
  // The page's text as UTF-16 with a byte-order mark; false when it cannot be written.
  bool WritePageText(int page, const DLString& path);
  // Draws the character ranges of the records that lie on the page, in their colours.
  void DrawTextHighlights(ZODRenderer& renderer, int page, const std::vector<ZODTextHighlight>& highlights,
                          bool exclusiveOr);

  // The text of a selection, in reading order over its pages; false for an empty one.
  bool GetSelectionText(const SelectionRange& range, DLString& out);
  // One highlight for each page the selection covers, in its colour or else the default.
  void GetSelectionHighlights(const Selection& selection, const DLColor& defaultColour,
                              std::vector<ZODTextHighlight>& out);

  // The results of the last text search, which the views mark and step through.
  std::vector<HitRecord>& GetSearchResults() { return searchResults_; }
  // The hit after (before) hit `index` of `page`, running over pages; false at the end.
  bool FindNextHit(int page, int index, int& nextPage, int& nextIndex) const;
  bool FindPreviousHit(int page, int index, int& previousPage, int& previousIndex) const;
  int GetHitCount(int page) const;
  // The four corners (x, y pairs) around the hit; false when there is none.
  bool GetHitQuad(int page, int index, float corners[8]);
  // The last find-all search, so that pages shown later can mark the same hits: its
  // expressions, contexts, colours and switches (the page and start place do not matter).
  // Stored only when it has an expression.
  void StoreFindAllQuery(const TextSearchQuery& query, DLColor colour);
  // False when none is stored.
  bool GetFindAllQuery(TextSearchQuery& query, DLColor& colour) const;

  // Rights: the security record's rights word, or the default word without one.
  bool IsRightGranted(uint32_t right) const;
  void SetRightsWord(uint32_t rights) { rights_ = rights; }
  bool IsSecure() const { return rights_.has_value(); }
  // Not secure, or its dates and passwords checked out when it was opened.
  bool IsSecurityCleared() const { return !IsSecure() || securityCleared_; }
  // The secure container's expiry (seconds since 1970); 0 for none.
  int64_t GetExpiryTime() const { return expiryTime_; }
  // The banners the document carries (a secure container's); never null.
  ZODIsoBanners& GetIsoBanners() { return *isoBanners_; }
  // The banners a view merged from the document's, its settings' and the defaults.
  ZODIsoBanners& GetMergedBanners() { return *mergedBanners_; }

  // The bookmarks, without the burnt words.
  ZODBookMarkTree& GetBookMarkTree();

  // The display-list fonts of all pages: read with each page's fonts block (and an older
  // package's font files), written with each page file; fonts no page holds any more are
  // released after pages are dropped or written. Pages built for the document are built with it.
  ZODFontManager* GetFontManager() { return fonts_.get(); }

  void SetBatchMode(bool batch) { batchMode_ = batch; }
  bool GetBatchMode() const { return batchMode_; }
  void SetForceDocViewBehavior(bool force) { forceDocView_ = force; }
  bool GetForceDocViewBehavior() const { return forceDocView_; }

  // ITextIndexSource: the text of a page, loaded for the purpose.
  bool ProvidePageText(int page, DLString& text) override;

 protected:
  struct PackagePageFiles {
    std::vector<DLString> rasterFiles;
    DLString fontFile;  // older packages: the page's own font file, read before its page
  };
  struct PageSlot {
    std::unique_ptr<ZODPage> page;  // null until loaded or created
    DLString file;                  // empty: the page lives in memory only
    DLString name;
    int sourceName = -1;  // in sourceNames_; -1: none
    DLRect extents;
    bool hasExtents = false;
    float unitScale = 1.0f;
    // A package page's own files; null for the pages that have none, which are most.
    std::unique_ptr<PackagePageFiles> packageFiles;
    // A page a loader makes: its source (an index into the document's sources) and the
    // loader's page; -1 for pages of files.
    int sourceFile = -1;
    int sourcePage = -1;
    // Pages inserted since the file was written: (from, by) steps its page links take when
    // it is read, in order.
    std::vector<std::pair<int, int>> linkShifts;
    // How many of the burnt words the loaded page's links were rid of.
    size_t linksBurntTo = 0;
    // When the page was last asked for, by the document's count of page uses.
    uint64_t lastUse = 0;
    bool keptLoaded = false;  // changed in memory: never dropped to be read again
  };

  // New burnt words were noted: the texts a document of a kind of its own keeps beside its
  // pages lose them. Nothing here.
  virtual void BurnIndexTexts() {}

  // Reads a page of a loader's source into the page (the slot names which); false when it
  // cannot be read. Documents without loader sources have none.
  virtual bool ReadSourcePage(int /*page*/, ZODPage& /*content*/) { return false; }

  // `by` pages go in at `from`: bookmarks and page links to `from` or later follow their pages,
  // in loaded pages now and in pages read from files when they are read.
  void ShiftPageNumbers(int from, int by);
  // Puts `count` empty slots in at `at` (at most the page count): the pages from there on, their
  // texts, bookmarks and page links move up.
  void InsertPageSlots(int at, int count);
  // An empty page of the document at an index.
  std::unique_ptr<ZODPage> NewPage(int index);
  // Forgets every page and everything read with them.
  void ResetPages();
  // Back to the rights, dates and banners of a document without a security record.
  void ClearSecurity();
  // A secure container that opened: its rights, expiry and banners.
  void SetSecurity(uint32_t rights, int64_t expiry);
  // Makes one slot for each page of an index whose files lie beside it (`indexPath`).
  void BindPackagePages(const PackageIndex& index, const DLString& indexPath);
  // Puts the package's pages in at `at` (past the end, empty pages pad the table first); each is
  // read from its page file when asked for, with its page links and bookmarks following it.
  // Answers the pages added: 0 for an index that is not a whole package.
  int InsertPackagePages(const PackageIndex& index, const DLString& indexPath, int at);
  // Points a slot at a page of an index (its file, rasters, name and geometry).
  void BindSlot(PageSlot& slot, const PackageIndex& index, size_t entry, const DLString& indexPath);
  // The entry of the source's name in sourceNames_, made on first use; -1 for no name.
  int SourceNameEntry(const DLString& source);
  bool IsValidPage(int page) const { return page >= 0 && page < GetPageCount(); }
  PageSlot* GetSlot(int page) { return IsValidPage(page) ? &slots_[page] : nullptr; }
  ZODTextIndex& TextIndex() { return textSearch_.GetTextIndex(); }

  // Before the pages: pages built with the fonts listen to them until they go.
  std::unique_ptr<ZODFontManager> fonts_;
  std::vector<PageSlot> slots_;
  // The files the pages come from, each once: a document of many pages has few sources.
  std::vector<DLString> sourceNames_;

 private:
  bool LocateMissingFile(int page);
  // A page just read takes its slot; the slot's geometry follows it.
  void AdoptLoadedPage(int page, std::unique_ptr<ZODPage> content);
  // Drops the least recently used of the loader's pages as read beyond kLoaderPagesKept.
  void DropLeastUsedLoaderPages();
  // The targets and labels of the loaded page's links lose the burnt words noted since they
  // last did.
  void BurnPageLinks(PageSlot& slot);
  // Notes the pieces among the burnt words.
  void NoteBurntWords(const std::vector<DLString>& pieces);
  // Closes the page's erased runs and makes its text again, unless it is held.
  void CloseErasedText(int page);

  DLString fileName_;
  CDLUICallback* callback_ = nullptr;
  IPageLoadObserver* pageLoadObserver_ = nullptr;
  BurntWordSet burntWords_;
  int erasedTextHeldOn_ = -1;  // the page whose erased characters keep their places, or -1
  // How many of the burnt words the bookmarks were rid of.
  size_t bookmarksBurntTo_ = 0;
  // What a burn changes beside the pages' content, as it was at the checkpoint.
  struct BurnCheckpoint {
    struct Slot {
      DLString file;
      int sourcePage;
      std::vector<std::pair<int, int>> linkShifts;
      bool loaded;
    };
    std::vector<Slot> slots;
    // The name, metadata, link and author of every bookmark, depth first.
    std::vector<DLString> bookmarkTexts;
    BurntWordSet burntWords;
  };
  std::unique_ptr<BurnCheckpoint> burnCheckpoint_;
  ZODTextSearchDocument textSearch_;
  ZODBookMarkTree bookmarks_;
  std::optional<uint32_t> rights_;
  bool securityCleared_ = false;
  int64_t expiryTime_ = 0;
  std::unique_ptr<ZODIsoBanners> isoBanners_;
  std::unique_ptr<ZODIsoBanners> mergedBanners_;
  std::vector<IDLDocumentView*> views_;
  std::vector<HitRecord> searchResults_;
  bool exporting_ = false;
  bool scanning_ = false;
  std::optional<std::pair<TextSearchQuery, DLColor>> findAllQuery_;
  bool batchMode_ = false;
  bool forceDocView_ = false;
  int documentBehavior_ = -1;  // the cached answer of HasDocumentBehavior; -1 until a page told
  uint64_t pageUses_ = 0;
};

}  // namespace OXU
