// The markup controller as the control, the views, the markup tools and the markup bars reach
// it: the markup view it works on, the markup properties of the selection and of new markups,
// the selection, undo groups, copying markups to pages, the flags its callers keep on it,
// blockout opacity and the measure categories' visibility. Operations that touch markups do
// nothing while no page is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "markup/model/ZODChangemarkReport.h"
#include "platform/wintypes.h"

namespace OXU {

class CColorRasterImageDC;
class CRedlineElement;
class CRedlineElementProperties;
class IRedlineableView;
class SelectionGroup;
struct ZODTextHighlight;
class ZODRedlineableController;
class ZODRedlineDocument;
class ZODRedlineElementFilter;
struct TextSearchQuery;

// What GetMarkupProperties fills: the properties of the current page's selection, else the
// defaults for new markups. The texts are copied into the caller's buffers, cut to fit.
struct MarkupPropertyOutputs {
  float lineWidth = 0;
  DLColor color;
  DLColor secondaryColor;
  DLColor blockoutColor;
  bool blockoutEdge = false;
  int drawStyle = 0;
  int lineStyle = 0;
  char16_t* fontName = nullptr;
  int fontNameLength = 0;
  char16_t* hyperlink = nullptr;
  int hyperlinkLength = 0;
  char16_t* comment = nullptr;
  int commentLength = 0;
  float fontSize = 0;
  int opaque = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hasArrow1 = false;
  int arrow1Type = 0;
  float arrow1Width = 0;
  float arrow1Length = 0;
  bool hasArrow2 = false;
  int arrow2Type = 0;
  float arrow2Width = 0;
  float arrow2Length = 0;
  char16_t* categoryGuid = nullptr;
  int categoryGuidLength = 0;
  bool invertMeasurements = false;
  bool leaderVisible = false;
  // 0 nothing read; -1 read (a selection or the defaults).
  int result = 0;
  // The properties the outputs hold.
  uint32_t mask = 0;
  // The properties that apply to every selected markup (or to the current tool), whether or not
  // the selected markups agree on their values.
  uint32_t applicable = 0;
  int signatureType = 0;
};

// As a snapshot source it draws a changemark's stored view of its page for the changemark
// report, while the document grants the right to copy.
class IRedlineableController : public IChangemarkSnapshotSource {
 public:
  virtual ~IRedlineableController() = default;

  // --- The markup view ---
  // Stores the view's markup side and gives it this controller; null changes nothing.
  virtual void AttachRedlineableView(IRedlineableView* view) = 0;
  // Only the attached view is let go.
  virtual void DetachRedlineableView(IRedlineableView* view) = 0;
  virtual IRedlineableView* GetAttachedRedlineableView() = 0;
  virtual ZODRedlineableController* GetController() = 0;

  // --- Markup properties: the selection on the current page (with apply) and the defaults ---
  virtual void SetLineWidth(float value, bool apply) = 0;
  virtual void SetLineStyle(int value, bool apply) = 0;
  virtual void SetColor(DLColor value, bool apply) = 0;
  virtual void SetSecondaryColor(DLColor value, bool apply) = 0;
  virtual void SetBlockoutColor(DLColor value, bool apply) = 0;
  virtual void SetBlockoutEdge(bool value, bool apply) = 0;
  virtual void SetDrawStyle(int value, bool apply) = 0;
  virtual void SetMarkupFontSize(float value, bool apply) = 0;
  virtual void SetItalic(bool value, bool apply) = 0;
  virtual void SetBold(bool value, bool apply) = 0;
  virtual void SetUnderline(bool value, bool apply) = 0;
  virtual void SetOpaque(int value, bool apply) = 0;
  virtual void SetFontName(const DLString& value, bool apply) = 0;
  virtual void SetHyperlink(const DLString& value, bool apply) = 0;
  // The comment never goes into the defaults.
  virtual void SetComment(const DLString& value, bool apply) = 0;
  virtual void SetHasArrow1(bool value, bool apply) = 0;
  virtual void SetArrow1Type(int value, bool apply) = 0;
  virtual void SetArrow1Width(float value, bool apply) = 0;
  virtual void SetArrow1Length(float value, bool apply) = 0;
  virtual void SetHasArrow2(bool value, bool apply) = 0;
  virtual void SetArrow2Type(int value, bool apply) = 0;
  virtual void SetArrow2Width(float value, bool apply) = 0;
  virtual void SetArrow2Length(float value, bool apply) = 0;
  virtual void SetInvertMeasurements(bool value, bool apply) = 0;
  virtual void SetLeaderVisible(bool value, bool apply) = 0;
  virtual void SetCategoryGuid(const DLString& value, bool apply) = 0;
  virtual void GetMarkupProperties(MarkupPropertyOutputs& out) = 0;

