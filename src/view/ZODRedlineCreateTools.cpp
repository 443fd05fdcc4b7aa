/*
 * Carries a new markup from the first press to a finished, undoable element. A press on a
 * selection handle or an editable markup goes to the edit tool; another press creates the element,
 * pointer moves reshape it, and FinishCreate keeps or deletes it. Subclasses supply the shape
 * through InitGeometry, UpdateGeometry and CompleteGeometry, called in that order. The base tool
 * finishes at the release, while the point tool stays in creation across several clicks. The
 * element is remembered by its GUID, and creating_ says whether the pointer belongs to the
 * creation.
 */
#include "view/ZODRedlineCreateTools.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Settings.h"
#include "generator/CDisplayListApp.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementProperties.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/model/ZODRedlinePage.h"
#include "markup/tools/MarkupShapeGeometry.h"
#include "render/ZODViewState.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Properties that only a finished markup offers.
constexpr uint32_t kFinishedMarkupOnly = 0x400 | 0x800;
// A handle of the selection is hit within this many device units of it on each axis.
constexpr float kHandleReach = 7.0f;
// The note size without the application's settings.
constexpr int kFallbackChangemarkSize = 50;
// A rectangle drag must exceed this in both directions.
constexpr float kLeastRectangleDrag = 1.0f;

}  // namespace

// --- Base ---

CRedlineCreateTool::CRedlineCreateTool(int toolId, int cursorId, int32_t elementType)
    : ZODRedlineEditTool(toolId, cursorId, elementType), elementType_(elementType) {
  // A press hands over to editing only on what is already selected.
  SetSelectedMarkupsOnly(true);
}

// Looked up anew on each call, so an element that has left the document gives null instead of a
// dangling pointer. Callers must check for it.
CRedlineElement* CRedlineCreateTool::GetCreatedElement() const {
  ZODRedlineDocument* document = hasCreated_ ? ActiveDocument() : nullptr;
  return document != nullptr ? document->FindElementByGuid(created_) : nullptr;
}

void CRedlineCreateTool::ForgetCreation() {
  hasCreated_ = false;
  created_ = GUID{};
  creationToLog_ = false;
}

// Takes the bits that make no sense before the markup exists out of the edit tool's mask.
int CRedlineCreateTool::GetPropertyMask() const {
  return static_cast<int>(static_cast<uint32_t>(ZODRedlineEditTool::GetPropertyMask()) & ~(kFinishedMarkupOnly | RedlineMask::kMeasureCategoryGuid));
}

void CRedlineCreateTool::Attach(ZODViewState* state) {
  ZODRedlineEditTool::Attach(state);
  if (hasCreated_) FinishCreate(false);
  creating_ = false;
}

void CRedlineCreateTool::Detach() {
  // Switching tools finishes a started markup instead of dropping it, except that a changemark is
  // deleted. This runs before the base class detaches.
  if (hasCreated_) FinishCreate(true);
  creating_ = false;
  ZODRedlineEditTool::Detach();
}

void CRedlineCreateTool::Reset() {
  ZODRedlineEditTool::Reset();
  ForgetCreation();
  creating_ = false;
}

// Returns false when nothing is being created, so the caller can tell that the cancel was not used
// up here.
bool CRedlineCreateTool::Cancel() {
  ZODController* controller = GetController();
  if (!hasCreated_ || controller == nullptr) return false;
  if (CRedlineElement* element = GetCreatedElement()) {
    element->Delete();
    element->Deselect();
  }
  ForgetCreation();
  creating_ = false;
  RequestRedraw();
  RequestViewRefresh();
  return true;
}

// Makes the element and its starting geometry. It returns false without a markup type, controller,
// document or page, or while an earlier creation is still in the document.
bool CRedlineCreateTool::BeginCreate() {
  ZODController* controller = GetController();
  ZODRedlineDocument* document = ActiveDocument();
  // A markup that went from under the tool (its history cleared) no longer holds it back.
  if (elementType_ == 0 || GetCreatedElement() != nullptr || controller == nullptr || document == nullptr) return false;
  const int page = controller->GetCurrentPage();
  CRedlineElement* element = page >= 0 ? document->CreateElement(page, elementType_) : nullptr;
  if (element == nullptr) return false;
  created_ = element->GetGuid();
  hasCreated_ = true;
  creationToLog_ = true;
  InitGeometry(*element);
  return true;
}

