// The controller of every document that carries markups. Beside the viewing tools of the base
// it owns one object of each markup tool and chooses among them by tool id; it turns the edit
// commands (undo, redo, copy, paste, delete) into operations on the active markup document,
// applies markup properties to the selection and to the defaults for new markups, runs
// in-place text editing, copies selected markups to other pages and serves measure categories.
// Every change it makes to markups is an undo event of the active markup document.
//
// Operations that touch markups do nothing while no page is shown; a missing view, markup view,
// owner, markup document or undo event makes them answer null, 0, -1 or false. Nothing throws.
//
// Files: lifecycle, tools, hooks, selection and hit tests (this one's .cpp); edit commands and
// command states (…Commands.cpp); properties and blockout opacity (…Properties.cpp); in-place
// text editing (…TextEdit.cpp); measure categories and stamp and raster files (…Files.cpp);
// the document's kept search and the page texts (…Search.cpp); the highlighted checkview and
// the active signature (…Checkviews.cpp); moves to markups and changemarks (…Goto.cpp); hits as
// selection groups (…Hits.cpp); find and redact and redaction scripts (…Redaction.cpp); what
// lies under the pointer (…EntityInfo.cpp); text ranges against the page's text
// (…TextRanges.cpp); markup pictures and the clipboard's picture (…Images.cpp); signing
// signature markups (…Signatures.cpp).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineEvent.h"
#include "view/IRedlineableController.h"
#include "view/ZODController.h"

namespace OXU {

class CMeasureCategory;
class IDLRedactionScriptCallback;
class MacroTable;
class ZODControllerSearchHost;
class ZODRedlineRedaction;
struct SearchOptions;
struct HitRecord;
class CRedlineCheckviewElement;
struct ZODTextHighlight;
class CRedlineableDisplayListApp;
class IRedlineableDocument;
class ZODRedlineEditTool;
class CRedline_RasterTool;
class ZODRedlineTool;
class ZODMeasureBaseTool;

class ZODRedlineableController : public ZODController, public IRedlineableController, public IRedlineEventView {
 public:
  // Host events.
  enum MarkupEvent : int {
    kEventMarkupsChanged = 1,
    kEventTextEditBegan = 11,
    kEventTextEditEnded = 12,
    kEventMarkupsSelected = 19,
    kEventNothingSelected = 20,
    kEventMarkupGuid = 29,
    kEventMeasureCategoriesChanged = 38,
  };
  static constexpr int kToolEdit = 10;
  static constexpr int kToolText = 13;
  static constexpr int kToolRaster = 28;
  static constexpr int kToolStamp = 38;
  // The longest font name the defaults take.
  static constexpr int kMaxFontName = 511;

  ZODRedlineableController();
  ~ZODRedlineableController() override;

  // --- Tools ---
  void SelectTool(int id) override;
  void ResetTools() override;
  // The markup tool of an id; null for the viewing tools, the measurement markup tools and
  // unknown ids.
  ZODRedlineTool* FindRedlineTool(int id) const;
  // The measurement markup tool of an id (42 to 47, ZODRedlineMeasureTools.h); null otherwise.
  ZODMouseTool* FindMeasureMarkupTool(int id) const;
  ZODRedlineEditTool* GetEditTool() const;
  CRedline_RasterTool& GetRasterTool() const;

  // --- Commands (ZODRedlineableControllerCommands.cpp) ---
  void ZoomCommand(int code) override;
  void GetCommandState(int code, int& enabled, int& active) const override;

  // The cancel-selection command also ends the checkview highlight.
  void OnCommand(int code, int arg) override;

  // The markup under the pointer (kind 4; false for one without an author) before what the
  // base finds; false while no page is shown.
  bool GetEntityInfo(int x, int y, EntityInfo& info) override;

