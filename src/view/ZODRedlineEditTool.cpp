/*
 * Lets the user select markups and move, resize, rotate or reshape them with the pointer. A press
 * picks the gesture and records it in flags, drags and the release pass it on to TrackHandle or
 * TrackMove, and the release clears the flags again. Pasted markups take another path:
 * BeginPlacement arms the tool, the next press picks them up, hovering carries them and a further
 * press puts them down. Hit testing and drawing both recompute the handles from the current
 * selection first, so what is shown and what can be gripped stay in step.
 */
#include "view/ZODRedlineEditTool.h"

#include <cmath>

#include "geometry/GeometryTolerance.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineStampElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"
#include "view/IRedlineableController.h"
#include "view/ZODController.h"

namespace OXU {
namespace {

constexpr int kRedlineTextTool = 13;
// Handle styles of the renderer's marker drawing.
constexpr int kBoxHandleStyle = 0;
constexpr int kVertexHandleStyle = 1;
constexpr int kTextSizeHandleStyle = 2;
constexpr int kLeaderHandleStyle = 7;
// Half the side of a drawn handle only; how near the pointer must come is kHandleReach, so
// changing one does not change the other.
constexpr int kHandleHalf = 5;

// Relies on the eight box handles being consecutive enumerators from kWest to kSouthEast, as do
// the loops that test and draw them.
bool IsBoxHandle(int handle) { return handle >= ZODRedlineEditTool::kWest && handle <= ZODRedlineEditTool::kSouthEast; }
bool IsRotatedCorner(int handle) {
  return handle >= ZODRedlineEditTool::kRotatedTopLeft && handle <= ZODRedlineEditTool::kRotatedBottomRight;
}

// The reach is a square around the point and its edge is excluded: a pointer exactly kHandleReach
// away on either axis misses.
bool Near(const DLPoint& pointer, float x, float y) {
  return std::fabs(pointer.x - x) < ZODRedlineEditTool::kHandleReach &&
         std::fabs(pointer.y - y) < ZODRedlineEditTool::kHandleReach;
}

// Cuts toward zero, so 10.9 becomes 10, where Rounded gives 11. Vertices are cut and the text size
// and leader grips are rounded, in hit testing and drawing alike; keep each pair on the same
// conversion.
POINT Truncated(const DLPoint& p) { return POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)}; }

POINT Rounded(const DLPoint& p) { return POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))}; }

// A handle at (100, 50) gets the box 95, 45 to 105, 55.
RECT HandleBox(const POINT& at) { return RECT{at.x - kHandleHalf, at.y - kHandleHalf, at.x + kHandleHalf, at.y + kHandleHalf}; }

}  // namespace

// A null `single` stands for a selection of several markups, not for an empty one. Such a group
// gets box, rotation and frame without its members being asked, and never the kinds that belong to
// one markup's own geometry.
SelectionHandleKinds HandleKindsOf(const CRedlineElement* single, const RECT& bounds) {
  SelectionHandleKinds kinds;
  if (single == nullptr) {
    kinds.box = kinds.rotation = kinds.bounds = true;
    return kinds;
  }
  const bool measurement = single->IsMeasurement();
  // Bounds without width or height give no box handles: a selection from (10, 40) to (90, 40) has
  // bottom equal to top, so there is no height to scale.
  kinds.box = single->CanResize() && !measurement && bounds.right > bounds.left && bounds.bottom > bounds.top;
  kinds.rotation = single->CanRotate() && !measurement;
  kinds.vertices = single->CanEditPoints();
  kinds.textSize = single->HasAnchorGrip();
  kinds.rotatedCorners = single->HasExtentGrip();
  kinds.leader = measurement && single->IsLeaderShown();
  kinds.bounds = single->GetTypeId() != kRedlineText;
  return kinds;
}

ZODRedlineEditTool::ZODRedlineEditTool(int toolId, int cursorId, int32_t markupType)
    : ZODRedlineTool(toolId, cursorId, markupType) {
  // Coming back to the tool keeps the selection that another tool left.
  refreshOnAttach_ = false;
}

// Looked up anew at each call and never kept, so callers must be ready for null whenever no
// controller or no active document is there.
ZODRedlineDocument* ZODRedlineEditTool::ActiveDocument() const {
  ZODController* controller = GetController();
  return controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
}

