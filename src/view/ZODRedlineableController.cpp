/*
 * Connects the markup tools, the selection and the undo history to the markup view attached to the
 * controller. Requests for markup data go from that view to its markup layer and on to the active
 * markup document, and each step may be null, so the methods answer with null, 0, false or -1 when
 * something is absent. Changes set the view's changed flag, and selection changes can also send an
 * event. The tools belong to the controller and must be reset before they are destroyed.
 */
#include "view/ZODRedlineableController.h"

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/ZODRedlineRedaction.h"
#include "render/ZODViewState.h"
#include "view/IRedlineableView.h"
#include "view/ZODControllerSearchHost.h"
#include "view/ZODRedlineEditTool.h"
#include "view/ZODRedlineMeasureTools.h"
#include "view/ZODRedlinePictureTools.h"
#include "view/ZODView.h"

namespace OXU {

// The tools receive this pointer while the controller is still under construction;
// MakeRedlineTools does no more than store it through SetController.
ZODRedlineableController::ZODRedlineableController()
    : tools_(MakeRedlineTools(this)), measureTools_(MakeRedlineMeasureTools(this)) {}

// Virtual calls made from here reach this class's versions, not those of a derived class, whose
// part is already gone.
ZODRedlineableController::~ZODRedlineableController() {
  if (redlineableView_ != nullptr) DetachRedlineableView(redlineableView_);
  // The base tool becomes current before the markup tools go.
  if (GetView() != nullptr) {
    DetachView(GetView());
  } else {
    // Without a view there is nothing to detach, so the tools are reset directly.
    ResetTools();
  }
}

// --- Tools ---

ZODRedlineTool* ZODRedlineableController::FindRedlineTool(int id) const {
  for (const auto& tool : tools_)
    if (tool->GetToolId() == id) return tool.get();
  return nullptr;
}

// Measurement tools sit in their own list because they are not ZODRedlineTool objects;
// MakeRedlineTools skips their table entries.
ZODMouseTool* ZODRedlineableController::FindMeasureMarkupTool(int id) const {
  for (const auto& tool : measureTools_)
    if (tool->GetToolId() == id) return tool.get();
  return nullptr;
}

// The cast is unchecked: it relies on the table entry for kToolEdit being built as a
// ZODRedlineEditTool.
ZODRedlineEditTool* ZODRedlineableController::GetEditTool() const {
  return static_cast<ZODRedlineEditTool*>(FindRedlineTool(kToolEdit));
}

// Returns a reference, so the kToolRaster entry must stay in the tool table and be built as a
// CRedline_RasterTool.
CRedline_RasterTool& ZODRedlineableController::GetRasterTool() const {
  return *static_cast<CRedline_RasterTool*>(FindRedlineTool(kToolRaster));
}

// Markup tools are looked up first, then the measurement tools; any other id falls through to the
// base controller.
void ZODRedlineableController::SelectTool(int id) {
  if (ZODRedlineTool* tool = FindRedlineTool(id)) {
    SetCurrentTool(tool);
    return;
  }
  if (ZODMouseTool* tool = FindMeasureMarkupTool(id)) {
    SetCurrentTool(tool);
    return;
  }
  ZODController::SelectTool(id);
}

void ZODRedlineableController::ResetTools() {
  // The base reset comes first, so that no markup tool is still current while the loops below take
  // the view state from each one.
  ZODController::ResetTools();
  editing_ = false;
  for (auto& tool : tools_) {
    tool->Attach(nullptr);
    tool->Detach();
    tool->Reset();
  }
  for (auto& tool : measureTools_) {
    tool->Attach(nullptr);
    tool->Detach();
  }
}

// The first Reset drops the operation under way, and the second drops whatever attaching began, so
// the tool starts idle on the current view state.
void ZODRedlineableController::RestartTool(ZODRedlineTool& tool) {
  tool.Detach();
  tool.Reset();
  tool.Attach(GetViewStatePtr());
  tool.Reset();
  tool.AfterEvent();
}

void ZODRedlineableController::PassToCurrentTool(int value) {
  auto* tool = dynamic_cast<ZODRedlineTool*>(GetCurrentTool());
  // The base AcceptsValue refuses every value, so a tool restarts only if it overrides that; the
  // view is redrawn in either case.
  if (tool != nullptr && tool->AcceptsValue(value)) RestartTool(*tool);
  RedrawView(false);
}

// --- The markup view and its layer ---

void ZODRedlineableController::AttachRedlineableView(IRedlineableView* view) {
  if (view == nullptr) return;
  redlineableView_ = view;
  view->SetMarkupController(this);
}

// A view other than the attached one is ignored, so a late detach cannot disconnect its successor.
void ZODRedlineableController::DetachRedlineableView(IRedlineableView* view) {
  if (view == nullptr || view != redlineableView_) return;
  view->ClearMarkupController();
  redlineableView_ = nullptr;
}

IRedlineableDocument* ZODRedlineableController::MarkupLayer() const {
  return redlineableView_ != nullptr ? redlineableView_->GetRedlineDocument() : nullptr;
}

CRedlineableDisplayListApp* ZODRedlineableController::RedlineableApp() const {
  CDisplayListApp* app = GetOwner();
  return app != nullptr ? app->GetRedlineableApp() : nullptr;
}

// Does not look for an active markup document; HasEditableDocument answers that separately, and
// CreateMarkupsWithUndo needs both conditions.
bool ZODRedlineableController::CanEditMarkups() const {
  return GetView() != nullptr && redlineableView_ != nullptr && !HasNoPage();
}

bool ZODRedlineableController::HasEditableDocument() const {
  const IRedlineableDocument* layer = MarkupLayer();
  return layer != nullptr && layer->GetActiveRedlineDocument() != nullptr;
}

ZODRedlineDocument* ZODRedlineableController::GetActiveRedlineDocument() {
  IRedlineableDocument* layer = MarkupLayer();
  return layer != nullptr ? layer->GetActiveRedlineDocument() : nullptr;
}

std::vector<ZODRedlineDocument*> ZODRedlineableController::GetRedlineDocuments() {
  return redlineableView_ != nullptr ? redlineableView_->GetRedlineDocumentList() : std::vector<ZODRedlineDocument*>();
}

// Returns null without an active document, so callers check before adding elements. The event
// records the current page and this controller as its view.
ZODRedlineEvent* ZODRedlineableController::AddUndoEvent(int32_t kind) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  return document != nullptr ? document->AddUndoEvent(kind, ZODController::GetCurrentPage(), this, true) : nullptr;
}

