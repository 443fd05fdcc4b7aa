// One markup document: the markups that one markup file holds over one base document (a
// display-list document). It owns its pages (one per base page, never fewer while it lives),
// each page its authors, each author its markups; and the undo history. Tools, engines and the
// control reach every markup through it.
//
// The application object owns markup documents; the base document's markup host lists those
// attached to it: at most one is the current user's active (editable) one, the others are open
// for review. Page arguments are indexes from 0; a page out of range makes an operation do
// nothing and answer 0, false or null. "Own" markups are those in the author collection named
// by the document's author name, which every operation on own markups makes when missing.
#pragma once

#include <algorithm>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "displaylist/document/BurntWords.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "markup/model/CRedlineElementCollection.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/model/ZODRedlinePage.h"

struct OXU_FILE;

namespace OXU {

class BaseDocumentPageText;
class CDLUICallback;
class CPointList;
class CRasterImage;
class CXMLElement;
class CXMLTree;
class DLMrkHeaderParser;
class ZODRedlineRasterRecord;
class IRedlineableDisplayListApp;
class CMeasureCategoryList;
class IMeasureCategoryList;
class IRedlineableDocument;
class ZODRedlineableDocument;
class ZODRedlineElementFilter;
class ZODRenderer;
struct ZODTextHighlight;

// The format version of the markup file being read.
struct RedlineFileVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
  bool known = false;

  // Files before 2.1 separate colour and matrix fields with a comma, later ones with a bar; a
  // document never read from a file (a new markup) takes markups in the format written now.
  char16_t FieldSeparator() const {
    if (!known) return u'|';
    return major < 2 || (major == 2 && minor == 0) ? u',' : u'|';
  }
};

// One text item that lies inside a polygon of a page: the page and the first and last
// character index of its range in the page's text, and the item's kind.
struct RedlinePageTextItem {
  int32_t page = 0;
  int32_t first = 0;
  int32_t last = 0;
  int32_t kind = 0;
};

// The text of the display-list document under a markup document. Every character index counts
// in the page's text as search hits, highlights and the text index count it (reading order),
// so that a range found one way is removed, highlighted and peeked through the same.
class IRedlinePageTextSource {
 public:
  // Makes the page's text available; false when it has none.
  virtual bool LoadPageText(int page) = 0;
  // Appends the text items of the page lying inside the polygon (world points).
  virtual void FindTextInPolygon(const DLPoint* points, int count, int page, std::vector<RedlinePageTextItem>& out) = 0;
  // Appends the characters first..last of the page's text.
  virtual void GetTextOfRange(int /*page*/, DLString& /*text*/, int /*first*/, int /*last*/) {}
  // Takes the characters first..last out of the page's text (its index kept in step); false
  // when they cannot be removed.
  virtual bool RemoveTextRange(int /*page*/, int /*first*/, int /*last*/) { return false; }
  // The characters first..last of the page are about to be burned: what is written of other
  // pages before their burn loses them too.
  virtual void NoteTextToBurn(int /*page*/, int /*first*/, int /*last*/) {}
  // Removes from the page's display list what lies under the outline quadrilaterals and outside
  // the peek-through ones (world points, outline first) and fills the area with the colour;
  // false when the page cannot be changed.
  virtual bool BurnInBlockout(int /*page*/, const DLPoint* /*points*/, int /*outlineCount*/, int /*peekCount*/,
                              bool& /*rasterRemoved*/, bool& /*vectorRemoved*/, const DLColor& /*colour*/) {
    return false;
  }
  // Draws the character ranges of the page highlighted in the records' colours.
  virtual void DrawTextHighlights(ZODRenderer& /*renderer*/, int /*page*/,
                                  const std::vector<ZODTextHighlight>& /*highlights*/, bool /*exclusiveOr*/) {}
  // The page's drawing units per inch; 1 when unknown.
  virtual float GetPageUnitScale(int /*page*/) { return 1.0f; }
  // The extents of a page of the document, the page made resident first; false for an index
  // outside the document or a page that cannot be read.
  virtual bool GetPageExtents(int /*page*/, DLRect& /*extents*/) { return false; }