  // --- Base hooks ---
  void NotifyMarkupHover() override;
  int GetSelectedMarkupCount() override;
  int GetSelectedMarkupCountOnPage() override;
  void NotifyMarkupsChanged() override;
  void BeginTextEdit(CRedlineElement* element) override;
  CRedlineElement* GetEditedElement() override;
  void EndTextEdit() override;
  void GetPendingRasterFile(DLString& out) override { out = rasterImageFile_; }
  void GetPendingStampTemplate(DLString& out) override { out = stampFile_; }
  CRedlineElement* HitTestMarkup(int x, int y, bool& edge) override;
  void PlaceTextCaret(const DLPoint& point, bool collapse) override;
  void ClearMarkupSelection() override { ClearSelection(true); }
  void ShowChangemarkEntry(int index, int f1, int f2) override { GotoChangemarkByIndex(index, f1 != 0, f2 != 0, true); }
  // The view moves to the changemark's stored view; a page that cannot be loaded warns (5).
  void GotoChangemarkElement(CRedlineElement* changemark);
  ZODRedlineDocument* GetActiveRedlineDocument() override;
  void SetFontSize(float size, bool apply) override { SetMarkupFontSize(size, apply); }
  IRedlineableView* GetRedlineableView() override { return redlineableView_; }
  IRedlineableController* GetRedlineableControllerInterface() override { return this; }
  CRedlineElement* HitTestOwnMarkup(int x, int y, bool& edge) override;
  CRedlineElement* HitTestActiveMarkup(int x, int y, bool& edge) override;
  bool HasNoteOrHyperlink(CRedlineElement* element) override;
  bool IsBlockout(CRedlineElement* element) override;
  bool IsChangemark(CRedlineElement* element) override;
  int GetChangemarkIndex(CRedlineElement* element) override;
  const char16_t* GetHyperlinkText(CRedlineElement* element) override;
  void SetMarkupsDirty(bool dirty) override;
  void ReportMarkupEntity(CRedlineElement* element) override;
  void SetSignatureType(int value, bool apply);

  // --- Measure categories (ZODRedlineableControllerFiles.cpp) ---
  CMeasureCategory* FindMeasureCategory(const GUID& guid);
  // The new category's GUID; all zero without an active markup document.
  GUID CreateMeasureCategory(const DLString& name, const int32_t units[5], DLColor color);
  bool DeleteMeasureCategory(const GUID& guid);
  void SetMeasureCategoryVisible(CMeasureCategory* category, bool visible);
  bool IsMeasureCategoryVisible(const GUID& guid);
  void NotifyMeasureCategoriesChanged();
  void InvalidateMarkups(const std::vector<CRedlineElement*>& elements);