void CRedlineCreateTool::FinishCreate(bool discardChangemark) {
  ZODController* controller = GetController();
  CRedlineElement* element = GetCreatedElement();
  if (element != nullptr && controller != nullptr) {
    // The old selection goes before the new element is selected further down; the other way round
    // the new one would lose its selection.
    controller->ClearHover();
    controller->ClearMarkupSelection();
    RequestRedraw();
  }
  ZODRedlineDocument* document = ActiveDocument();
  if (element != nullptr) {
    // CompleteGeometry changes the element as well as judging it: the point tool takes off its
    // trailing point there. Call it once per creation.
    if (document != nullptr && CompleteGeometry(*element)) {
      if (discardChangemark && element->GetTypeId() == kRedlineChangemark) {
        element->Delete();
        element->Deselect();
      } else if (ZODRedlineEvent* creation =
                     document->AddUndoEvent(kRedlineEventCreate, controller->GetCurrentPage(),
                                            dynamic_cast<IRedlineEventView*>(controller), true)) {
        // The element joins the undo event before the event is redone, and selection and
        // AfterCreate follow once that is done.
        creation->AddElement(element->GetGuid());
        creation->Redo(true);
        if (selectAfterCreate_) element->Select();
        AfterCreate(*element);
      }
    } else {
      element->Delete();
      element->Deselect();
    }
  }
  RequestRedraw();
  if (creationToLog_ && element != nullptr) {
    CRedlineElement_Create_LogEvent logged;
    LogCreatedElement(element);
  }
  ForgetCreation();
}

// Handles are tested first, then the body of an editable markup.
bool CRedlineCreateTool::PressGoesToEditing() const {
  int cursor = 0;
  return PressOnSelectionHandle() || HitTestEditableMarkup(cursor) != nullptr;
}

bool CRedlineCreateTool::PressOnSelectionHandle() const {
  int cursor = 0, handle = kNoHandle;
  return HitTestHandles(cursor, handle);
}

void CRedlineCreateTool::DropTextSelection() {
  ZODSourceDocSelectTextTool::OnLButtonUp();
  if (ZODView* view = GetViewState() != nullptr ? GetView() : nullptr) view->ClearHighlights();
  if (ZODController* controller = GetController()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
  }
  RequestRedraw();
}

// Sets creating_ even if BeginCreate makes nothing, so callers must still check GetCreatedElement.
void CRedlineCreateTool::StartCreating() {
  creating_ = true;
  if (ZODController* controller = GetController()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
  }
  RequestRedraw();
  BeginCreate();
}

void CRedlineCreateTool::OnLButtonDown() {
  if (PressGoesToEditing()) {
    creating_ = false;
    ZODRedlineEditTool::OnLButtonDown();
    return;
  }
  StartCreating();
  if (CRedlineElement* element = GetCreatedElement()) UpdateGeometry(*element);
  RequestRedraw();
}

// Returns true whenever a creation is running, even if its element has gone, which keeps the move
// from reaching the edit tool.
bool CRedlineCreateTool::FollowPointer() {
  if (!creating_) return false;
  if (CRedlineElement* element = GetCreatedElement()) UpdateGeometry(*element);
  RequestRedraw();
  return true;
}

void CRedlineCreateTool::OnLButtonDrag() {
  if (!FollowPointer()) ZODRedlineEditTool::OnLButtonDrag();
}

void CRedlineCreateTool::OnLButtonUp() {
  if (!creating_) {
    ZODRedlineEditTool::OnLButtonUp();
    return;
  }
  // The release point is taken in first, so the shape ends where the button came up.
  if (CRedlineElement* element = GetCreatedElement()) UpdateGeometry(*element);
  FinishCreate(false);
  RequestViewRefresh();
  creating_ = false;
}

DLPoint CRedlineCreateTool::DragSpan() const {
  const DLPoint& down = GetDownPosition();
  const DLPoint& at = GetCurrentPosition();
  return DLPoint(std::fabs(at.x - down.x), std::fabs(at.y - down.y));
}

