// One display-list page: its main display list, the tables its records share, and the state
// a loader builds it under. Records reach it through InsertRecord (a loader building the page)
// or through the page-file reader; the records themselves see only ZODPageContext.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "displaylist/elements/DLAttributeBlock.h"
#include "displaylist/elements/ZODFontManager.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/document/ZODPageTextOrder.h"
#include "displaylist/elements/ZODPropTable.h"
#include "displaylist/elements/ZODRasterManager.h"
#include "foundation/DLString.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

class CLoadingContextRenderer;
class CPointList;
class ZODHeader;
class ZODRenderer;
class ZODTextIndex;

// Loader commands the page answers itself; they create no element.
namespace PageCommand {
constexpr uint32_t kSetMatrix = 3;           // six doubles: m00, m01, m10, m11, m20, m21
constexpr uint32_t kTextRunAnalysis = 14;    // int32 switch
constexpr uint32_t kAttributeText = 0x1010;  // const char16_t* at offset 0
constexpr uint32_t kAttributeStringIndex = 0x101C;  // int32 at offset 0
}  // namespace PageCommand

class ZODPage : public ZODPageContext, public ZODFontUseListener {
 public:
  ZODPage();
  ~ZODPage() override;
  ZODPage(const ZODPage&) = delete;
  ZODPage& operator=(const ZODPage&) = delete;

  // ZODPageContext
  ZODElementGroup& GetCurrentGroup() override { return *currentGroup_; }
  ZODDisplayList& GetDisplayList() override { return displayList_; }
  ZODPropTable& GetPropTable() override { return propTable_; }
  void SetScale(float scale) override;
  void SetExtents(const DLRect& extents) override;
  CDLUICallback* GetUICallback() override { return callback_; }
  void NoteLoaderVersion(const DLString& comment) override;
  void ResetLoadingTextState() override {}
  void SetStringTableEntry(int32_t index, const DLString& text) override;
  const DLString* GetStringTableEntry(int32_t index) override;
  ZODDisplayList* FindBlockDefinition(int32_t handle) override;
  int32_t GetLayerCount() override { return static_cast<int32_t>(layers_.size()); }
  void SetLayerDefinition(int32_t index, ZODElement* layer) override { layers_[index] = layer; }
  ZODRenderer* GetLoadingRenderer() override { return loadingRenderer_; }
  void SetHasAttributes() override { hasAttributes_ = true; }
  void PushOpenAttribute(ZODDrawStartAttrib* start) override { openAttributes_.push_back(start); }
  ZODDrawStartAttrib* PopOpenAttribute() override;
  DLAttributeBlock& LookupAttributeBlock(const DLString& key, ZODDrawStartAttrib* start) override;
  DLAttributeBlock* FindAttributeBlock(const DLString& key) override;
  ZODRasterManager& GetRasterManager() override { return rasterManager_ ? *rasterManager_ : ownRasterManager_; }
  double GetRasterLoadScale() override { return rasterLoadScale_; }
  void SetHasRasterReferences() override { hasRasterReferences_ = true; }
  void SetHas1BitRasters() override { has1BitRasters_ = true; }
  void RecordRasterEstimate(const DLString& fileName, int64_t bytes) override;
  void NoteWrittenRasterFile(const DLString& fileName) override { rasterFilesWritten_.insert(fileName); }

  // The document's raster manager; a page without a document keeps one of its own.
  void SetRasterManager(ZODRasterManager* manager) { rasterManager_ = manager; }
  void SetRasterLoadScale(double scale) { rasterLoadScale_ = scale; }
  bool HasRasterReferences() const { return hasRasterReferences_; }
  bool Has1BitRasters() const { return has1BitRasters_; }
  int64_t GetRasterMemoryTotal() const { return rasterMemoryTotal_; }
  const std::set<DLString>& GetRasterFilesWritten() const { return rasterFilesWritten_; }