 protected:
  ~IRedlinePageTextSource() = default;
};

class ZODRedlineDocument {
 public:
  // The kind number shared with the display-list documents.
  static constexpr int kKind = 2;
  // The redaction mode while redactions are burnt into the display.
  static constexpr int kRedactionsAppliedMode = 3;

  ZODRedlineDocument();
  ZODRedlineDocument(const ZODRedlineDocument&) = delete;
  ZODRedlineDocument& operator=(const ZODRedlineDocument&) = delete;
  // Leaves its markup host's list, clears the undo history and destroys the pages inside a
  // "Redline_Close" log event, then tells the host (event 32).
  virtual ~ZODRedlineDocument();

  // Counts the documents made in this process: a tool that remembers the document its work
  // began in tells it from a later one made at the same address.
  uint64_t GetInstanceNumber() const { return instanceNumber_; }

  // --- Owner, base document and host ---
  // The application's markup side (not owned): the changemark list, the markup defaults and
  // the host's callback.
  virtual void SetOwner(IRedlineableDisplayListApp* owner) { owner_ = owner; }
  virtual IRedlineableDisplayListApp* GetOwner() const { return owner_; }
  virtual int GetKind() const { return kKind; }
  // Null keeps the base document and unregisters every markup that is not hidden (the
  // document is leaving its host).
  virtual void SetBaseDocument(ZODRedlineableDocument* document);
  virtual ZODRedlineableDocument* GetBaseDocument() const { return baseDocument_; }
  // Null is ignored.
  virtual void SetMarkupHost(IRedlineableDocument* host);
  virtual IRedlineableDocument* GetMarkupHost() const { return host_; }
  CDLUICallback* GetUICallback() const;
  // The markup defaults of the application (the element registry); null without owner.
  virtual const CRedlineElementProperties* GetElementManager() const;