  // --- Files the raster and stamp tools place; false, keeping the one before, when refused ---
  virtual bool SetRasterImageFile(const DLString& path) = 0;
  virtual bool SetStampFile(const DLString& path) = 0;

  // --- Markup documents and the selection ---
  // The first (1), next (2), previous (3) or last (4) page with markups from the current page;
  // the current page when there is none, -1 without a view.
  virtual int FindMarkupPage(int direction) = 0;
  virtual ZODRedlineDocument* GetActiveRedlineDocument() = 0;
  virtual std::vector<ZODRedlineDocument*> GetRedlineDocuments() = 0;
  virtual void ClearSelection(bool notify) = 0;
  // Cancels what the current tool is doing (a markup being drawn goes without a trace); false
  // when it was doing nothing.
  virtual bool CancelToolAction() = 0;
  // Moves the view to a changemark of the application's list (and makes it the current one);
  // the flags choose the event that tells the host (17 with the first and second, 13 with the
  // first alone, 5 with the third alone, else 1).
  virtual void GotoChangemarkByIndex(int index, bool f1, bool f2, bool f3) = 0;
  virtual void GotoChangemark(CRedlineElement* changemark, bool f1, bool f2, bool f3) = 0;
  virtual void DeleteChangemarkByIndex(int index) = 0;
  // Moves the view to the stored view of the markup with the GUID, in any markup document.
  virtual void GotoMarkup(const GUID& guid) = 0;
  // Takes the markup with the 16-byte identifier out of the selection.
  virtual void DeselectMarkup(const uint8_t* id) = 0;
  // Runs a find-all search that the document keeps over the page (every page for -1) and shows
  // its hits as the view's markup text highlights; `colour` marks the expressions the search
  // gives no colour of their own.
  virtual void FindStoredSearch(const TextSearchQuery& search, DLColor colour, int page) = 0;
  virtual void CopySelectionToAllPages() = 0;
  virtual void CopySelectionToPages(const std::vector<int>& pages) = 0;
  virtual void BeginUndoGroup() = 0;
  virtual void EndUndoGroup() = 0;
  // The page of the markup in any markup document; -1 when none has it.
  virtual int GetMarkupPage(const GUID& guid) = 0;

  // --- Flags kept for callers ---
  virtual void SetConsolidationEnabled(bool on) = 0;
  virtual bool GetConsolidationEnabled() = 0;
  // Merges the other markup documents into the active one; false unless consolidation is on.
  virtual bool ConsolidateMarkups(bool takeOwnership) = 0;
  // With the adopt option on, a Shift-press of the edit tool on another author's markup takes
  // that markup over for the document's author.
  virtual void SetAdoptOption(bool on) = 0;
  virtual bool GetAdoptOption() = 0;
  virtual void SetOptionFlag2(bool on) = 0;
  virtual bool GetOptionFlag2() = 0;
  virtual void SetMarkupFontAutoSize(bool on) = 0;
  virtual bool GetMarkupFontAutoSize() = 0;
  // With the text-box option on, a text markup drawn as a box takes its font size from the
  // box's height and makes it the default.
  virtual void SetTextBoxOption(bool on) = 0;
  virtual bool GetTextBoxOption() = 0;
  // Makes the markups of a block in the clipboard's private format on the current page of the
  // active markup document as one undoable creation, keeping the block's GUIDs when asked;
  // their GUIDs are appended to `created`. How many were made (0 without a view or document).
  virtual int CreateMarkupsWithUndo(const DLString& block, bool keepGuids, std::vector<GUID>& created) = 0;