  // The innermost open start attribute (left open), or none.
  ZODDrawStartAttrib* GetOpenAttribute() const;
  // The page's attribute blocks in the order they were first drawn.
  const std::deque<DLAttributeBlock>& GetAttributeBlocks() const { return attributeBlocks_; }
  std::deque<DLAttributeBlock>& GetAttributeBlocks() { return attributeBlocks_; }
  bool HasAttributes() const { return hasAttributes_; }
  // The layer definition of an index, or none.
  ZODElement* GetLayerDefinition(int32_t index) const;
  // Every layer definition by its index.
  const std::map<int32_t, ZODElement*>& GetLayerDefinitions() const { return layers_; }

  // A loader's record: creates, initialises and adds its element, or runs a page command.
  void InsertRecord(uint32_t code, void* record);
  // The same for a page that may already be closed by its end record: the element goes before it.
  void InsertRecordBeforeEnd(uint32_t code, void* record);
  // Hands a record's element to the page; a block header opens a block definition that takes
  // the records up to its block end. True when the page ends with it.
  bool AddElement(ZODElement* element);
  // After AddElement: an element the page keeps nothing of (a raster definition, text without
  // characters) is deleted, and out of the current group when it went there. True when it went.
  bool DiscardIfEmpty(ZODElement* element);
  // The page's bookkeeping of what it holds; a header becomes the held header.
  void NoteContent(const ZODElement* element);

  // While a loader builds the page, property records set the state of a loading context as
  // they arrive, so that text is laid out in the text state of its place. With the document's
  // font manager, text in its embedded fonts is measured with their glyphs, and the page keeps
  // every font it uses while it is built.
  void CreateLoadingContext(ZODFontManager* fonts = nullptr);
  // Closes the page with an end record, unless it already ends with one, and drops the
  // loading context.
  void ReleaseLoadingContext();

  // ZODFontUseListener: the fonts the page was built with stay alive as long as the page.
  void NoteFontUsed(const ZODFontRef& font) override;
  const std::vector<ZODFontRef>& GetUsedFonts() const { return usedFonts_; }

  // Records go to the main list again, even when a block definition was left open.
  void CloseBlockDefinition() { currentGroup_ = &displayList_; }
  // The block definitions in the order they were opened.
  const std::vector<std::unique_ptr<ZODDisplayList>>& GetBlockDefinitions() const { return blockDefinitions_; }

  // The extents the page was given; 0..8.5 by 0..11 when none were.
  DLRect GetExtents() const;
  bool HasExtents() const { return extentsSet_; }
  float GetScale() const { return scale_; }
  // The page's drawing units per inch from its header; 1.0 when it has none.
  float GetUnitScale() const { return scaleSet_ ? scale_ : 1.0f; }
  bool IsScaleSet() const { return scaleSet_; }
  ZODHeader* GetHeader() const { return header_; }
  const DLMatrix& GetCurrentMatrix() const { return matrix_; }
  const std::vector<DLString>& GetStringTable() const { return strings_; }
  const DLString& GetLoaderName() const { return loaderName_; }
  const DLString& GetLoaderVersion() const { return loaderVersion_; }
  bool GetTextRunAnalysis() override { return textRunAnalysis_; }
  void NoteCJKText() override { holdsCJKText_ = true; }
  bool HoldsCJKText() const { return holdsCJKText_; }
  bool HasDrawables() const { return hasDrawables_; }
  bool HasGraphics() const { return hasGraphics_; }
  // A raster operation other than copying, or an opacity other than 1, is set somewhere.
  bool HasRasterOperations() const { return hasRasterOperations_; }
  bool HasTransparency() const { return hasTransparency_; }
  // The most recently added table definition.
  ZODElement* GetLastTableDefinition() const { return lastTableDefinition_; }