// The length of a page unit on the screen. Measuring the transformed vector makes it independent
// of rotation: at double size and a quarter turn (1, 0) becomes (0, 2), which gives 2.
float CRedlineCreateTool::ViewScale() const {
  const ZODViewState* state = GetViewState();
  if (state == nullptr) return 1.0f;
  const DLVector unit = state->GetPageToDevice().TransformVector(DLVector(1.0f, 0.0f));
  return std::hypot(unit.x, unit.y);
}

// Compares the element's bounds in screen units, so the same markup may pass when zoomed in and
// fail when zoomed out. With both set, width and height must each reach the limit; otherwise one
// is enough.
bool CRedlineCreateTool::ReachesOnScreen(CRedlineElement& element, bool both) const {
  DLRect extents;
  element.ComputeWorldBounds(extents);
  const float scale = ViewScale();
  const bool wide = (extents.maxX - extents.minX) * scale >= kLeastOnScreen;
  const bool high = (extents.maxY - extents.minY) * scale >= kLeastOnScreen;
  return both ? wide && high : wide || high;
}

void CRedlineCreateTool::SetDevicePoints(CRedlineElement& element, const DLPoint* points, int count) const {
  // The points are overwritten in place while the count stays, so that a pointer move
  // allocates nothing.
  if (element.GetPointCount() == count) {
    for (int i = 0; i < count; ++i) element.MovePoint(ToPage(points[i]), i);
    return;
  }
  // A different count rebuilds the whole list.
  element.InitPoints();
  element.ClearPoints();
  for (int i = 0; i < count; ++i) element.AddPoint(ToPage(points[i]));
}

int CRedlineCreateTool::DefaultChangemarkSize() const {
  ZODController* controller = GetController();
  CDisplayListApp* app = controller != nullptr ? controller->GetOwner() : nullptr;
  return app != nullptr ? app->GetSettings()->GetInt(RedlineOption::kSection, RedlineOption::kDefaultChangemarkSize)
                        : kFallbackChangemarkSize;
}

// Leaves the element as it is when there is no view state or view.
void CRedlineCreateTool::StoreCurrentView(CRedlineElement& element) const {
  ZODController* controller = GetController();
  ZODView* view = controller != nullptr ? controller->GetView() : nullptr;
  if (GetViewState() == nullptr || view == nullptr) return;
  element.SetViewState(*GetViewState());
  element.SetLayerVisibilityTable(view->GetLayerTable());
  element.SetViewPage(controller->GetCurrentPage());
}

void CRedlineCreateTool::RepeatPressPoint(CRedlineElement& element, int count) const {
  element.InitPoints();
  element.ClearPoints();
  for (int i = 0; i < count; ++i) element.AddPoint(GetPageDownPosition());
}

// --- Rectangle ---

void CRedlineCreate_RectTool::InitGeometry(CRedlineElement& element) {
  // All four corners start at the press point, so UpdateGeometry finds the count it requires.
  RepeatPressPoint(element, 4);
  SetConstrainDiagonal(true);
}

void CRedlineCreate_RectTool::UpdateGeometry(CRedlineElement& element) {
  if (element.GetPointCount() != 4) return;
  // The box is spanned on the screen and its corners are turned into page points one by one, so it
  // stays upright on the screen when the page is turned.
  const auto corners = BoxCorners(SpannedBox(GetDownPosition(), GetCurrentPosition()));
  SetDevicePoints(element, corners.data(), 4);
}

bool CRedlineCreate_RectTool::CompleteGeometry(CRedlineElement& element) {
  SetConstrainDiagonal(false);
  const DLPoint span = DragSpan();
  // Measured in device units: a drag of 40 x 1 is dropped, because both sides must exceed 1.
  return element.GetPointCount() == 4 && span.x > kLeastRectangleDrag && span.y > kLeastRectangleDrag;
}

// --- Point by point ---

CRedlineCreate_PointTool::CRedlineCreate_PointTool(int toolId, int cursorId, int32_t elementType, int requiredPoints)
    : CRedlineCreateTool(toolId, cursorId, elementType), requiredPoints_(requiredPoints) {}