void ZODRedlineableController::MarkMarkupsForRedraw() {
  if (redlineableView_ != nullptr) redlineableView_->SetMarkupsChanged(true);
}

void ZODRedlineableController::SetMarkupsDirty(bool dirty) {
  if (redlineableView_ != nullptr) redlineableView_->SetMarkupsChanged(dirty);
}

// The flag is set before the event goes out, so a handler that redraws at once already finds the
// markups marked as changed.
void ZODRedlineableController::NotifyMarkupsChanged() {
  MarkMarkupsForRedraw();
  SendEvent(kEventMarkupsChanged);
}

// --- IRedlineEventView ---

DLRect ZODRedlineableController::GetVisibleRect() const {
  const ZODViewState* state = GetViewStatePtr();
  return state != nullptr ? state->GetVisiblePageRect() : DLRect();
}

void ZODRedlineableController::EnsureRectVisible(const DLRect& area) {
  if (ZODView* view = GetView()) view->EnsureRectVisible(area);
}

// --- Selection ---

int ZODRedlineableController::GetSelectedMarkupCount() {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  return HasNoPage() || document == nullptr ? 0 : document->CountSelected();
}

int ZODRedlineableController::GetSelectedMarkupCountOnPage() {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (HasNoPage() || document == nullptr) return 0;
  int count = 0;
  document->VisitSelectedGuids(ZODController::GetCurrentPage(), [&count](const GUID&) { ++count; });
  return count;
}