  void SetUICallback(CDLUICallback* callback) { callback_ = callback; }
  // The document's fonts, which the page's text is laid out with when it is read; none: the
  // system's fonts only.
  void SetFontManager(ZODFontManager* fonts) { fonts_ = fonts; }
  // The document's fonts, which the page's embedded fonts are in; none for a page of its own.
  ZODFontManager* GetFontManager() const { return fonts_; }
  // The page's place in its document.
  void SetPageIndex(int32_t index) { pageIndex_ = index; }
  int32_t GetPageIndex() const { return pageIndex_; }

  // --- Building ---
  // Drops everything the page holds, as if it were new; it stays with its document.
  void ResetContent();
  // Binds every block insert to the block definition of its handle.
  void InitBlocks();
  // The matrix records are made under returns to the identity, with no matrix saved.
  void ResetTransform() {
    matrix_ = DLMatrix();
    savedMatrices_.clear();
  }
  // Once, when the records are in: blocks bound, and a page given no extents takes those of
  // what it draws.
  void FinishLoading();

  // The running element index loaders ask for: the value before it counts on by one.
  int32_t TakeElementIndex() { return elementIndex_++; }
  // The matrix records are made under, saved and restored; PopMatrix also ends reference and
  // resolving mode.
  void PushMatrix();
  void PopMatrix();
  // Reference mode: another file's page is read into this one. Its header places it into the
  // reference rectangle (page coordinates), and its header and end records do not become this
  // page's. The generator enters it after PushMatrix; PopMatrix ends it.
  void BeginReference(const DLRect& rectangle);
  bool IsReadingReference() const { return readingReference_; }
  const DLRect& GetReferenceRectangle() const { return referenceRectangle_; }
  // Set while pending references of the page's raster list are read into it.
  void SetResolvingReferences(bool resolving) { resolvingReferences_ = resolving; }
  bool IsResolvingReferences() const { return resolvingReferences_; }
  // Text that reads as a link address (web, file-transfer and e-mail addresses) becomes
  // hyperlink records of type 1, one closed outline per text quadrilateral of the address;
  // addresses already under a hyperlink are left as they are. Pages whose text lines are
  // deferred are not scanned.
  void ScanHyperlinks();

  // --- Text ---
  // Puts the text into reading order and, for a page a loader built, cleans it up first (shadow
  // copies, line ends, the spaces between runs; see ZODPageTextCleanup.h). joinRuns: runs that
  // continue one another exactly form one line.
  void BuildTextLines(bool joinRuns);
  // A loader may leave the text lines to be built later: they are built when text is first asked
  // for (with the switch of the deferring call).
  void DeferTextLines(bool joinRuns);
  bool AreTextLinesDeferred() const { return textLinesDeferred_; }
  // The page text: in reading order, or as the elements were drawn when unsorted. Every offset a
  // caller gives or gets below counts in reading order.
  void GetText(DLString& out, bool unsorted = false);
  // Text that belongs to the page without being drawn on it; text dumps append it.
  const DLString& GetExtraText() const { return extraText_; }
  void AppendExtraText(const DLString& text) { extraText_ += text; }
  // The page's lines of text, in reading order.
  const std::vector<ZODPageTextSpan>& GetTextLines();
  // Sets the page's entry (and bit) in the text index to its text.
  void BuildTextIndex(ZODTextIndex& index);
  // Four corners (page points) for each text element that characters first..last (inclusive,
  // either order) touch; answers how many quadrilaterals were added.
  int GetTextRectangles(int first, int last, CPointList& corners);
  // Adds the outline of characters first..last to the renderer's highlight region.
  void HighlightText(ZODRenderer& renderer, int first, int last);
  // The offset of the character at a page point; -1 when no text lies there.
  int GetTextPositionAt(const DLPoint& point);
  // The ranges of characters (first and last, inclusive, ascending) whose centres lie inside any
  // of the quadrilaterals (four corner points each).
  void FindTextInQuads(const DLPoint* corners, int pointCount, std::vector<int>& starts, std::vector<int>& ends);
  // Erases characters first..last; they keep their offsets until the page text is made again.
  void EraseText(int first, int last);
  // The running character index of page-text ranges (for operations that walk the elements).
  const ZODPageTextOrder& GetTextOrder();
  // Whether the page draws raster images (embedded or referenced).
  bool DrawsRasters();
  // Bytes the page's records and decoded rasters take in memory.
  int64_t GetMemoryFootprint();
  // Forgets the reading order after text was added or removed; it is built again when asked.
  void InvalidateTextOrder() { textOrder_.Clear(); }
  // Lays the page's text out against the fonts (drawing nothing), so that every run knows its
  // place, box and glyphs; a page read from a file is laid out only when it is drawn otherwise.
  void LayOutText(ZODFontManager* fonts);