  // --- IRedlineableController ---
  void AttachRedlineableView(IRedlineableView* view) override;
  void DetachRedlineableView(IRedlineableView* view) override;
  IRedlineableView* GetAttachedRedlineableView() override { return redlineableView_; }
  ZODRedlineableController* GetController() override { return this; }
  void SetLineWidth(float value, bool apply) override;
  void SetLineStyle(int value, bool apply) override;
  void SetColor(DLColor value, bool apply) override;
  void SetSecondaryColor(DLColor value, bool apply) override;
  void SetBlockoutColor(DLColor value, bool apply) override;
  void SetBlockoutEdge(bool value, bool apply) override;
  void SetDrawStyle(int value, bool apply) override;
  void SetMarkupFontSize(float value, bool apply) override;
  void SetItalic(bool value, bool apply) override;
  void SetBold(bool value, bool apply) override;
  void SetUnderline(bool value, bool apply) override;
  void SetOpaque(int value, bool apply) override;
  void SetFontName(const DLString& value, bool apply) override;
  void SetHyperlink(const DLString& value, bool apply) override;
  void SetComment(const DLString& value, bool apply) override;
  void SetHasArrow1(bool value, bool apply) override;
  void SetArrow1Type(int value, bool apply) override;
  void SetArrow1Width(float value, bool apply) override;
  void SetArrow1Length(float value, bool apply) override;
  void SetHasArrow2(bool value, bool apply) override;
  void SetArrow2Type(int value, bool apply) override;
  void SetArrow2Width(float value, bool apply) override;
  void SetArrow2Length(float value, bool apply) override;
  void SetInvertMeasurements(bool value, bool apply) override;
  void SetLeaderVisible(bool value, bool apply) override;
  void SetCategoryGuid(const DLString& value, bool apply) override;
  void GetMarkupProperties(MarkupPropertyOutputs& out) override;
  bool SetRasterImageFile(const DLString& path) override;
  bool SetStampFile(const DLString& path) override;
  int FindMarkupPage(int direction) override;
  std::vector<ZODRedlineDocument*> GetRedlineDocuments() override;
  void ClearSelection(bool notify) override;
  bool CancelToolAction() override;
  void GotoChangemarkByIndex(int index, bool f1, bool f2, bool f3) override;
  void GotoChangemark(CRedlineElement* changemark, bool f1, bool f2, bool f3) override;
  void DeleteChangemarkByIndex(int index) override;
  void GotoMarkup(const GUID& guid) override;
  void GotoCheckview(const GUID& guid, bool select, bool f2, bool quiet, bool f3) override;
  Result DrawChangemarkView(int index, CColorRasterImageDC& image) override;
  void DeselectMarkup(const uint8_t* id) override;
  void FindStoredSearch(const TextSearchQuery& search, DLColor colour, int page) override;
  void CopySelectionToAllPages() override;
  void CopySelectionToPages(const std::vector<int>& pages) override;
  void BeginUndoGroup() override;
  void EndUndoGroup() override;
  int GetMarkupPage(const GUID& guid) override;
  void SetConsolidationEnabled(bool on) override { consolidationEnabled_ = on; }
  bool GetConsolidationEnabled() override { return consolidationEnabled_; }
  bool ConsolidateMarkups(bool takeOwnership) override;
  void SetAdoptOption(bool on) override { adoptOption_ = on; }
  bool GetAdoptOption() override { return adoptOption_; }
  void SetOptionFlag2(bool on) override { optionFlag2_ = on; }
  bool GetOptionFlag2() override { return optionFlag2_; }
  void SetMarkupFontAutoSize(bool on) override { markupFontAutoSize_ = on; }
  bool GetMarkupFontAutoSize() override { return markupFontAutoSize_; }
  void SetTextBoxOption(bool on) override { textBoxOption_ = on; }
  bool GetTextBoxOption() override { return textBoxOption_; }
  int CreateMarkupsWithUndo(const DLString& block, bool keepGuids, std::vector<GUID>& created) override;
  void ClearUndoHistory() override;
  void ApplyToActiveDocument() override;
  void SetFreeText(const DLString& text) override { freeText_ = text; }
  const char16_t* GetFreeText() override { return freeText_.GetLength() > 0 ? freeText_.GetData() : u""; }
  CRedlineElement* CreateChangemarkReply(const GUID& conversation, const DLString& reply, const DLString& state,
                                         const DLString& category, DLColor stateColor) override;
  CRedlineElement* CreateCheckviewReply(const GUID& conversation, const DLString& reply, int status) override;
  bool SetMarkupHyperlink(const GUID& guid, const DLString& text) override;
  void PassToCurrentTool(int value) override;
  void SetBlockoutEdgeForAll(bool value) override;
  CRedlineElementProperties* GetDefaultMarkupProperties() override;
  void GetCheckviewText(const GUID* guid, DLString& text, bool separate) override;
  void SetBlockoutOpacity(double value) override;
  double GetBlockoutOpacity() override;
  int DeleteMarkupsMatching(int32_t typeId) override;
  int DeleteMarkupsAccepted(const ZODRedlineElementFilter& filter) override;
  // Redacts every occurrence of the selected text (trimmed, at least two characters; matched
  // with its case when short, as a whole word when the selection is one).
  bool RedactTextLikeSelection() override;
  // --- The highlighted checkview and the active signature (ZODRedlineableControllerCheckviews.cpp) ---
  void AlterHighlightedCheckview(const DLString& text) override;
  void SetCheckviewTitle(const GUID& guid, const DLString& text) override;
  void EndCheckviewHighlight() override;
  void BeginCheckviewHighlight(const GUID& guid) override;
  void DeleteCheckview(const GUID& guid) override;
  void SetActiveSignature(CRedlineElement* element) override;
  // --- Page texts (ZODRedlineableControllerSearch.cpp) ---
  void MakeSearchPattern(const DLString& text, DLString& pattern) override;
  void GetPageText(int page, DLString& text, int offset) override;
  // --- Hits as selection groups (ZODRedlineableControllerHits.cpp) ---
  int ExportSearchHits(SelectionGroup& group, int flags, int pageOffset) override;
  int ExportMarkupHits(SelectionGroup& group, int flags, int pageOffset) override;
  void ImportSearchHits(const SelectionGroup& group, int pageOffset) override;
  void ImportMarkupHits(const SelectionGroup& group, int pageOffset) override;
  void ClearSearchHits() override;
  void ClearMarkupHits() override;
  int GetPageTextLength(int page) override;
  // --- Pictures of markups (ZODRedlineableControllerImages.cpp) ---
  bool ExportMarkupImage(const DLString& guid, const DLString& format, const DLString& path, int width, int height,
                         int quality, RECT& bounds) override;
  void PasteClipboardImage() override;
  // The memory file that the pasted picture passes through.
  static constexpr const char16_t* kClipboardImageFile = u":TMPQIV:clipboard_image.png";
  // --- Signatures (ZODRedlineableControllerSignatures.cpp) ---
  void ApplySignature(const GUID* guid, const DLString& pictureFile, const DLString& text, bool noUndo) override;
  // --- Text ranges (ZODRedlineableControllerTextRanges.cpp) ---
  // The part of every page (left, right, top, bottom in fractions of the page's extents) that
  // redaction candidates must lie in; one without width or height limits nothing.
  void SetRedactionRegionLimit(const DLRect& region) { regionLimit_ = region; }
  const DLRect& GetRedactionRegionLimit() const { return regionLimit_; }
  // Keeps, in order, the ranges whose characters all lie inside the region limit on their page;
  // a range without any placed character goes. Nothing changes without a view, a document, a
  // markup view or a region.
  void LimitRangesToRegion(std::vector<ZODTextHighlight>& ranges);
  void RemoveRedactedRanges(int page, std::vector<ZODTextHighlight>& ranges, int& flagged) override;
  int GetTextContext(const std::vector<ZODTextHighlight>& hits, int wordsBefore, int wordsAfter, DLString& before,
                     DLString& hit, DLString& after) override;
  void BeginCheckview(const GUID& guid) override;
  void SetChangemarkSourceText(const DLString& text) override { changemarkSourceText_ = text; }
  const DLString& GetChangemarkSourceText() override { return changemarkSourceText_; }
  void SetSignaturePrompt(bool on) override { signaturePrompt_ = on; }
  bool GetSignaturePrompt() override { return signaturePrompt_; }
  void SetAdHocSignatureCreation(bool on) override { adHocSignatureCreation_ = on; }
  bool GetAdHocSignatureCreation() override { return adHocSignatureCreation_; }