int ZODRedlineEditTool::CurrentPage() const {
  ZODController* controller = GetController();
  return controller != nullptr ? controller->GetCurrentPage() : 0;
}

// --- Attachment ---

void ZODRedlineEditTool::ClearState() {
  // A rotation cut short gives the view its scrolling back.
  if (handleDrag_ && handleIndex_ == kRotation) SetAutoScroll(true);
  // The rotation test above reads handleDrag_ and handleIndex_, so both may be cleared only after
  // it; otherwise the view would stay without its scrolling.
  rubberBand_ = handleDrag_ = moving_ = false;
  ctrlClickPending_ = pressedOnMarkup_ = false;
  handleIndex_ = kNoHandle;
  dragLost_ = false;
  pending_.Drop();
}

// ClearState leaves carried_, armed_ and placing_ alone, so a placement armed before the tool is
// attached is still waiting afterwards.
void ZODRedlineEditTool::Attach(ZODViewState* state) {
  ZODRedlineTool::Attach(state);
  ClearState();
}

void ZODRedlineEditTool::Detach() {
  ZODRedlineTool::Detach();
  ClearState();
}

// Unlike attaching and detaching, this also forgets a placement in progress and lifts the angle
// constraint.
void ZODRedlineEditTool::Reset() {
  ClearState();
  carried_.clear();
  armed_ = placing_ = false;
  SetConstrainToAngle(false, 0.0f, true);
}

// --- Handles ---

bool ZODRedlineEditTool::CurrentHandleKinds(SelectionHandleKinds& kinds, CRedlineElement*& single) const {
  // False means there are no handles at all. On true, `single` is the one selected markup, or null
  // when several are selected.
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr) return false;
  const int count = document->CountSelected();
  if (count < 1) return false;
  single = nullptr;
  if (count == 1) {
    single = document->GetFirstSelected();
    // Passing this null on would make HandleKindsOf take the selection for a group.
    if (single == nullptr) return false;
  }
  RECT bounds{};
  document->GetSelectionBounds(CurrentPage(), bounds);
  kinds = HandleKindsOf(single, bounds);
  return true;
}

// Refills the cached handle positions, in device units, from the selection's bounds on the current
// page. The cache is only as fresh as the last call, so call this before reading handles_,
// vertices_ or rotatedCorners_.
void ZODRedlineEditTool::UpdateHandles() const {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr) return;
  RECT b{};
  document->GetSelectionBounds(CurrentPage(), b);
  const LONG mx = (b.left + b.right) / 2;
  const LONG my = (b.top + b.bottom) / 2;
  handles_[kWest] = {b.left, my};
  handles_[kEast] = {b.right, my};
  handles_[kNorth] = {mx, b.top};
  handles_[kSouth] = {mx, b.bottom};
  handles_[kNorthWest] = {b.left, b.top};
  handles_[kNorthEast] = {b.right, b.top};
  handles_[kSouthWest] = {b.left, b.bottom};
  handles_[kSouthEast] = {b.right, b.bottom};
  // During a rotation the bounds change as the markup turns; centre and rotation handle are
  // therefore not recomputed from them until the drag ends.
  if (!(handleDrag_ && handleIndex_ == kRotation)) {
    handles_[kCentre] = {mx, my};
    // The rise counts from the middle of the box, not from its top: on a tall selection the
    // rotation handle lies inside the box, on a low one above it.
    LONG rise = my - kRotationHandleRise;
    // Too near the top edge to be told from the north handle: it moves above the box.
    if (std::abs(rise - b.top) < kRotationHandleMargin) rise = b.top - kRotationHandleMargin;
    handles_[kRotation] = {mx, rise};
  }
  // Emptied before the early returns, so that a change to a group or to no selection leaves no
  // vertices of the markup selected before.
  vertices_.clear();
  if (document->CountSelected() != 1) return;
  CRedlineElement* single = document->GetFirstSelected();
  if (single == nullptr) return;
  if (single->CanEditPoints()) {
    for (int i = 0; i < single->GetPointCount(); ++i) {
      DLPoint world;
      // A point that cannot be read is skipped, so from there on an index into vertices_ is no
      // longer the markup's point index.
      if (single->GetPoint(world, i)) vertices_.push_back(Truncated(ToScreen(world)));
    }
  }
  if (single->HasExtentGrip() && GetViewState() != nullptr) {
    RedlineFrameCorners corners;
    // The corners come back in device units, in the order of the handles from kRotatedTopLeft on;
    // the hit test and RotatedHandleCursor index them by that offset.
    single->DrawInteractive(corners, &GetViewState()->GetPageToDevice());
    std::copy(corners.corners, corners.corners + 4, rotatedCorners_);
  }
}