  // A page a loader built (records arrived through InsertRecord) goes through the content
  // passes once before it is written; a page read from a file went through them before.
  bool NeedsContentPasses() const { return builtByLoader_ && !contentPassesDone_; }
  void MarkContentPassesDone() { contentPassesDone_ = true; }

 private:
  bool RunPageCommand(uint32_t code, const void* record);
  // Records of a referenced page that stay out of this page: its header places the page into
  // the reference rectangle. True when the record was taken.
  bool TakeReferenceRecord(uint32_t code, const void* record);
  void SetMatrix(const double* coefficients);

  ZODDisplayList displayList_;
  ZODElementGroup* currentGroup_;
  ZODPropTable propTable_;
  ZODElement* lastTableDefinition_ = nullptr;
  DLMatrix matrix_;
  std::vector<DLString> strings_;
  std::map<int32_t, ZODElement*> layers_;  // owned through the property table
  std::vector<ZODDrawStartAttrib*> openAttributes_;
  bool hasAttributes_ = false;
  // A deque keeps the entries where they are as it grows: callers hold references to them.
  std::deque<DLAttributeBlock> attributeBlocks_;
  std::map<DLString, size_t> attributeBlockByKey_;
  ZODHeader* header_ = nullptr;
  float scale_ = 1.0f;
  bool scaleSet_ = false;
  DLRect extents_;
  bool extentsSet_ = false;
  CDLUICallback* callback_ = nullptr;
  ZODRenderer* loadingRenderer_ = nullptr;
  std::unique_ptr<CLoadingContextRenderer> loadingContext_;
  ZODFontManager* listenedFonts_ = nullptr;  // the manager this page listens to while built
  std::vector<ZODFontRef> usedFonts_;
  std::vector<std::unique_ptr<ZODDisplayList>> blockDefinitions_;
  std::map<int32_t, ZODDisplayList*> blockByHandle_;
  DLString loaderName_;
  DLString loaderVersion_;
  bool textRunAnalysis_ = true;
  bool holdsCJKText_ = false;
  bool hasDrawables_ = false;
  bool hasGraphics_ = false;
  bool hasRasterOperations_ = false;
  bool hasTransparency_ = false;
  ZODRasterManager ownRasterManager_;
  ZODRasterManager* rasterManager_ = nullptr;
  double rasterLoadScale_ = 1.0;
  bool hasRasterReferences_ = false;
  bool has1BitRasters_ = false;
  std::map<DLString, int64_t> rasterMemory_;
  int64_t rasterMemoryTotal_ = 0;
  std::set<DLString> rasterFilesWritten_;
  bool builtByLoader_ = false;
  bool contentPassesDone_ = false;
  ZODFontManager* fonts_ = nullptr;
  int32_t pageIndex_ = 0;
  bool loadingFinished_ = false;
  bool textCleanedUp_ = false;
  bool textLinesDeferred_ = false;
  bool joinTextRuns_ = true;
  ZODPageTextOrder textOrder_;
  DLString extraText_;
  int32_t elementIndex_ = 0;
  std::vector<DLMatrix> savedMatrices_;
  bool readingReference_ = false;
  bool resolvingReferences_ = false;
  DLRect referenceRectangle_;
  DLMatrix referencePlacement_;  // a referenced page's units into the reference rectangle
};

}  // namespace OXU