  // --- State ---
  virtual bool IsModified() const { return modified_; }
  // Also tells the host.
  virtual void SetModified();
  virtual bool GetRefreshPending() const { return refreshPending_; }
  virtual void SetRefreshPending(bool pending) { refreshPending_ = pending; }
  virtual void SetAuthorName(const DLString& name) { authorName_ = name; }
  virtual const DLString& GetAuthorName() const { return authorName_; }
  virtual void MarkActive() { active_ = true; }
  virtual bool IsActive() const { return active_; }
  virtual const DLString& GetFileName() const { return fileName_; }
  virtual void SetFileName(const DLString& name) { fileName_ = name; }
  virtual void SetDefaultText(const DLString& text) { defaultText_ = text; }
  virtual const DLString& GetDefaultText() const { return defaultText_; }
  // Off-screen pictures of pages (thumbnails, exports) show only the documents marked so.
  void SetMarkedForOutput(bool marked) { markedForOutput_ = marked; }
  bool IsMarkedForOutput() const { return markedForOutput_; }
  virtual void SetEmbedded(bool embedded) { embedded_ = embedded; }
  virtual bool IsEmbedded() const { return embedded_; }
  // The setter marks the document modified and due for a refresh.
  virtual void SetRedactAllRasters(bool redact);
  virtual bool GetRedactAllRasters() const { return redactAllRasters_; }
  virtual bool IsSavingCopy() const { return savingCopy_; }
  virtual void SetSavingCopy(bool saving) { savingCopy_ = saving; }
  virtual bool GetOmitGuidsOnWrite() const { return omitGuidsOnWrite_; }
  virtual void SetOmitGuidsOnWrite(bool omit) { omitGuidsOnWrite_ = omit; }
  virtual bool GetRegenerateGuids() const { return regenerateGuids_; }
  virtual void SetRegenerateGuids(bool regenerate) { regenerateGuids_ = regenerate; }
  // Markups of this document whose GUID is already taken get a new GUID instead of being
  // set aside.
  virtual bool RenewsDuplicateGuids() const { return renewsDuplicateGuids_; }
  virtual void SetRenewsDuplicateGuids(bool renew) { renewsDuplicateGuids_ = renew; }
  // The measure categories its markups name: its own list unless another one is bound.
  IMeasureCategoryList* GetMeasureCategoryList() const;
  void SetMeasureCategoryList(IMeasureCategoryList* list) { measureCategories_ = list; }
  // The categories the document owns, read from and written to its file.
  CMeasureCategoryList& GetOwnMeasureCategories() const { return *ownCategories_; }
  virtual void SetExportGuidFilter(const std::vector<GUID>& guids);
  virtual void ClearExportGuidFilter();
  // The filter of WriteXml; null while it is off.
  const std::vector<GUID>* GetExportGuidFilter() const { return exportFilterOn_ ? &exportFilter_ : nullptr; }
  // The file's version: the result is whether one was read.
  virtual bool GetVersion(int& major, int& minor, int& revision) const;
  virtual void SetVersion(int major, int minor, int revision, bool read);
  RedlineFileVersion GetFileVersion() const { return {majorVersion_, minorVersion_, revision_, versionRead_}; }
  // The version of the library that wrote the file read (major, minor, revision, build).
  const int* GetWriterVersion() const { return qivInfo_; }
  void SetWriterVersion(const int version[4]) { std::copy(version, version + 4, qivInfo_); }
  // The colours that colour indexes of the older text format name, from index 0.
  const std::vector<DLColor>& GetLegacyColorTable() const { return legacyColors_; }
  void SetLegacyColorTable(std::vector<DLColor> colors) { legacyColors_ = std::move(colors); }
  // The text of the base document under the markups, for redactions that record what they
  // cover: the one bound, else the base document's own; null without either.
  IRedlinePageTextSource* GetPageTextSource() const {
    return pageTextSource_ != nullptr ? pageTextSource_ : BaseText();
  }
  void SetPageTextSource(IRedlinePageTextSource* source) { pageTextSource_ = source; }
  // The base document's own text; null without a base document.
  IRedlinePageTextSource* BaseText() const;
  // The file's "DriverInfo": the loader that produced the base document, and its version.
  void SetDriverInfo(const DLString& name, const int version[4]);
  const DLString& GetFileDriverName() const { return driverName_; }
  const int* GetFileDriverVersion() const { return driverVersion_; }
  int GetDefaultDriverFormatVersion() const { return driverFormatVersion_; }
  void SetDefaultDriverFormatVersion(int version) { driverFormatVersion_ = version; }