// Picks the resize cursor nearest to the diagonal that ends in the dragged corner. Screen y grows
// downward, hence the minus before atan2. From (0, 0) to (100, -100) atan2 gives -45 degrees, so c
// is 45 and falls between 22.5 and 67.5: the north-east to south-west cursor.
int ZODRedlineEditTool::RotatedHandleCursor(int handle, const DLPoint corners[4]) {
  // The corner diagonally across from each rotated corner.
  static constexpr int kOpposite[4] = {3, 2, 1, 0};
  const int corner = handle - kRotatedTopLeft;
  if (corner < 0 || corner > 3) return kCursorWestEast;
  const DLPoint& from = corners[kOpposite[corner]];
  const DLPoint& to = corners[corner];
  double c = -std::atan2(to.y - from.y, to.x - from.x);
  // A two-headed cursor looks the same from both ends, so the angle is folded into half a turn:
  // the opposite corner of that example gives -135, which becomes 45 as well.
  if (c < 0) c += kPi;
  if (c >= kPi / 8 && c <= 3 * kPi / 8) return kCursorNorthEastSouthWest;
  if (c >= 3 * kPi / 8 && c <= 5 * kPi / 8) return kCursorNorthSouth;
  if (c >= 5 * kPi / 8 && c <= 7 * kPi / 8) return kCursorNorthWestSouthEast;
  return kCursorWestEast;
}

// Box handles have fixed cursors, while those of a rotated frame depend on how it is turned at the
// moment. Any other value, kNoHandle included, falls back to the tool's own cursor.
int ZODRedlineEditTool::CursorOfHandle(int handle) const {
  switch (handle) {
    case kWest:
    case kEast: return kCursorWestEast;
    case kNorth:
    case kSouth: return kCursorNorthSouth;
    case kNorthWest:
    case kSouthEast: return kCursorNorthWestSouthEast;
    case kNorthEast:
    case kSouthWest: return kCursorNorthEastSouthWest;
    case kRotation: return kCursorRotate;
    case kVertex:
    case kTextSize:
    case kLeader: return kCursorFourWay;
    default:
      return IsRotatedCorner(handle) ? RotatedHandleCursor(handle, rotatedCorners_) : ZODRedlineTool::GetCursorId();
  }
}

// Finds the handle under the pointer; `cursor` and `handle` are written only on a hit. While the
// magnifier is open nothing hits, just as Draw then shows no handles.
bool ZODRedlineEditTool::HitTestHandles(int& cursor, int& handle) const {
  if (IsAutoMagnifierOpen() || GetController() == nullptr || GetViewState() == nullptr) return false;
  SelectionHandleKinds kinds;
  CRedlineElement* single = nullptr;
  if (!CurrentHandleKinds(kinds, single)) return false;
  UpdateHandles();
  const DLPoint& pointer = GetCurrentPosition();
  int hit = kNoHandle;
  // Later kinds lie over earlier ones: a vertex on a box corner is the vertex.
  if (kinds.box) {
    // No early exit: on a box so small that several handles are within reach, the last one tested
    // wins.
    for (int i = kWest; i <= kSouthEast; ++i)
      if (Near(pointer, handles_[i].x, handles_[i].y)) hit = i;
  }
  if (kinds.rotation && Near(pointer, handles_[kRotation].x, handles_[kRotation].y)) hit = kRotation;
  if (single != nullptr && kinds.vertices) {
    for (const POINT& vertex : vertices_)
      if (Near(pointer, vertex.x, vertex.y)) hit = kVertex;
  }
  if (single != nullptr && kinds.textSize) {
    DLPoint grip;
    single->GetAnchorGripPoint(grip);
    // Rounded exactly as DrawHandles does it, so that the reach is centred on the drawn marker.
    const POINT at = Rounded(ToScreen(grip));
    if (Near(pointer, at.x, at.y)) hit = kTextSize;
  }
  if (single != nullptr && kinds.leader) {
    DLPoint leader;
    single->GetLeaderPoint(leader);
    const POINT at = Rounded(ToScreen(leader));
    if (Near(pointer, at.x, at.y)) hit = kLeader;
  }
  if (single != nullptr && kinds.rotatedCorners) {
    // The order is the priority, lowest first: on a very small frame the bottom left corner wins
    // over the other three.
    for (int corner : {kRotatedTopLeft, kRotatedBottomRight, kRotatedTopRight, kRotatedBottomLeft}) {
      const DLPoint& at = rotatedCorners_[corner - kRotatedTopLeft];
      if (Near(pointer, at.x, at.y)) hit = corner;
    }
  }
  if (hit == kNoHandle) return false;
  handle = hit;
  cursor = CursorOfHandle(hit);
  return true;
}