// Sends an event only when the page goes from no selection to some or back. Starting with the flag
// false, successive counts of 0, 2, 3, 0 send kEventMarkupsSelected at the 2 and
// kEventNothingSelected at the last 0.
void ZODRedlineableController::NotifyMarkupHover() {
  if (HasNoPage() || GetOwner() == nullptr) return;
  if (GetSelectedMarkupCountOnPage() == 0) {
    if (!selectionNotified_) return;
    selectionNotified_ = false;
    SendEvent(kEventNothingSelected);
    return;
  }
  if (selectionNotified_) return;
  // Set before sending, so a handler that calls back in here does not send the event again.
  selectionNotified_ = true;
  SendEvent(kEventMarkupsSelected);
}

// With `notify` false the event and the redraw mark are left out, but measure points, text editing
// and the checkview highlight still end.
void ZODRedlineableController::ClearSelection(bool notify) {
  if (HasNoPage()) return;
  if (ZODRedlineDocument* document = GetActiveRedlineDocument()) document->DeselectAll();
  if (notify) NotifyMarkupsChanged();
  ClearMeasurePoints();
  EndTextEdit();
  EndCheckviewHighlight();
}

// `id` must point to the 16 bytes of a GUID; one that matches no selected markup changes nothing.
void ZODRedlineableController::DeselectMarkup(const uint8_t* id) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (id == nullptr || document == nullptr) return;
  std::vector<CRedlineElement*> selected;
  document->CollectSelected(selected);
  for (CRedlineElement* element : selected) {
    if (std::memcmp(&element->GetGuid(), id, sizeof(GUID)) != 0) continue;
    // Editing ends while the element is still selected; the selection is then read afresh, so an
    // element already deselected by that point sends no event from here.
    if (element == EditedText()) EndTextEdit();
    if (element->IsSelected()) {
      element->Deselect();
      NotifyMarkupsChanged();
    }
    return;
  }
}

// Searches all the view's markup documents, not just the active one. An element without a page
// counts as not found there, and the search goes on.
int ZODRedlineableController::GetMarkupPage(const GUID& guid) {
  if (GetView() == nullptr) return -1;
  for (ZODRedlineDocument* document : GetRedlineDocuments()) {
    const CRedlineElement* element = document->FindElementByGuid(guid);
    if (element != nullptr && element->GetPage() != nullptr) return element->GetPage()->GetPageIndex();
  }
  return -1;
}

// --- Hit tests and markup queries ---

CRedlineElement* ZODRedlineableController::HitTestMarkup(int x, int y, bool& edge) {
  // Cleared first, so the caller gets a defined value even without a markup view.
  edge = false;
  return redlineableView_ != nullptr ? redlineableView_->PickMarkupAt(x, y, edge) : nullptr;
}

// An element of another document is refused even when `ownOnly` is false. Ownership compares
// author names without regard to case, and an element without an author is nobody's own.
CRedlineElement* ZODRedlineableController::FilterActive(CRedlineElement* element, bool ownOnly) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (element == nullptr || document == nullptr || element->GetRedlineDocument() != document) return nullptr;
  if (!ownOnly) return element;
  const ZODRedlineAuthor* author = element->GetAuthor();
  return author != nullptr && SameTextNoCase(author->GetName(), document->GetAuthorName()) ? element : nullptr;
}

CRedlineElement* ZODRedlineableController::HitTestOwnMarkup(int x, int y, bool& edge) {
  return FilterActive(HitTestMarkup(x, y, edge), true);
}

CRedlineElement* ZODRedlineableController::HitTestActiveMarkup(int x, int y, bool& edge) {
  return FilterActive(HitTestMarkup(x, y, edge), false);
}

bool ZODRedlineableController::HasNoteOrHyperlink(CRedlineElement* element) {
  return element != nullptr && (element->GetTypeId() == kRedlineChangemark || element->GetHyperlink().GetLength() > 0);
}

bool ZODRedlineableController::IsBlockout(CRedlineElement* element) {
  return element != nullptr && element->GetTypeId() == kRedlineBlockout;
}

bool ZODRedlineableController::IsChangemark(CRedlineElement* element) {
  return element != nullptr && element->GetTypeId() == kRedlineChangemark;
}