void CRedlineCreate_PointTool::InitGeometry(CRedlineElement& element) {
  // The first point stays at the press and the second follows the pointer.
  RepeatPressPoint(element, 2);
  RequestRedraw();
  if (!HasFixedCount()) SetConstrainOrthogonalOnPress(true);
}

void CRedlineCreate_PointTool::UpdateGeometry(CRedlineElement& element) {
  const int count = element.GetPointCount();
  if (count >= 1) element.MovePoint(GetPagePosition(), count - 1);
}

bool CRedlineCreate_PointTool::CompleteGeometry(CRedlineElement& element) {
  bool kept;
  if (HasFixedCount()) {
    // A fixed-count markup is kept only when complete, so an arc ended after one click is deleted.
    kept = element.GetPointCount() == requiredPoints_;
    if (!kept) element.AddPoint(GetPageDownPosition());
  } else {
    // The last point just follows the pointer and was never clicked. Clicks at A, B and C leave A,
    // B, C and the follower, and removing it gives the three clicked points.
    element.RemoveLastPoint();
    kept = true;
  }
  element.RemoveConsecutiveDuplicatePoints(!HasFixedCount());
  // One direction is enough, so a level line without height is kept.
  if (kept && !ReachesOnScreen(element, false)) kept = false;
  SetCreating(false);
  RequestViewRefresh();
  SetConstrainOrthogonalOnPress(false);
  return kept;
}

// Ends an open-ended markup, and returns false if none is running or the count is fixed. Creation
// is switched off here as well, because CompleteGeometry is not called when the element has gone.
bool CRedlineCreate_PointTool::Finish() {
  if (!IsCreating() || HasFixedCount()) return false;
  FinishCreate(false);
  SetCreating(false);
  return true;
}

void CRedlineCreate_PointTool::OnLButtonDown() {
  // A creation whose element is gone or was never made ends here, which lets the code below use
  // the element without a null check.
  if (IsCreating() && GetCreatedElement() == nullptr) SetCreating(false);
  if (!IsCreating()) {
    if (PressGoesToEditing()) {
      ZODRedlineEditTool::OnLButtonDown();
      return;
    }
    StartCreating();
    RequestRedraw();
    return;
  }
  CRedlineElement* element = GetCreatedElement();
  // For an arc the first press gives 2 points and the second makes 3. The third finds 3 + 1 > 3
  // and finishes.
  if (HasFixedCount() && element->GetPointCount() + 1 > requiredPoints_) {
    FinishCreate(false);
    SetCreating(false);
  } else {
    // Fixes the point that followed the pointer so far and adds a new one to follow it.
    element->AddPoint(GetPagePosition());
  }
  RequestRedraw();
}

// Hovering counts here because the button is up between the clicks.
void CRedlineCreate_PointTool::OnHover() {
  if (!FollowPointer()) ZODRedlineEditTool::OnHover();
}

// The release only places the point; the markup goes on with the next click.
void CRedlineCreate_PointTool::OnLButtonUp() {
  if (FollowPointer()) {
    RequestViewRefresh();
  } else {
    ZODRedlineEditTool::OnLButtonUp();
  }
}

void CRedlineCreate_PointTool::OnLButtonDblClk() {
  // An arc under construction takes no double click: only its third click ends it.
  if (IsCreating()) {
    // For an arc this does nothing, and the return still keeps the double click from the edit
    // tool.
    Finish();
    return;
  }
  ZODRedlineEditTool::OnLButtonDblClk();
}

void CRedlineCreate_PointTool::OnRButtonDown() {
  if (Finish()) {
    // The right click that ended the markup should not open a menu too.
    SuppressContextMenu();
    return;
  }
  ZODRedlineEditTool::OnRButtonDown();
}

void CRedlineCreate_PointTool::HandleCommand(int code, int arg) {
  // Enter and cancel both finish and keep an open-ended markup; with none running they go to the
  // edit tool.
  if ((code == kCommandEnter || code == kCommandCancel) && Finish()) {
    RequestRedraw();
    return;
  }
  ZODRedlineEditTool::HandleCommand(code, arg);
}

}  // namespace OXU