// The user's own markup under the pointer, or null; with selectedMarkupsOnly_ an unselected one
// counts as nothing. `cursor` is set only when a markup is returned.
CRedlineElement* ZODRedlineEditTool::HitTestEditableMarkup(int& cursor) const {
  ZODController* controller = GetController();
  if (controller == nullptr) return nullptr;
  bool edge = false;
  const DLPoint& pointer = GetCurrentPosition();
  CRedlineElement* markup = controller->HitTestOwnMarkup(static_cast<int>(pointer.x), static_cast<int>(pointer.y), edge);
  if (markup == nullptr || (selectedMarkupsOnly_ && !markup->IsSelected())) return nullptr;
  cursor = IsLeftDown() ? kCursorOverMarkupPressed : kCursorOverMarkup;
  return markup;
}

int ZODRedlineEditTool::GetCursorId() const {
  if (IsMiddlePanning()) return ZODRedlineTool::GetCursorId();
  // A gesture under way keeps its cursor even when the pointer has left the handle or the markup,
  // so this comes before any hit test.
  if (handleDrag_) return CursorOfHandle(handleIndex_);
  if (moving_) return kCursorOverMarkupPressed;
  int cursor = 0, handle = kNoHandle;
  // Handles are asked first because they lie over the markup; whichever test hits has set
  // `cursor`.
  if (HitTestHandles(cursor, handle) || HitTestEditableMarkup(cursor) != nullptr) return cursor;
  return ZODRedlineTool::GetCursorId();
}

// --- Presses ---

void ZODRedlineEditTool::OnLButtonDown() {
  ctrlClickPending_ = pressedOnMarkup_ = false;
  // The press that puts pasted markups down does nothing else. EndPlacement has cleared every
  // gesture flag, so its release moves and selects nothing.
  if (placing_) {
    EndPlacement();
    RequestRedraw();
    return;
  }
  // This press picks the pasted markups up whatever lies under it, and makes the press point the
  // start of the move.
  if (armed_) {
    moving_ = placing_ = true;
    armed_ = false;
    moveFrom_ = GetPageDownPosition();
    pending_.Drop();
    dragLost_ = false;
    NotifyToolChange();
    RequestRedraw();
    return;
  }
  moving_ = false;
  dragLost_ = false;
  pending_.Drop();
  moveFrom_ = GetPageDownPosition();
  SetConstrainToAngle(false, 0.0f, true);
  int cursor = 0, handle = kNoHandle;
  // Order of precedence: a handle, then an own markup, then with Shift a markup to adopt, and last
  // the rubber band, which also clears the selection.
  if (HitTestHandles(cursor, handle)) {
    handleIndex_ = handle;
    handleDrag_ = true;
    BeginHandleDrag(handle);
  } else if (CRedlineElement* markup = HitTestEditableMarkup(cursor)) {
    PressOnMarkup(markup);
  } else if (!(IsShiftDown() && AdoptMarkupUnderPointer())) {
    StartRubberBand();
  }
  RequestRedraw();
}

