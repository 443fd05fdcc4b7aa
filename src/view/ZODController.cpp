/*
 * Routes pointer, wheel and command input to one current mouse tool, chosen from a fixed set that
 * the controller creates and owns. AttachView ties the current tool to a view and its view state,
 * both borrowed, and DetachView unties them and returns to the select tool. Most input is dropped
 * until the view has a page with known extents, and each input handler ends with the tool's
 * AfterEvent. Tool changes, redraws and hover go back to the view or, as events, to the host's
 * callback.
 */
#include "view/ZODController.h"

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "displaylist/elements/ZODElement.h"
#include "generator/CDisplayListApp.h"
#include "render/ZODViewState.h"
#include "view/ZODMagnifierTool.h"
#include "view/ZODMeasureTools.h"
#include "view/ZODMouseTool.h"
#include "view/ZODNavigationTools.h"
#include "view/ZODRegionTools.h"
#include "view/ZODSelectionTools.h"
#include "view/ZODView.h"

namespace OXU {

ZODController::ZODController() {
  tools_.push_back(std::make_unique<ZODPanTool>());
  tools_.push_back(std::make_unique<ZODZoomTool>());
  tools_.push_back(std::make_unique<ZODSlideZoomTool>());
  tools_.push_back(std::make_unique<ZODRotateTool>());
  tools_.push_back(std::make_unique<ZODMagnifierTool>());
  tools_.push_back(std::make_unique<ZODSourceDocSelectTool>());
  tools_.push_back(std::make_unique<ZODPrintRegionTool>());
  tools_.push_back(std::make_unique<ZODCopyRegionTool>());
  tools_.push_back(std::make_unique<ZODCalibrateTool>());
  tools_.push_back(std::make_unique<ZODMeasureLineTool>());
  tools_.push_back(std::make_unique<ZODMeasurePolygonTool>());
  tools_.push_back(std::make_unique<ZODMeasurePolylineTool>());
  tools_.push_back(std::make_unique<ZODMeasureRectTool>());
  tools_.push_back(std::make_unique<ZODMeasureCountTool>());
  tools_.push_back(std::make_unique<ZODAlignCompareDocsTool>());
  tools_.push_back(std::make_unique<ZODMeasureCircleTool>());
  for (auto& tool : tools_) tool->SetController(this);
  // The result is used unchecked here and in ResetTools, so one of the tools above must report
  // kToolSelect as its id.
  currentTool_ = FindTool(kToolSelect);
  currentTool_->Attach(nullptr);
  currentTool_->AfterEvent();
  previousToolId_ = kToolSelect;
}

ZODController::~ZODController() {
  // The view holds pointers to this controller and its current tool; they have to be taken back
  // before the tools are destroyed with the controller.
  if (view_ != nullptr) DetachView(view_);
  currentTool_->SetController(nullptr);
  currentTool_->Detach();
  currentTool_->AfterEvent();
}

// Returns the first match in creation order, or null for an id that no tool reports.
ZODMouseTool* ZODController::FindTool(int id) const {
  for (const auto& tool : tools_)
    if (tool->GetToolId() == id) return tool.get();
  return nullptr;
}

// --- View ---

void ZODController::AttachView(ZODView* view) {
  if (view == nullptr) {
    ResetTools();
    return;
  }
  view_ = view;
  // Points at the state the view hands out by reference, so the view has to be detached before it
  // is destroyed.
  viewState_ = &view->GetViewState();
  // The tool lets go of its former state before it gets the new one, and the view receives the
  // tool only once that is attached.
  currentTool_->Detach();
  currentTool_->AfterEvent();
  currentTool_->Attach(viewState_);
  currentTool_->AfterEvent();
  view->SetTool(currentTool_);
  view->SetController(this);
}

void ZODController::DetachView(ZODView* view) {
  if (view != nullptr && view == view_) {
    currentTool_->Detach();
    currentTool_->AfterEvent();
    view_->SetTool(nullptr);
    view_->ClearController(this);
    view_ = nullptr;
  }
  ResetTools();
}

// Goes back to the select tool without telling the host: unlike SetMouseTool, it sends no event
// and leaves previousToolId_ alone.
void ZODController::ResetTools() {
  view_ = nullptr;
  viewState_ = nullptr;
  hovered_ = nullptr;
  currentTool_ = FindTool(kToolSelect);
  for (auto& tool : tools_) {
    // The two region tools are passed over and keep their state through a reset.
    if (tool->GetToolId() == kToolPrintRegion || tool->GetToolId() == kToolCopyRegion) continue;
    tool->Attach(nullptr);
    tool->Detach();
  }
  currentTool_->AfterEvent();
}

ZODDocument* ZODController::GetDocument() const { return view_ != nullptr ? view_->GetDocument() : nullptr; }

// The gate for pointer, wheel and command input: a view, a page, and extents that are already
// known.
bool ZODController::IsViewReady() const { return view_ != nullptr && !noPage_ && view_->ArePageExtentsKnown(); }

void ZODController::RedrawView(bool invalidate) {
  if (view_ == nullptr) return;
  // The document is refreshed before the view applies its settings and asks for a redraw. Without
  // invalidate the settings are not applied again.
  if (ZODDocument* document = GetDocument()) document->RefreshViews(invalidate);
  if (invalidate) view_->ApplyRenderSettings();
  view_->RequestRedraw();
}

// --- Tools ---

bool ZODController::IsMeasurementTool(int id) const {
  // SelectTool asks for the measuring right for exactly these ids, so a new measuring tool has to
  // be added here to be covered by it.
  switch (id) {
    case kToolCalibrate:
    case kToolMeasureLine:
    case kToolMeasurePolygon:
    case kToolMeasureRect:
    case kToolMeasureCount:
    case kToolMeasurePolyline:
    case kToolMeasureCircle: return true;
    default: return false;
  }
}

// Without a view or a page this reports the select tool, whatever currentTool_ is; SetMouseTool
// compares against this reported id.
int ZODController::GetMouseTool() const {
  if (view_ == nullptr || noPage_) return kToolSelect;
  return currentTool_->GetToolId();
}

int ZODController::GetCursorId() const {
  if (view_ == nullptr || noPage_) return 1;
  return currentTool_->GetCursorId();
}

void ZODController::SetMouseTool(int id) {
  if (id == GetMouseTool()) return;
  // Takes the id from the tool itself, because GetMouseTool may report the select tool in its
  // place.
  previousToolId_ = currentTool_->GetToolId();
  currentTool_->Detach();
  currentTool_->AfterEvent();
  // Must follow Detach, since it replaces currentTool_. If it refuses the id, the old tool stays
  // current and the Attach below brings it back; the event is sent in that case too.
  SelectTool(id);
  currentTool_->Attach(viewState_);
  currentTool_->AfterEvent();
  if (view_ != nullptr) view_->SetTool(currentTool_);
  NotifyMarkupsChanged();
  NotifyRedraw();
  SendEvent(kEventToolChanged);
}

void ZODController::SelectTool(int id) {
  if (view_ != nullptr) {
    // A missing right leaves the current tool in place. The rights come from the view, so without
    // one no right is checked.
    if (IsMeasurementTool(id) && !view_->IsRightGranted(kRightMeasure)) return;
    if (id == kToolCopyRegion && !view_->IsRightGranted(kRightCopy)) return;
    if (id == kToolPrintRegion && !view_->IsRightGranted(kRightPrint)) return;
  }
  ZODMouseTool* tool = FindTool(id);
  // An id that no tool reports selects the select tool, which keeps currentTool_ from becoming
  // null.
  currentTool_ = tool != nullptr ? tool : FindTool(kToolSelect);
}

// --- Input ---

#define OXU_POINTER_INPUT(Operation, Entry)                                            \
  void ZODController::Operation(int x, int y) {                                        \
    if (viewState_ == nullptr || !IsViewReady()) return;                               \
    currentTool_->SetEventKeys(inputKeys_);                                            \
    currentTool_->Entry(static_cast<float>(x), static_cast<float>(y));                 \
    currentTool_->AfterEvent();                                                        \
  }
// The tool gets the current keys before the event, so that its handler can already read them.
// Coordinates are device pixels passed on as floats.
OXU_POINTER_INPUT(OnMouseMove, MouseMove)
OXU_POINTER_INPUT(OnLButtonDown, LButtonDown)
OXU_POINTER_INPUT(OnLButtonUp, LButtonUp)
OXU_POINTER_INPUT(OnRButtonDown, RButtonDown)
OXU_POINTER_INPUT(OnRButtonUp, RButtonUp)
OXU_POINTER_INPUT(OnMButtonDown, MButtonDown)
OXU_POINTER_INPUT(OnMButtonUp, MButtonUp)
OXU_POINTER_INPUT(OnLButtonDblClk, LButtonDblClk)
#undef OXU_POINTER_INPUT

void ZODController::OnWheelUp() {
  if (viewState_ == nullptr || !IsViewReady()) return;
  // The wheel handlers do not pass inputKeys_ on; the tool still has the keys of the last pointer
  // or command event.
  currentTool_->OnWheelUp();
  currentTool_->AfterEvent();
}

void ZODController::OnWheelDown() {
  if (viewState_ == nullptr || !IsViewReady()) return;
  currentTool_->OnWheelDown();
  currentTool_->AfterEvent();
}

void ZODController::OnCommand(int code, int arg) {
  if (viewState_ == nullptr || !IsViewReady()) return;
  currentTool_->SetEventKeys(inputKeys_);
  currentTool_->HandleCommand(code, arg);
  currentTool_->AfterEvent();
}

// Has no readiness check, unlike the other input, so a gesture under way is abandoned even when
// the view or its page has gone.
void ZODController::OnPointerLost() {
  currentTool_->AbandonGesture();
  currentTool_->AfterEvent();
}

void ZODController::OnCommandUp(int code, int arg) {
  if (viewState_ == nullptr || !IsViewReady()) return;
  currentTool_->SetEventKeys(inputKeys_);
  currentTool_->HandleCommandUp(code, arg);
  currentTool_->AfterEvent();
}

void ZODController::SetInteractive(bool on) {
  // Needs a page in order to start, whereas EndInteractive needs just the view, so an interaction
  // can still be ended after the page has gone.
  if (view_ != nullptr && !noPage_) view_->SetInteracting(on);
}

void ZODController::EndInteractive() {
  if (view_ == nullptr) return;
  view_->SetInteracting(false);
  NotifyRedraw();
}

// --- Host notifications and hover ---

void ZODController::SendEvent(int code) const {
  // The cast is unchecked, so an owner must be a CDisplayListApp. Without an owner or a callback
  // the event is dropped; the view pointer travels as an integer, 0 when none is attached.
  CDisplayListApp* app = static_cast<CDisplayListApp*>(GetOwner());
  CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
  if (callback != nullptr) callback->NotifyEvent(code, reinterpret_cast<intptr_t>(view_));
}

void ZODController::NotifyRedraw() { SendEvent(kEventRedraw); }

void ZODController::ClearHover() {
  hovered_ = nullptr;
  hoverValue_ = 0;
  if (view_ == nullptr) return;
  view_->ApplyRenderSettings();
  view_->RequestRedraw();
}

void ZODController::SetHover(ZODElement* entity, int value) {
  // Clearing first makes the view apply its settings once without the old hover before the new
  // element is set.
  ClearHover();
  // The element is borrowed, and is remembered even when no view is attached.
  hovered_ = entity;
  hoverValue_ = value;
  if (view_ == nullptr) return;
  view_->ApplyRenderSettings();
  view_->RequestRedraw();
}

}  // namespace OXU