  // --- Undo, tools and the defaults ---
  virtual void ClearUndoHistory() = 0;
  // The active markup document's undo events bring this controller's view back to their change.
  virtual void ApplyToActiveDocument() = 0;
  virtual void SetFreeText(const DLString& text) = 0;
  // Never null.
  virtual const char16_t* GetFreeText() = 0;
  // A reply to a changemark's or a checkview's conversation, made in the active markup document
  // as an undoable creation; null without a conversation or document. A changemark reply may
  // override the state, category and state colour.
  virtual CRedlineElement* CreateChangemarkReply(const GUID& conversation, const DLString& reply, const DLString& state,
                                                 const DLString& category, DLColor stateColor) = 0;
  virtual CRedlineElement* CreateCheckviewReply(const GUID& conversation, const DLString& reply, int status) = 0;
  // Own markups of the active document only; false otherwise.
  virtual bool SetMarkupHyperlink(const GUID& guid, const DLString& text) = 0;
  virtual void PassToCurrentTool(int value) = 0;
  virtual void SetBlockoutEdgeForAll(bool value) = 0;
  virtual CRedlineElementProperties* GetDefaultMarkupProperties() = 0;
  virtual void NotifyMarkupsChanged() = 0;
  // The page text under the placed markup of that GUID, range after range; with `separate` a
  // line feed opens each range after the first unless the text already ends with one. Empty
  // without a GUID, a view or such a markup.
  virtual void GetCheckviewText(const GUID* guid, DLString& text, bool separate) = 0;
  // Clamped to 0..1; shown at once, never saved with the settings.
  virtual void SetBlockoutOpacity(double value) = 0;
  virtual double GetBlockoutOpacity() = 0;
  // Deletes the markups of that type from every page (undoably); how many.
  virtual int DeleteMarkupsMatching(int32_t typeId) = 0;
  // Deletes the active document's markups that the filter accepts, as one undoable change;
  // how many.
  virtual int DeleteMarkupsAccepted(const ZODRedlineElementFilter& filter) = 0;
  // Redacting text like the selection runs through find and redact, which the controller does
  // not run yet: nothing is redacted and the answer is false.
  virtual bool RedactTextLikeSelection() = 0;
  // The text as a search expression that matches it literally, white space as any white space.
  virtual void MakeSearchPattern(const DLString& text, DLString& pattern) = 0;
  // The text of page `page - offset` (empty without a view, a document or such a page).
  virtual void GetPageText(int page, DLString& text, int offset) = 0;
  // The view's search hits (or the markup view's markup hits) as a selection group, emptied
  // first: with flag 2 each selection holds the hit's text, with 1 its colour, with 4 its range
  // (a page range, the page moved by `pageOffset`, when a flag above 0x7FFF is set, else a range
  // of the whole document's text). How many hits; 0 with flags 0.
  virtual int ExportSearchHits(SelectionGroup& group, int flags, int pageOffset) = 0;
  virtual int ExportMarkupHits(SelectionGroup& group, int flags, int pageOffset) = 0;
  // A selection group back as the hits (page ranges moved back by `pageOffset`, cut to the
  // page's text); an empty group clears them.
  virtual void ImportSearchHits(const SelectionGroup& group, int pageOffset) = 0;
  virtual void ImportMarkupHits(const SelectionGroup& group, int pageOffset) = 0;
  virtual void ClearSearchHits() = 0;
  virtual void ClearMarkupHits() = 0;
  // --- The checkview shown highlighted: at most one at a time ---
  // Moves the view to a checkview and highlights it, selected when asked. Unless `quiet` the
  // host hears of it first (42 with select, f3 and f2; 43 with select and f3; else 44).
  virtual void GotoCheckview(const GUID& guid, bool select, bool f2, bool quiet, bool f3) = 0;
  // Changes the highlighted checkview's instruction as an undoable step.
  virtual void AlterHighlightedCheckview(const DLString& text) = 0;
  // The same for the placed checkview of that GUID, highlighted or not.
  virtual void SetCheckviewTitle(const GUID& guid, const DLString& text) = 0;
  virtual void EndCheckviewHighlight() = 0;
  // Only a checkview is highlighted.
  virtual void BeginCheckviewHighlight(const GUID& guid) = 0;
  virtual void DeleteCheckview(const GUID& guid) = 0;
  // A checkview of the active markup document is being drawn: it is marked new, and the
  // controller presents it from the press on, so that it shows while it is dragged.
  virtual void BeginCheckview(const GUID& guid) = 0;
  // The text a changemark note is made for (the selected text of the two text tools); empty
  // when none. Kept only while the note is made.
  virtual void SetChangemarkSourceText(const DLString& text) = 0;
  virtual const DLString& GetChangemarkSourceText() = 0;
  // Set by the host: a signature markup placed with the signature tool is filled by the host at
  // once.
  virtual void SetSignaturePrompt(bool on) = 0;
  virtual bool GetSignaturePrompt() = 0;
  virtual void SetAdHocSignatureCreation(bool on) = 0;
  virtual bool GetAdHocSignatureCreation() = 0;
  // The signature item to sign next (null: none), shown as such.
  virtual void SetActiveSignature(CRedlineElement* element) = 0;
  // Has the host sign the signature markup.
  virtual void ReportMarkupEntity(CRedlineElement* element) = 0;
  // The length of the page's text; 0 without a view or document, or while no page is shown.
  virtual int GetPageTextLength(int page) = 0;
  // --- Pictures of markups ---
  // Renders the view a markup remembers (its page, view state and layer table) at width x
  // height pixels into a JPEG ("jpg", quality 0 to 100) or PNG ("png") file; the format's name
  // may start with a dot and is compared without case. `bounds` receives the markup's stored
  // bounds once the markup is found with its stored view. Every failure adds a warning to the
  // process's list: 33 bad arguments, 34 no view, markup view or owner, 35 no markup of that
  // GUID, 7 a markup without a page or stored view, 15 the file could not be written.
  virtual bool ExportMarkupImage(const DLString& guid, const DLString& format, const DLString& path, int width,
                                 int height, int quality, RECT& bounds) = 0;
  // Places the clipboard's picture (an uncompressed 24- or 32-bit bitmap) as a raster markup at
  // its pixel size, upright, centred on the pointer's last position (the view's centre without
  // a tool), as one undoable creation; the edit tool then carries it until the user places it.
  // Nothing without such a bitmap, an active markup document or a view.
  virtual void PasteClipboardImage() = 0;
  // --- Signatures ---
  // Signs the signature markup of the active markup document with that GUID: with the picture
  // file alone, or, given a text, with that picture (a narrow transparent strip without one)
  // and the text's lines written beside it. An undoable step unless `noUndo`. Nothing without a
  // view, a shown page or such a markup, or when the picture cannot be made.
  virtual void ApplySignature(const GUID* guid, const DLString& pictureFile, const DLString& text, bool noUndo) = 0;
  // --- Text ranges ---
  // Drops the ranges that lie wholly inside text the markup documents already redact, keeping
  // the others in order; each dropped range with its flag set adds one to `flagged`. The page
  // argument is not looked at.
  virtual void RemoveRedactedRanges(int page, std::vector<ZODTextHighlight>& ranges, int& flagged) = 0;
  // The words before each hit, its text and the words after, appended hit after hit; how many
  // hits gave text (0 without a view or document).
  virtual int GetTextContext(const std::vector<ZODTextHighlight>& hits, int wordsBefore, int wordsAfter,
                             DLString& before, DLString& hit, DLString& after) = 0;
};

}  // namespace OXU