void ZODRedlineEditTool::PressOnMarkup(CRedlineElement* markup) {
  pressedOnMarkup_ = true;
  if (IsControlDown()) {
    if (markup->IsSelected()) {
      // Deselecting waits for OnLClick, so that Ctrl with a drag can still move the selection;
      // deselecting here would take the markup out before the drag begins.
      ctrlClickPending_ = true;
    } else if (markup->IsSelectable()) {
      markup->Select();
      NotifyToolChange();
    }
  } else if (!markup->IsSelected() && markup->IsSelectable()) {
    // The drag from a selected markup moves the whole selection; another one replaces it.
    GetController()->ClearHover();
    GetController()->ClearMarkupSelection();
    markup->Select();
    NotifyToolChange();
  }
}

// Takes over a markup that is not the user's own, if the option allows it, and selects it. True
// means the press is used up, so that OnLButtonDown starts no rubber band.
bool ZODRedlineEditTool::AdoptMarkupUnderPointer() {
  ZODController* controller = GetController();
  IRedlineableController* markups = controller != nullptr ? controller->GetRedlineableControllerInterface() : nullptr;
  ZODRedlineDocument* document = ActiveDocument();
  if (markups == nullptr || document == nullptr || !markups->GetAdoptOption()) return false;
  bool edge = false;
  const DLPoint& pointer = GetCurrentPosition();
  CRedlineElement* other = controller->HitTestActiveMarkup(static_cast<int>(pointer.x), static_cast<int>(pointer.y), edge);
  if (other == nullptr) return false;
  document->AdoptElement(other);
  int cursor = 0;
  // The hit test runs again to get the markup as the active document now holds it; `other` is not
  // used after the adoption.
  CRedlineElement* markup = HitTestEditableMarkup(cursor);
  // Still true: the adoption has happened, even if nothing editable is found under the pointer.
  if (markup == nullptr) return true;
  pressedOnMarkup_ = true;
  if (IsControlDown()) {
    if (markup->IsSelected()) {
      markup->Deselect();
    } else if (markup->IsSelectable()) {
      markup->Select();
    }
  } else if (!markup->IsSelected() && markup->IsSelectable()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
    markup->Select();
  }
  NotifyToolChange();
  return true;
}

// The selection goes at the press, not at the release, so a plain click on an empty place is
// enough to deselect everything.
void ZODRedlineEditTool::StartRubberBand() {
  if (ZODController* controller = GetController()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
  }
  NotifyToolChange();
  rubberBand_ = true;
}

void ZODRedlineEditTool::OnDragStart() {
  // Moving starts with the drag, not with the press: after a click without one, OnLButtonUp finds
  // moving_ false and never calls TrackMove.
  if (pressedOnMarkup_) moving_ = true;
}

void ZODRedlineEditTool::OnLButtonDrag() {
  // The rubber band has no branch here: Draw takes it from the press point and the current
  // pointer, so the redraw is enough.
  if (handleDrag_) {
    TrackHandle(false);
  } else if (moving_) {
    TrackMove(false);
  }
  RequestRedraw();
}

void ZODRedlineEditTool::OnHover() {
  // Placed markups follow the pointer whether a button is held or not.
  if (placing_) {
    TrackMove(false);
    RequestRedraw();
  }
}

void ZODRedlineEditTool::OnLButtonUp() {
  // The release of the press that picked pasted markups up leaves them riding.
  if (placing_) return;
  if (handleDrag_) {
    // The argument true marks the last step of the gesture; the drag calls pass false.
    TrackHandle(true);
    if (handleIndex_ == kRotation) SetAutoScroll(true);
    // Only a magnifier that this tool opened itself is closed; one that was open for another
    // reason stays.
    if (handleIndex_ == kVertex && openedMagnifier_) CloseAutoMagnifier();
    openedMagnifier_ = false;
  } else if (moving_) {
    TrackMove(true);
  } else if (rubberBand_) {
    EndRubberBand();
  }
  // Cleared only after the branches above, which still need to know which handle was dragged.
  // ctrlClickPending_ is left out on purpose of the click: OnLClick consumes it, or the next press
  // clears it.
  handleIndex_ = kNoHandle;
  rubberBand_ = handleDrag_ = moving_ = pressedOnMarkup_ = false;
  SetConstrainToAngle(false, 0.0f, true);
  pending_.Drop();
  ZODRedlineDocument* document = ActiveDocument();
  CRedlineElement* first = document != nullptr ? document->GetFirstSelected() : nullptr;
  if (first != nullptr && first->IsMeasurement()) UpdateMeasurement(*first);
  RequestViewRefresh();
}