  // --- Files ---
  // Output page index to document page index; without one every page keeps its index.
  using PageMap = std::map<int, int>;
  // Opens a markup file of any kind the format detection knows; the page offset is added to
  // the page indexes of an XML file while it is read. An importer may replace the name (the
  // converted file is not to be saved over the foreign one). False, with warnings, on failure.
  virtual bool Open(DLString& fileName, int pageOffset);
  // Copies the markups of another file in from the first page on; false unless active with a
  // markup host, or when nothing came.
  virtual bool MergeMarkupFile(const DLString& fileName, int firstPage);
  virtual bool MergeMarkupFileForSource(const DLString& fileName, const DLString& sourceName);
  // Writes the document as markup XML, replacing the file only once the new one is complete; a
  // name new to the document gives its markups new GUIDs first (unless a copy is being saved).
  // False with warning 15 when the file cannot be written; the document stays modified.
  virtual bool Save(const DLString& fileName, bool normalise, const PageMap* pageMap);
  // Page 0 as a stamp file; the document's file name stays.
  virtual bool WriteStampXml(const DLString& fileName);
  virtual void WriteXml(CXMLTree& tree, bool normalise, const PageMap* pageMap);
  // The root of a markup document or stamp file read into the document; the GUIDs of the
  // markups read go to the list when one is given.
  virtual bool ReadXml(const CXMLElement& root, const DLString& fileName, bool rasterLoader, bool stamp,
                       std::vector<GUID>* guids);
  virtual void ReadVersion(const CXMLElement* root);
  static void WriteVersion(CXMLElement* root);
  // The embedded pictures of a file, within the markup budget's bytes: false, with the
  // budget's warning naming the file, at the first picture past it.
  virtual bool ReadImageList(const CXMLElement& list, const DLString& fileName);
  // Reads a markup XML file (a disk or a virtual file) into the tree; false when it cannot.
  static bool ReadXmlFileTree(CXMLTree& tree, const DLString& fileName);
  // Whether a file of that version is newer than this system writes (and so is not read).
  static bool IsAboveFormatVersion(int major, int minor, int revision);
  // The library and driver information of a stamp template's root.
  void ReadTemplateInfo(const CXMLElement& root);
  virtual void ReadImage(const CXMLElement& image);
  bool OpenXmlFile(const DLString& fileName, bool stamp);
  // Flavour 1: a version 3.1 file; 2: the later variant.
  bool OpenLegacyFile(const DLString& fileName, int flavour);
  bool ImportAVMarkupFile(DLString& fileName);
  bool ImportVOMarkupFile(DLString& fileName);
  bool ImportXFDFMarkupFile(DLString& fileName);
  // The control's test before opening a file: 12 no name, or neither a markup file nor XML; 11
  // XML of no markup kind; 14 a markup version above 2.9.0; 36 a document whose first page
  // does not fit the base document's; 1 otherwise.
  static int ReadVersionFromFile(const DLString& fileName, ZODRedlineableDocument* base);
  // Whether the document file's first page lies on the base document's page (within 1 % of its
  // width); true without pages.
  static bool PageExtentsMatch(const CXMLElement* root, ZODRedlineableDocument* base);
  // The header of the legacy file being read; null at all other times.
  const DLMrkHeaderParser* GetLegacyHeader() const { return legacyHeader_; }
  int GetPageOffset() const { return pageOffset_; }

  // --- Embedded images ---
  // The record with the GUID, made when asked and missing; null otherwise.
  virtual ZODRedlineRasterRecord* AddRasterRecord(const GUID& guid, bool create);
  virtual int GetImageRecordCount() const { return static_cast<int>(images_.size()); }
  // Takes the record out, leaving an empty entry in its place.
  virtual std::unique_ptr<ZODRedlineRasterRecord> DetachImageRecord(int index);
  virtual void DeleteImageRecords();
  // Appends a record (a merge moves another document's records here).
  void AppendImageRecord(std::unique_ptr<ZODRedlineRasterRecord> record);
  // The image of the record found, which takes the markup as a user; null when none is found.
  CRasterImage* AcquireImageByGuid(const GUID& guid, CRedlineElement* user);
  CRasterImage* AcquireImageByName(const DLString& name, GUID& guidOut, CRedlineElement* user);
  // The markup no longer shows the picture of the record with that GUID.
  void ReleaseImage(const GUID& guid, const CRedlineElement* user);
  // The first record whose image is the same picture within a little noise: same depth, size
  // and dimensions, no byte off by 130 or more, under 5 % off by more than 10 and under 1 % by
  // more than 50. The record takes the name.
  CRasterImage* AcquireSimilarImage(const CRasterImage& image, const DLString& name, GUID& guidOut,
                                    CRedlineElement* user);
  // A new record with a copy of the image under a new GUID; the copy.
  CRasterImage* RegisterImage(const DLString& name, const CRasterImage& image, GUID& guidOut, CRedlineElement* user);
  // The records that some markup not deleted shows, in list order.
  void CollectUsedImageRecords(std::vector<ZODRedlineRasterRecord*>& out) const;