  // --- Find and redact (ZODRedlineableControllerRedaction.cpp) ---
  // A search of one form of the search language over the shown document, with the caller's
  // options (its colour is the default one), the hits shown in the view and handed back; the
  // search result (1 nothing anywhere, 2 nothing from here, 3 found).
  int FindAndRedactPhrase(const DLString& phrase, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindAndRedactAnyOf(const DLString& words, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindAndRedactMacro(const DLString& name, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindAndRedactPattern(const DLString& pattern, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindAndRedactRegex(const DLString& expression, const SearchOptions& options, std::vector<HitRecord>& results);
  int FindAndRedactName(const DLString& name, const SearchOptions& options, std::vector<HitRecord>& results);
  // The redaction engine over the shown document and the active markup document of the markup
  // view (oxu-redact runs the same engine without a window); null without a view and markup
  // view. Made again when the markup view shows another markup layer.
  ZODRedlineRedaction* GetRedaction();
  // Script runs and checks on the active markup document; the script reader's result flags.
  // Without an engine nothing runs and the flags are CANNOT_READ_FILE.
  int32_t RunScriptFromFile(const DLString& path, int& created, int& changed, int& removed,
                            IDLRedactionScriptCallback* observer);
  int32_t ValidateScriptFile(const DLString& path);
  // The last recorded session as an XML redaction script; the write's flags.
  int32_t WriteSessionScript(const DLString& path);

  // --- IRedlineEventView: undo events bring this controller's view back to their change ---
  int GetCurrentPage() const override { return ZODController::GetCurrentPage(); }
  DLRect GetVisibleRect() const override;
  void GotoPage(int page) override { ZODController::GotoPage(page); }
  void EnsureRectVisible(const DLRect& area) override;
  void RequestRedraw() override { RedrawView(false); }

 private:
  // Characters first..last of the page's text stand as one word: they begin and end with a
  // letter or digit, and what comes before and after them (the page's text must go on after
  // the last) is not one.
  bool SelectionIsWholeWord(int page, int first, int last);
  // The markup layer of the attached markup view; null without one.
  IRedlineableDocument* MarkupLayer() const;
  CRedlineableDisplayListApp* RedlineableApp() const;
  // A view and a markup view are attached and a page is shown.
  bool CanEditMarkups() const;
  // Editing is possible: the markup layer names an active markup document.
  bool HasEditableDocument() const;
  // An undo event of the kind for the current page of the active markup document, or null.
  ZODRedlineEvent* AddUndoEvent(int32_t kind);
  void MarkMarkupsForRedraw();
  // One undoable delete of the active document's markups of those GUIDs; how many.
  int DeleteMarkups(const std::vector<GUID>& guids);
  // The edit and paste commands.
  void UndoOrRedo(bool redo);
  void CopyCommand();
  void PasteCommand();
  // Before a paste: the edit tool becomes current, or, when it is and still carries markups of
  // a paste before, it places them at its last pointer position.
  void TakeOverEditTool();
  // The pasted markups follow the pointer from the page point until the user places them
  // (which ends the paste's undo group). Needs the view state.
  void CarryWithEditTool(std::vector<GUID> pasted, const DLPoint& pagePoint);
  void DeleteCommand();
  // The tool is stopped and set up afresh where it stands.
  void RestartTool(ZODRedlineTool& tool);
  // A measurement under way goes without a trace, and the tool forgets a held button so that its
  // release places nothing; false when the tool was between measurements.
  bool CancelMeasurement(ZODMeasureBaseTool& tool);
  // A property setter: a change event for the current page's selection (with apply), then the
  // value into the defaults.
  void ApplyProperty(PropertyMask bit, const std::function<void(CRedlineElementProperties&)>& assign, bool apply,
                     bool toDefaults = true);
  bool ApplyToSelection(PropertyMask bit, const std::function<void(CRedlineElementProperties&)>& assign);
  // The comment goes straight into a just-made markup whose creation is the last undo step.
  bool WriteCommentDirectly(const DLString& value);
  void ReadDefaults(MarkupPropertyOutputs& out, PropertyMask mask);
  // The markup of the hit test when it belongs to the active markup document (and its author
  // when `ownOnly`).
  CRedlineElement* FilterActive(CRedlineElement* element, bool ownOnly);

  // Hands the view a move to the markup's stored view (its page transform first computed for
  // the page when `placeOnPage`).
  void MoveToMarkup(CRedlineElement& markup, bool placeOnPage);
  // The host hears of a move to a changemark: the event the flags choose, then event 6.
  void ReportChangemarkMove(bool f1, bool f2, bool f3);
  // A reply of the type on page 0 of the active markup document, made as an undoable creation
  // by `fill` (which sets its own fields); null without a conversation or document.
  CRedlineElement* CreateReply(int32_t type, const GUID& conversation, const DLString& reply,
                               const std::function<void(CRedlineElement&)>& fill);
  int ExportHits(const std::vector<ZODTextHighlight>& hits, SelectionGroup& group, int flags, int pageOffset);
  // The hits a group stands for; false without a view or document.
  bool ImportHits(const SelectionGroup& group, int pageOffset, std::vector<ZODTextHighlight>& hits);
  // The checkview of the markup layer with the GUID (when `placed`, only one that lies on a
  // page of a markup document); null otherwise.
  CRedlineCheckviewElement* FindCheckview(const GUID& guid, bool placed) const;

  // The text markup being edited in place, found by its GUID in the active markup document
  // (which may let it go meanwhile).
  CRedlineTextElement* EditedText() const;


 protected:
  // One search of the form's prefix and the text, the options block left empty.
  virtual int FindInForm(const char16_t* prefix, const DLString& text, const SearchOptions& options,
                         std::vector<HitRecord>& results);

 private:

  IRedlineableView* redlineableView_ = nullptr;  // not owned
  std::unique_ptr<ZODControllerSearchHost> searchHost_;
  std::unique_ptr<MacroTable> macros_;
  std::unique_ptr<ZODRedlineRedaction> redaction_;
  IRedlineableDocument* redactionLayer_ = nullptr;  // the layer redaction_ was made for
  bool editing_ = false;
  GUID editedGuid_{};
  CRedlineTextElement editSnapshot_;
  std::vector<std::unique_ptr<ZODRedlineTool>> tools_;
  std::vector<std::unique_ptr<ZODMouseTool>> measureTools_;
  DLString freeText_;
  DLString rasterImageFile_;
  DLString stampFile_;
  bool selectionNotified_ = false;
  bool consolidationEnabled_ = false;
  bool optionFlag2_ = false;
  bool adoptOption_ = false;
  bool markupFontAutoSize_ = true;
  bool textBoxOption_ = false;
  bool adHocSignatureCreation_ = true;
  bool signaturePrompt_ = false;
  DLString changemarkSourceText_;
  GUID highlightedCheckview_{};
  bool checkviewHighlighted_ = false;
  GUID activeSignature_{};
  bool signatureActive_ = false;
  DLRect regionLimit_;
};

}  // namespace OXU