// Carries out the deselection that PressOnMarkup put off, provided Ctrl is still down. The markup
// is looked up again, and nothing happens if the pointer is no longer over a selected one.
void ZODRedlineEditTool::OnLClick() {
  const bool deselect = ctrlClickPending_ && IsControlDown();
  ctrlClickPending_ = false;
  if (!deselect) return;
  int cursor = 0;
  CRedlineElement* markup = HitTestEditableMarkup(cursor);
  if (markup == nullptr || !markup->IsSelected()) return;
  markup->Deselect();
  NotifyToolChange();
  RequestRedraw();
}

void ZODRedlineEditTool::EndRubberBand() {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr) return;
  // The press point is kept in page units and converted only now, so the band stays fixed to the
  // drawing if the view scrolled during the drag.
  const DLPoint from = ToScreen(GetPageDownPosition());
  const DLPoint& to = GetCurrentPosition();
  // Sorted per axis, so the drag may go in any direction: from (200, 150) to (120, 180) gives 120,
  // 150 to 200, 180.
  const RECT band{static_cast<LONG>(std::min(from.x, to.x)), static_cast<LONG>(std::min(from.y, to.y)),
                  static_cast<LONG>(std::max(from.x, to.x)), static_cast<LONG>(std::max(from.y, to.y))};
  document->SelectInRect(CurrentPage(), band);
  NotifyToolChange();
}

void ZODRedlineEditTool::OnLButtonDblClk() {
  ZODController* controller = GetController();
  int cursor = 0;
  CRedlineElement* markup = HitTestEditableMarkup(cursor);
  if (controller == nullptr || markup == nullptr) return;
  switch (markup->GetTypeId()) {
    case kRedlineText:
      // The first press of the double click has usually selected the text; one that cannot be
      // selected does not open.
      if (!markup->IsSelected()) return;
      controller->BeginTextEdit(markup);
      controller->SetMouseTool(kRedlineTextTool);
      controller->PlaceTextCaret(GetPageDownPosition(), true);
      break;
    case kRedlineChangemark:
      if (controller->GetView() != nullptr) OpenChangemark(*markup, false);
      break;
    case kRedlineCheckview:
      if (controller->GetView() != nullptr) OpenCheckview(*markup, false);
      break;
    case kRedlineStamp:
      // The cast rests on the type id tested by the case label.
      static_cast<CRedlineStampElement*>(markup)->ExpandTokens(false);
      NotifyToolChange();
      break;
    default: break;
  }
  RequestRedraw();
}

// Searches the list that owns the changemark's own document, by GUID. Entry 0 is a valid hit; a
// negative result means the list does not have it, and nothing opens.
void ZODRedlineEditTool::OpenChangemark(const CRedlineElement& changemark, bool newlyCreated) {
  ZODController* controller = GetController();
  const ZODRedlineDocument* document = changemark.GetRedlineDocument();
  IRedlineableDisplayListApp* list = document != nullptr ? document->GetOwner() : nullptr;
  if (controller == nullptr || list == nullptr) return;
  const int entry = list->FindChangemark(&changemark.GetGuid());
  if (entry >= 0) controller->ShowChangemarkEntry(entry, 1, newlyCreated ? 1 : 0);
}

// Needs a controller, which OnLButtonDblClk has checked before calling; a new caller must do the
// same.
void ZODRedlineEditTool::OpenCheckview(const CRedlineElement& checkview, bool newlyCreated) {
  if (IRedlineableController* markups = GetController()->GetRedlineableControllerInterface())
    markups->GotoCheckview(checkview.GetGuid(), true, newlyCreated, false, true);
}

// --- Placement ---

void ZODRedlineEditTool::BeginPlacement(std::vector<GUID> pasted) {
  // Arming alone moves nothing: OnHover carries the markups only once a press has turned armed_
  // into placing_.
  carried_ = std::move(pasted);
  armed_ = true;
  placing_ = false;
}