  // --- Redactions ---
  // Applying burns the redactions of every loaded page (and logs the reasons); the callers
  // set editable and the redaction mode with it.
  virtual void SetRedactionsApplied(bool applied);
  // Back from a burn-in made for one output, once the base document is read unburnt again:
  // redactions not applied, the document editable, the normal redaction mode, and every
  // blockout a proposal again that finds what it covers afresh when it is next applied.
  void ResetBurnInDisplay();
  virtual void SetEditable(bool editable) { editable_ = editable; }
  virtual void SetRedactionMode(int mode) { redactionMode_ = mode; }
  virtual bool GetRedactionsApplied() const { return redactionsApplied_; }
  // Blockouts are proposals drawn translucent over their highlighted text while this is set;
  // publishing with burnt-in markups turns it off (opaque blockouts).
  bool IsRedactionPreview() const { return redactionPreview_; }
  void SetRedactionPreview(bool preview) { redactionPreview_ = preview; }
  // Bit 0: blockouts draw their reason labels.
  int GetRedactionLabelMode() const { return redactionLabelMode_; }
  void SetRedactionLabelMode(int mode) { redactionLabelMode_ = mode; }
  virtual bool IsEditable() const { return editable_; }
  virtual int GetRedactionMode() const { return redactionMode_; }
  // Binds the page, then every author burns the redactions of its visible markups into the
  // base page, whose text is rebuilt; nothing unless redactions are applied.
  virtual void ApplyRedactionsToPage(int page);
  // The page of every base page that is loaded; then the base document's views refresh.
  void ApplyRedactionsToLoadedPages();
  // Tells the page text source what every blockout still to burn covers (where that is known),
  // before any page burns: a page written before a later page's burn must not keep its words.
  void NoteTextToBurn();
  // The blockouts shown on the pages that applying left proposals, because they could not take
  // out exactly what they cover.
  int CountUnappliedRedactions() const;
  // Those of one page.
  int CountUnappliedRedactions(int page) const;
  // Every text the markups carry (notes, changemark titles, notes and replies, text markups,
  // the texts of stamps, hyperlinks; CRedlineElement::RewriteTexts) loses the burnt words, on
  // every page, shown or not. What they held is kept until RestoreBurntTexts gives it back.
  void BurnMarkupTexts(const BurntWordSet& words);
  void RestoreBurntTexts();
  // Per page, the text ranges covered by the own redactions that look like the markup
  // defaults' (colour, edge, hyperlink, comment); nothing without owner.
  virtual void CollectRedactionRanges(std::vector<std::vector<int32_t>>& ranges) const;

  // --- Pages ---
  // Appends empty pages up to the count; never removes pages.
  virtual void SetPageCount(int count);
  virtual int GetPageCount() const { return static_cast<int>(pages_.size()); }
  // A negative index counts as 0; an index at or beyond the count grows the list. Never null.
  virtual ZODRedlinePage* GetPage(int page);
  // Binds the page to its base page once (the flag is not used).
  virtual void CheckCompatibility(int page, bool force);
  virtual void CheckAllPagesCompatibility();
  // The three drawing passes, line weights off meanwhile. An active document grows its pages
  // to reach the page; another draws only pages it has.
  virtual void RenderPageOpenShapes(ZODRenderer& renderer, int page);
  virtual void RenderPageClosedShapes(ZODRenderer& renderer, int page);
  virtual void RenderPageMarks(ZODRenderer& renderer, int page);
  // The names of the page's authors, in order.
  virtual void GetPageAuthors(int page, std::vector<DLString>& names) const;
  virtual void WritePageDxf(int page, OXU_FILE* file) const;
  // The text quadrilaterals (four corners each) of a character range of the base page;
  // how many were added.
  virtual int ForwardToBaseDocument(CPointList& quads, int page, int first, int last) const;