// 0 is the first index and also the answer for anything that cannot be found, so the result means
// something only for a known changemark.
int ZODRedlineableController::GetChangemarkIndex(CRedlineElement* element) {
  CRedlineableDisplayListApp* app = RedlineableApp();
  if (!IsChangemark(element) || app == nullptr) return 0;
  const int index = app->FindChangemark(&element->GetGuid());
  return index >= 0 ? index : 0;
}

const char16_t* ZODRedlineableController::GetHyperlinkText(CRedlineElement* element) {
  return element != nullptr && element->GetHyperlink().GetLength() > 0 ? element->GetHyperlink().GetData() : u"";
}

void ZODRedlineableController::ReportMarkupEntity(CRedlineElement* element) {
  CDisplayListApp* app = GetOwner();
  CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
  if (element == nullptr || callback == nullptr) return;
  callback->SignMarkup(reinterpret_cast<const uint8_t*>(&element->GetGuid()), 0);
  // The active document counts as modified whatever the host did with the element.
  if (ZODRedlineDocument* document = GetActiveRedlineDocument()) document->SetModified();
}

// --- Changemarks, undo history and consolidation through the markup layer ---

void ZODRedlineableController::DeleteChangemarkByIndex(int index) {
  // The selection and any text editing end before the deletion, so neither still refers to the
  // changemark being removed.
  ClearSelection(true);
  RedrawView(false);
  if (CRedlineableDisplayListApp* app = RedlineableApp()) app->DeleteChangemark(index);
}

int ZODRedlineableController::FindMarkupPage(int direction) {
  IRedlineableDocument* layer = MarkupLayer();
  if (GetView() == nullptr || layer == nullptr || HasNoPage()) return -1;
  return layer->FindMarkupPage(direction, ZODController::GetCurrentPage());
}

// `created` is appended to, never cleared: with 2 GUIDs in it and 3 markups made, it ends with 5.
// A failed creation leaves it untouched.
int ZODRedlineableController::CreateMarkupsWithUndo(const DLString& block, bool keepGuids, std::vector<GUID>& created) {
  IRedlineableDocument* layer = MarkupLayer();
  if (!CanEditMarkups() || layer == nullptr || GetActiveRedlineDocument() == nullptr) return 0;
  std::vector<GUID> made;
  const int result = layer->CreateMarkups(ZODController::GetCurrentPage(), block, keepGuids, made);
  if (result == 0 || made.empty()) return result;
  if (ZODRedlineEvent* creation = AddUndoEvent(kRedlineEventCreate)) {
    for (const GUID& guid : made) creation->AddElement(guid);
    // Runs after all the GUIDs are in, so the event covers the whole block as one undo step.
    creation->Redo(true);
  }
  created.insert(created.end(), made.begin(), made.end());
  MarkMarkupsForRedraw();
  return result;
}

void ZODRedlineableController::ApplyToActiveDocument() {
  IRedlineableDocument* layer = MarkupLayer();
  if (GetView() != nullptr && layer != nullptr && !HasNoPage()) layer->SetActiveUndoView(this);
}

void ZODRedlineableController::ClearUndoHistory() {
  if (GetView() == nullptr || HasNoPage()) return;
  if (ZODRedlineDocument* document = GetActiveRedlineDocument()) document->ClearUndoHistory();
}

// Returns false without touching any document while consolidation is switched off.
bool ZODRedlineableController::ConsolidateMarkups(bool takeOwnership) {
  IRedlineableDocument* layer = MarkupLayer();
  if (!consolidationEnabled_ || GetView() == nullptr || layer == nullptr) return false;
  return layer->MergeAttachedDocuments(takeOwnership);
}

// Adds a marker to the same history as the edits, so each call needs a matching EndUndoGroup after
// the grouped events.
void ZODRedlineableController::BeginUndoGroup() {
  if (!HasNoPage()) AddUndoEvent(kRedlineEventGroupStart);
}

void ZODRedlineableController::EndUndoGroup() {
  if (!HasNoPage()) AddUndoEvent(kRedlineEventGroupEnd);
}

}  // namespace OXU