void ZODRedlineEditTool::EndPlacement() {
  // The last step of the move comes first, while the flags and carried_ still describe the
  // placement.
  TrackMove(true);
  rubberBand_ = handleDrag_ = moving_ = false;
  armed_ = placing_ = false;
  carried_.clear();
  pending_.Drop();
  ZODController* controller = GetController();
  // Closed only after the final move, so that the move still falls inside the undo group.
  if (IRedlineableController* markups = controller != nullptr ? controller->GetRedlineableControllerInterface() : nullptr)
    markups->EndUndoGroup();
}

// --- Drawing ---

void ZODRedlineEditTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODRedlineTool::Draw(dc, renderer, rect);
  // While markups move, their handles are hidden; they return with the first redraw after moving_
  // is cleared.
  if (moving_ || IsAutoMagnifierOpen() || renderer == nullptr) return;
  DrawHandles(dc, renderer);
  if (rubberBand_) {
    // The same conversion and sorting as in EndRubberBand; change both together, or the frame
    // shown would differ from the area that selects.
    const DLPoint from = ToScreen(GetPageDownPosition());
    const DLPoint& to = GetCurrentPosition();
    const RECT band{static_cast<LONG>(std::min(from.x, to.x)), static_cast<LONG>(std::min(from.y, to.y)),
                    static_cast<LONG>(std::max(from.x, to.x)), static_cast<LONG>(std::max(from.y, to.y))};
    renderer->DrawXorDottedFrame(dc, &band);
  }
}

void ZODRedlineEditTool::DrawHandles(HDC dc, ZODRenderer* renderer) {
  SelectionHandleKinds kinds;
  CRedlineElement* single = nullptr;
  if (!CurrentHandleKinds(kinds, single)) return;
  UpdateHandles();
  // While a handle is dragged only its own kind shows; a box drag shows only the bounds.
  const int dragged = handleDrag_ ? handleIndex_ : kNoHandle;
  // The second argument says whether the dragged handle is of this kind. With a vertex dragged,
  // the vertices pass (true, true) and stay, while the box handles pass false and vanish until the
  // release.
  const auto shows = [dragged](bool kind, bool draggedKind) { return kind && (dragged == kNoHandle || draggedKind); };
  if (shows(kinds.box, false)) {
    for (int i = kWest; i <= kSouthEast; ++i) {
      const RECT box = HandleBox(handles_[i]);
      renderer->DrawMarkerSymbol(dc, &box, kBoxHandleStyle);
    }
  }
  if (shows(kinds.rotatedCorners, IsRotatedCorner(dragged))) {
    for (const DLPoint& corner : rotatedCorners_) {
      const RECT box = HandleBox(Truncated(corner));
      renderer->DrawMarkerSymbol(dc, &box, kBoxHandleStyle);
    }
  }
  if (single != nullptr && shows(kinds.vertices, dragged == kVertex)) {
    for (const POINT& vertex : vertices_) {
      const RECT box = HandleBox(vertex);
      renderer->DrawMarkerSymbol(dc, &box, kVertexHandleStyle);
    }
  }
  if (single != nullptr && shows(kinds.textSize, dragged == kTextSize)) {
    DLPoint grip;
    single->GetAnchorGripPoint(grip);
    const RECT box = HandleBox(Rounded(ToScreen(grip)));
    renderer->DrawMarkerSymbol(dc, &box, kTextSizeHandleStyle);
  }
  if (single != nullptr && shows(kinds.leader, dragged == kLeader)) {
    DLPoint leader;
    single->GetLeaderPoint(leader);
    const RECT box = HandleBox(Rounded(ToScreen(leader)));
    renderer->DrawMarkerSymbol(dc, &box, kLeaderHandleStyle);
  }
  if (shows(kinds.rotation, dragged == kRotation)) {
    // The rotation handle has no marker of its own; the end of this line is the spot to grip.
    renderer->DrawXorLeaderLine(dc, handles_[kCentre].x, handles_[kCentre].y, handles_[kRotation].x,
                                handles_[kRotation].y);
  }
  if (!rubberBand_ && kinds.bounds && (dragged == kNoHandle || IsBoxHandle(dragged))) {
    // The frame is rebuilt from the four side handles, which UpdateHandles has just placed on the
    // edges of the selection's bounds.
    const RECT bounds{handles_[kWest].x, handles_[kNorth].y, handles_[kEast].x, handles_[kSouth].y};
    renderer->DrawXorDottedFrame(dc, &bounds);
  }
}

}  // namespace OXU