  // --- Markups ---
  // A new markup of the own collection of the page with the markup defaults; null for an
  // unknown type.
  virtual CRedlineElement* CreateElement(int page, int32_t typeId);
  virtual CRedlineElement* FindElementByGuid(const GUID& guid) const;
  virtual CRedlineElement* FindOwnElementById(int page, int32_t id);
  // The first markup with the GUID on each page decides: it counts only when it is a changemark.
  virtual CRedlineElement* FindChangemarkByGuid(const GUID& guid) const;
  virtual bool SelectInRect(int page, const RECT& rect);
  virtual void DeselectAll();
  virtual void GetSelectionBounds(int page, RECT& bounds);
  virtual int CountSelected();
  virtual int CountSelectedMovableOnPage(int page);
  virtual CRedlineElement* GetFirstSelected();
  virtual void CollectSelected(std::vector<CRedlineElement*>& out);
  virtual void VisitSelectedGuids(int page, const GuidVisitor& visitor);
  virtual bool GetSelectionProperties(int page, RedlineSelectionProperties& out);
  virtual int CountPageElements(int page, bool all) const;
  virtual int CountMatchingElements(int32_t typeId, bool selectableOnly, bool includeDeleted) const;
  // Changemark entries of every collection, deleted ones included.
  virtual int CountChangemarks() const;
  // True when one entry of one page is a changemark (what the changemark commands look for);
  // false for a document without pages.
  virtual bool AnyEntityReports() const { return CountChangemarks() > 0; }
  virtual void CollectGuids(GuidSet& out) const;
  virtual bool HasLiveBlockouts() const;
  virtual bool HasChangemarkCategory() const;
  virtual void CollectPageHyperlinkAreas(int page, std::vector<RedlineHyperlinkArea>& out) const;
  virtual bool PageHasVisibleMarkups(int page) const;
  virtual bool HasVisibleMarkups(bool ignoreReplies) const;
  virtual void CollectBlockoutsInRect(const DLRect& rect, int page, std::vector<CRedlineElement*>& out);
  virtual void CollectElementGuids(int32_t typeId, std::vector<GUID>& out, bool selectedOnly, bool movableOnly,
                                   bool skipDeleted, bool onePage, int page) const;
  virtual bool CollectPageColours(int page, RedlineColorSet& colours) const;
  virtual bool PageHasHighlighting(int page) const;
  virtual void VisitElementGuids(const ZODRedlineElementFilter* filter, const GuidVisitor& visitor) const;

  // --- Whole-document changes ---
  // Copies the markups of another document in (to the own author when asked); true when any
  // came.
  virtual bool MergeDocument(ZODRedlineDocument* other, bool toOneAuthor);
  // Moves a markup of another author of its page into the own collection.
  virtual void AdoptElement(CRedlineElement* element);
  // Every collection takes the document's author name; every markup rebuilds its geometry.
  virtual void TakeOverAllMarkups();
  // New GUIDs for every markup; the undo history is cleared.
  virtual void ResetForNewFile();
  // Folds every author of each page into the author of that name (only markups of the type
  // with MergeAuthorsInto; an author that keeps a visible markup stays).
  virtual void MergeAuthorsInto(const DLString& name, int32_t typeId);
  virtual void MergeAllAuthorsInto(const DLString& name);

  // --- Driver information ---
  // The base document's driver entry of the page for that driver format version; empty
  // unless the file and the base document agree about the print driver loader.
  virtual void GetDriverName(DLString& out, int driverFormatVersion, int page) const;
  // The base page's mapping for the driver; null when none.
  virtual const DLMatrix* GetDriverMapping(int page, const DLString& driverName) const;
  // The base page's driver format version (of the first loaded page for -1); 1 without one.
  virtual int GetPageDriverFormatVersion(int page) const;

  // --- Undo ---
  // A new event of the kind for the page, which drops the undone events after the position
  // and becomes the last; null for a page out of range or a kind without event class.
  virtual ZODRedlineEvent* AddUndoEvent(int32_t kind, int page, IRedlineEventView* view, bool restoreView);
  virtual ZODRedlineEvent* GetLastUndoEvent() const;
  // The event of the list with the serial number; null once the list dropped it.
  ZODRedlineEvent* FindUndoEvent(uint64_t serial) const;
  // Deletes the events back to and including the last group start (all without one).
  virtual void DiscardOpenUndoGroup();
  virtual bool CanUndo() const;
  virtual bool CanRedo() const;
  virtual void Undo();
  virtual void Redo();
  virtual void ClearUndoHistory();
  virtual void SetUndoEventsView(IRedlineEventView* view);
  // Deletes the events from `first` on (all for a negative one) and moves the position to
  // `position`, kept within the list.
  void TruncateUndoList(int first, int position);
  int GetUndoEventCount() const { return static_cast<int>(undoEvents_.size()); }
  int GetUndoPosition() const { return undoPosition_; }

 protected:
  bool IsPageInRange(int page) const { return page >= 0 && page < GetPageCount(); }
  // The own collection of the page (made when missing); null out of range.
  ZODRedlineAuthor* OwnAuthor(int page);
  template <class Pass>
  void RenderPass(ZODRenderer& renderer, int page, Pass pass);

 private:
  void UndoGroup();
  void RedoGroup();
  void DropEventsFrom(size_t first);
  // Steps of ReadXml.
  void ReadQIVInfo(const CXMLElement& root, bool& rasterLoader);
  bool ReadLegacyUnitFix(ZODRedlinePage& page, const CXMLElement& pageElement, bool force);
  bool FindAlreadyLoadedContent(const CXMLElement& root, std::vector<GUID>& found) const;
  bool ReadPageList(const CXMLElement& root, const DLString& fileName, bool rasterLoader, std::vector<GUID>* guids);
  bool ReadStamp(const CXMLElement& root, const DLString& fileName, std::vector<GUID>* guids);
  void WriteLibraryInfo(CXMLElement& root) const;
  void WriteStamp(CXMLElement& root);
  // Writes the tree that `fill` makes, replacing the file only once it is complete; warning 15
  // when that fails (thrown or not), else the document is no longer modified.
  bool WriteFileFrom(const DLString& fileName, const std::function<void(CXMLTree&)>& fill);
  void WriteImageList(CXMLElement& root) const;
  // The first markup with the GUID, page by page and author by author.
  CRedlineElement* SearchElementByGuid(const GUID& guid) const;
  // Reads a converted file that an importer wrote, then deletes it.
  bool ReadConvertedFile(const DLString& convertedName);

  IRedlineableDisplayListApp* owner_ = nullptr;
  bool modified_ = false;
  bool refreshPending_ = false;
  bool redactionsApplied_ = false;
  // The texts BurnMarkupTexts changed, as each markup (by its GUID) held them, in the order it
  // hands them over.
  std::vector<std::pair<GUID, std::vector<DLString>>> burntTexts_;
  bool redactionPreview_ = true;
  int redactionLabelMode_ = 0;
  bool editable_ = true;
  int redactionMode_ = 0;
  bool active_ = false;
  DLString fileName_;
  DLString authorName_;
  // Before the pages: markups leave their categories as the pages go.
  std::unique_ptr<CMeasureCategoryList> ownCategories_;
  std::vector<std::unique_ptr<ZODRedlinePage>> pages_;
  mutable FirstGuidHolders guidHolders_;
  ZODRedlineableDocument* baseDocument_ = nullptr;
  IRedlineableDocument* host_ = nullptr;
  DLString defaultText_ = DLString(u"<Text>");
  bool versionRead_ = false;
  int revision_ = -1;
  int majorVersion_ = -1;
  int minorVersion_ = -1;
  DLString driverName_;
  int driverVersion_[4] = {0, 0, 0, 0};
  int driverFormatVersion_ = 1;
  bool embedded_ = false;
  bool markedForOutput_ = true;
  bool redactAllRasters_ = false;
  bool savingCopy_ = false;
  bool omitGuidsOnWrite_ = false;
  bool regenerateGuids_ = false;
  bool renewsDuplicateGuids_ = false;
  std::vector<GUID> exportFilter_;
  bool exportFilterOn_ = false;
  std::vector<DLColor> legacyColors_;
  IRedlinePageTextSource* pageTextSource_ = nullptr;
  std::unique_ptr<BaseDocumentPageText> baseText_;
  IMeasureCategoryList* measureCategories_ = nullptr;
  std::vector<std::unique_ptr<ZODRedlineEvent>> undoEvents_;
  int undoPosition_ = -1;
  std::vector<std::unique_ptr<ZODRedlineRasterRecord>> images_;
  int qivInfo_[4] = {4, 5, 0, 125};
  int pageOffset_ = 0;
  const DLMrkHeaderParser* legacyHeader_ = nullptr;
  uint64_t instanceNumber_;
};

}  // namespace OXU
