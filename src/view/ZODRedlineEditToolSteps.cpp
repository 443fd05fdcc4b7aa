// The edit tool's drags: each begins at the press and is applied again at every pointer move
// through one undo event, with the whole change from the press; the release applies it a last
// time with logging. Steps before the release keep the activity log quiet.
#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/LogManager.h"
#include "foundation/Settings.h"
#include "generator/CDisplayListApp.h"
#include "geometry/GeometryTolerance.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "render/ZODViewState.h"
#include "view/IRedlineableController.h"
#include "view/ZODController.h"
#include "view/ZODRedlineEditTool.h"

namespace OXU {
namespace {

// The remembered size of a changemark note, in pixels (RedlineOptions).
constexpr int32_t kRedlineOptionsSection = 2;
constexpr int32_t kDefaultChangemarkSizeKey = 83;

}  // namespace

// Each drag step asks here for its event. The first call creates and fills it and later calls get
// the same one back, so the steps rewrite one undo entry instead of stacking new ones. The casts
// to Event are not checked against the kind, so a caller must pass a type and a kind that belong
// together.
template <class Event>
Event* ZODRedlineEditTool::PendingEvent(int32_t kind) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr || dragLost_) return nullptr;
  if (pending_.IsHeld()) {
    if (auto* event = pending_.Get<Event>(document)) return event;
    // Undone or cleared under the drag: what it changed went with it.
    dragLost_ = true;
    // With the flag set, later calls stop at the first test. Otherwise the rest of the drag could
    // start a second event and apply the whole change from the press again.
    return nullptr;
  }
  auto* view = dynamic_cast<IRedlineEventView*>(GetController());
  ZODRedlineEvent* event = document->AddUndoEvent(kind, CurrentPage(), view, true);
  if (event == nullptr) return nullptr;
  // The elements go in once, when the event is made, so a selection that changes later in the drag
  // does not alter what the event covers.
  GiveSelection(*event);
  pending_.Hold(event);
  return static_cast<Event*>(event);
}

void ZODRedlineEditTool::GiveSelection(ZODRedlineEvent& event) {
  // Markups carried by a paste come from their own GUID list; the early return keeps the current
  // selection from being added to them.
  if (placing_ && !carried_.empty()) {
    for (const GUID& guid : carried_) event.AddElement(guid);
    return;
  }
  if (ZODRedlineDocument* document = ActiveDocument())
    document->VisitSelectedGuids(CurrentPage(), [&event](const GUID& guid) { event.AddElement(guid); });
}

// Maps a diagonal of 1000 pixels (about 707.1 on each axis) to the page and divides its length by
// 1000, so a turned view gives the same answer as an upright one. If those 1000 pixels cover 500
// page units, the result is 0.5. Without a view state it falls back to 1.
float ZODRedlineEditTool::PageLengthOfPixel() const {
  const ZODViewState* state = GetViewState();
  if (state == nullptr) return 1.0f;
  constexpr float kSide = 1000.0f / 1.41421356f;
  return state->GetDeviceToPage().TransformVector(DLVector(kSide, kSide)).GetLength() / 1000.0f;
}

// Called after a point edit has been applied, so the lengths come from the new geometry. The cache
// is dropped before the recomputation, and the controller is told last, when position, length and
// area all agree.
void ZODRedlineEditTool::UpdateMeasurement(CRedlineElement& markup) {
  ZODController* controller = GetController();
  if (controller == nullptr) return;
  ZODController::MeasurementResults& results = controller->GetMeasurementResults();
  results.x = GetPagePosition().x;
  results.y = GetPagePosition().y;
  markup.InvalidateCache();
  markup.RecomputeLength();
  if (markup.IsArea()) markup.RecomputeArea();
  controller->NotifyMeasurementChanged();
}

// --- Which drag ---

void ZODRedlineEditTool::BeginHandleDrag(int handle) {
  // The text size grip and the label handle have no branch: their steps take an absolute size or
  // point from the pointer and need nothing recorded at the press.
  if (handle == kRotation) {
    BeginRotate();
  } else if (handle == kVertex) {
    BeginPointEdit();
  } else if (handle >= kRotatedTopLeft && handle <= kRotatedBottomRight) {
    BeginAspectResize();
  } else if (handle >= kWest && handle <= kSouthEast) {
    BeginResize();
  }
}

void ZODRedlineEditTool::TrackHandle(bool final) {
  switch (handleIndex_) {
    case kRotation: TrackRotate(final); break;
    case kVertex: TrackPointEdit(final); break;
    case kTextSize: TrackTextSize(final); break;
    case kLeader: TrackLeaderPoint(final); break;
    case kCentre: break;
    // Box handles and rotated corners are tested as ranges, here and in BeginHandleDrag, so their
    // values in the Handle enum must stay consecutive.
    default:
      if (handleIndex_ >= kRotatedTopLeft && handleIndex_ <= kRotatedBottomRight) {
        TrackAspectResize(final);
      } else if (handleIndex_ >= kWest && handleIndex_ <= kSouthEast) {
        TrackResize(final);
      }
      break;
  }
}

// --- Move ---

void ZODRedlineEditTool::TrackMove(bool final) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr) return;
  DLPoint target = GetPagePosition();
  const DLPoint& press = moveFrom_;
  // From a press at (100, 100) with the pointer at (160, 120), 60 across beats 20 down and the
  // target becomes (160, 100). On a tie the move is vertical.
  if (IsShiftDown()) {
    // Shift keeps the move on its dominant axis.
    if (std::fabs(target.x - press.x) > std::fabs(target.y - press.y)) {
      target.y = press.y;
    } else {
      target.x = press.x;
    }
  }
  const float dx = target.x - press.x;
  const float dy = target.y - press.y;
  // Within the dead zone nothing starts; a move under way follows the pointer back to it.
  if (!pending_.IsHeld() && std::hypot(dx, dy) <= kMoveDeadZone * PageLengthOfPixel()) return;
  // Carried markups are enough to move even when nothing is selected.
  if (document->CountSelected() < 1 && carried_.empty()) return;
  // The suspension lasts until the function returns, so it has to stand before the event is
  // created and applied. The other drag steps use the same pattern.
  std::optional<CSuspendLogging> quiet;
  if (!final) quiet.emplace();
  if (auto* event = PendingEvent<ZODRedlineMoveEvent>(kRedlineEventMove)) {
    // The offset replaces that of the step before: a pointer 10 and then 25 units from the press
    // leaves dx at 25, not 35.
    event->dx = dx;
    event->dy = dy;
    event->Redo(final);
  }
  // Letting go of the event makes the next drag start one of its own.
  if (final) pending_.Drop();
}

// --- Resize by a box handle ---

void ZODRedlineEditTool::BeginResize() {
  // The handles are refreshed first because the box size, the anchor and the diagonal are all read
  // from them. The minimum of 1 keeps TrackResize from dividing by zero for a flat box, such as
  // that of a horizontal line.
  UpdateHandles();
  boxWidth_ = std::max<int>(1, handles_[kEast].x - handles_[kWest].x);
  boxHeight_ = std::max<int>(1, handles_[kSouth].y - handles_[kNorth].y);
  // Indexed by the dragged handle, in enum order: north-west (4) gives south-east (7), north (2)
  // gives south (3).
  static constexpr int kOpposite[8] = {kEast, kWest, kSouth, kNorth, kSouthEast, kSouthWest, kNorthEast, kNorthWest};
  const POINT& opposite = handles_[kOpposite[handleIndex_]];
  if (handleIndex_ >= kNorthWest) {
    // Shift keeps the proportions: the corner stays on the box's diagonal.
    const POINT& corner = handles_[handleIndex_];
    // For a box of 200 by 100 pixels the south-east corner lies (100, 50) from the centre, which
    // gives about 0.46 radians; device y grows downwards.
    const float angle = static_cast<float>(std::atan2(corner.y - handles_[kCentre].y, corner.x - handles_[kCentre].x));
    SetConstrainToAngle(true, angle, false);
  }
  // Kept in page units, so the anchor stays on the same spot of the page if the view scrolls
  // during the drag. TrackResize turns it back into pixels at each step.
  anchor_ = ToPage(DLPoint(static_cast<float>(opposite.x), static_cast<float>(opposite.y)));
  SetConstraintAnchor(anchor_);
}

void ZODRedlineEditTool::TrackResize(bool final) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr || document->CountSelected() < 1 || GetViewState() == nullptr) return;
  std::optional<CSuspendLogging> quiet;
  if (!final) quiet.emplace();
  auto* event = PendingEvent<ZODRedlineResizeEvent>(kRedlineEventResize);
  if (event == nullptr) return;
  const DLPoint a = ToScreen(anchor_);
  const float d = a.x, f = a.y;
  float x = GetCurrentPosition().x, y = GetCurrentPosition().y;
  const float w = static_cast<float>(boxWidth_), h = static_cast<float>(boxHeight_);
  const bool west = handleIndex_ == kWest || handleIndex_ == kNorthWest || handleIndex_ == kSouthWest;
  const bool east = handleIndex_ == kEast || handleIndex_ == kNorthEast || handleIndex_ == kSouthEast;
  const bool north = handleIndex_ == kNorth || handleIndex_ == kNorthWest || handleIndex_ == kNorthEast;
  const bool south = handleIndex_ == kSouth || handleIndex_ == kSouthWest || handleIndex_ == kSouthEast;
  // The pointer never crosses the anchor: it stays a pixel short of it.
  if (west) x = std::min(x, d - 1);
  if (east) x = std::max(x, d + 1);
  if (north) y = std::min(y, f - 1);
  if (south) y = std::max(y, f + 1);
  // The factors compare the pointer's distance from the anchor with the box size at the press.
  // With the anchor at x = 100, a width of 200 and the east handle dragged to 400, across is 300 /
  // 200 = 1.5. West and north handles give negative factors, since they lie on the other side of
  // the anchor.
  const DLVector across((x - d) / w, 0.0f);
  const DLVector down(0.0f, (y - f) / h);
  DLVector xAxis, yAxis;
  // A side handle pairs its stretched axis with one of length 1, so the box keeps its size in the
  // other direction.
  switch (handleIndex_) {
    case kWest: xAxis = across; yAxis = DLVector(0.0f, -1.0f); break;
    case kEast: xAxis = across; yAxis = DLVector(0.0f, 1.0f); break;
    case kNorth: xAxis = down; yAxis = DLVector(-1.0f, 0.0f); break;
    case kSouth: xAxis = down; yAxis = DLVector(1.0f, 0.0f); break;
    case kNorthWest: xAxis = down; yAxis = across; break;
    default: xAxis = across; yAxis = down; break;
  }
  // Into page orientation, each keeping its length: the scale along its direction.
  const float scale = PageLengthOfPixel();
  // The transform brings in the zoom as well as the direction, and dividing by the pixel length
  // takes the zoom out again. At 0.5 page units per pixel a vector of length 1.5 becomes 0.75 and
  // then 1.5 once more.
  const DLMatrix& toPage = GetViewState()->GetDeviceToPage();
  const DLVector pageX = toPage.TransformVector(xAxis);
  const DLVector pageY = toPage.TransformVector(yAxis);
  event->anchor = anchor_;
  event->axis = DLVector(pageX.x / scale, pageX.y / scale);
  event->cross = DLVector(pageY.x / scale, pageY.y / scale);
  event->Redo(final);
  if (!final) return;
  pending_.Drop();
  // A changemark note resized by hand sets the size the next note gets.
  CRedlineElement* single = document->CountSelected() == 1 ? document->GetFirstSelected() : nullptr;
  CDisplayListApp* app = GetController()->GetOwner();
  if (single == nullptr || single->GetTypeId() != kRedlineChangemark || app == nullptr || app->GetSettings() == nullptr) return;
  // A side that the handle does not move keeps its length from the press. The stored size is the
  // mean of both, cut to a whole number: 20 by 31 pixels stores 25.
  const float newWidth = (west || east) ? std::fabs(x - d) : w;
  const float newHeight = (north || south) ? std::fabs(y - f) : h;
  app->GetSettings()->SetInt(kRedlineOptionsSection, kDefaultChangemarkSizeKey, static_cast<int>((newWidth + newHeight) / 2));
}

// --- Resize of a rotated text box by a corner ---

void ZODRedlineEditTool::BeginAspectResize() {
  // The rotated corners are filled by this call and must be current before the anchor and the
  // diagonal are taken from them.
  UpdateHandles();
  static constexpr int kOpposite[4] = {3, 2, 1, 0};
  const int corner = handleIndex_ - kRotatedTopLeft;
  anchor_ = ToPage(rotatedCorners_[kOpposite[corner]]);
  // Both diagonals of a rectangle are equally long, so this one serves whichever corner is
  // dragged. It is taken at the press and does not follow the box as it grows.
  const DLPoint first = ToPage(rotatedCorners_[1]);
  const DLPoint second = ToPage(rotatedCorners_[2]);
  aspectDiagonal_ = DLVector(first.x - second.x, first.y - second.y);
  aspectFirstStep_ = true;
  ZODRedlineDocument* document = ActiveDocument();
  CRedlineElement* single = document != nullptr ? document->GetFirstSelected() : nullptr;
  startFontSize_ = single != nullptr ? single->GetFontSize() : 0.0f;
}

void ZODRedlineEditTool::TrackAspectResize(bool final) {
  std::optional<CSuspendLogging> quiet;
  if (!final) quiet.emplace();
  auto* event = PendingEvent<ZODRedlineAspectResizeEvent>(kRedlineEventAspectResize);
  if (event == nullptr) return;
  const DLPoint& at = GetPagePosition();
  const float r = std::hypot(at.x - anchor_.x, at.y - anchor_.y);
  if (aspectFirstStep_) {
    aspectDiagonalLength_ = aspectDiagonal_.GetLength();
    aspectFirstStep_ = false;
  }
  if (aspectDiagonalLength_ <= 0.0f) return;
  // One factor scales both axes and the font. With a diagonal of 50 and the pointer 75 from the
  // anchor, s is 1.5 and a font size of 12 becomes 18. Starting from the font size at the press
  // keeps the steps from compounding.
  const float s = r / aspectDiagonalLength_;
  event->anchor = anchor_;
  event->axis = DLVector(s, 0.0f);
  event->cross = DLVector(0.0f, s);
  event->fontSize = startFontSize_ * s;
  event->Redo(final);
  GetController()->SendEvent(1);
  if (final) pending_.Drop();
}

// --- Rotation ---

void ZODRedlineEditTool::BeginRotate() {
  // The view stays put while the selection turns: a pointer beyond its edge only sets the angle.
  SetAutoScroll(false);
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr) return;
  RECT b{};
  document->GetSelectionBounds(CurrentPage(), b);
  // The centre is fixed here for the whole drag. The bounds of the selection change as it turns,
  // so a centre taken from them at each step could wander.
  rotationCentre_ = POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  handles_[kCentre] = rotationCentre_;
  handles_[kRotation] = POINT{rotationCentre_.x, rotationCentre_.y - kRotationHandleRise};
}

void ZODRedlineEditTool::TrackRotate(bool final) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr || document->CountSelected() < 1) return;
  std::optional<CSuspendLogging> quiet;
  if (!final) quiet.emplace();
  auto* event = PendingEvent<ZODRedlineRotateEvent>(kRedlineEventRotate);
  if (event == nullptr) return;
  const DLPoint& pointer = GetCurrentPosition();
  const double r = pointer.x - rotationCentre_.x;
  // Device y grows downwards, so the difference is reversed to make up positive.
  const double u = rotationCentre_.y - pointer.y;
  const double h = std::hypot(r, u);
  double angle = h == 0 ? 0 : std::asin(u / h);
  // The arcsine covers only the right half of the circle. This line lifts the lower right quarter
  // to between 270 and 360 degrees, and the next mirrors the left half. A pointer straight left of
  // the centre gives 180 degrees, and 90 after the quarter turn is taken off.
  if (r > 0 && u < 0) angle += 2 * kPi;
  if (r < 0) angle = kPi - angle;
  // Straight up is no turn; the angle grows counter-clockwise.
  angle -= kPi / 2;
  if (angle < 0) angle += 2 * kPi;
  if (angle > 2 * kPi) angle -= 2 * kPi;
  // Shift snaps to steps of 45 degrees: 100 becomes 90, and 350 becomes 360, a full turn.
  if (IsShiftDown()) angle = std::round(angle / (kPi / 4)) * (kPi / 4);
  handles_[kRotation] = POINT{static_cast<LONG>(pointer.x), static_cast<LONG>(pointer.y)};
  handles_[kCentre] = rotationCentre_;
  event->radians = static_cast<float>(angle);
  event->centre = ToPage(DLPoint(static_cast<float>(rotationCentre_.x), static_cast<float>(rotationCentre_.y)));
  event->Redo(final);
  if (final) pending_.Drop();
}

// --- Vertices, text size and leader ---

void ZODRedlineEditTool::BeginPointEdit() {
  UpdateHandles();
  const DLPoint& pointer = GetCurrentPosition();
  // The loop does not stop at a hit, so where vertex handles overlap the last one in the list is
  // dragged.
  for (size_t i = 0; i < vertices_.size(); ++i) {
    if (std::fabs(pointer.x - vertices_[i].x) < kHandleReach && std::fabs(pointer.y - vertices_[i].y) < kHandleReach)
      vertexIndex_ = static_cast<int>(i);
  }
  // Holding Ctrl at the press keeps the magnifier from opening.
  if (IsControlDown()) return;
  ZODRedlineDocument* document = ActiveDocument();
  CRedlineElement* single = document != nullptr && document->CountSelected() == 1 ? document->GetFirstSelected() : nullptr;
  // Measuring points are placed under the magnifier.
  if (single != nullptr && single->IsMeasurement()) {
    UpdateAutoMagnifier();
    openedMagnifier_ = IsAutoMagnifierOpen();
  }
}

void ZODRedlineEditTool::TrackPointEdit(bool final) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr || document->CountSelected() != 1) return;
  std::optional<CSuspendLogging> quiet;
  if (!final) quiet.emplace();
  auto* event = PendingEvent<ZODRedlineMovePointEvent>(kRedlineEventMovePoint);
  if (event == nullptr) return;
  event->pointIndex = vertexIndex_;
  // An absolute position, so repeated steps do not add up.
  event->newPoint = GetPagePosition();
  event->Redo(final);
  CRedlineElement* markup = event->GetSingleElement();
  // The measurement is refreshed at every step, not just at the release, so the reported values
  // follow the pointer.
  if (markup != nullptr && markup->IsMeasurement()) UpdateMeasurement(*markup);
  if (final) pending_.Drop();
}

void ZODRedlineEditTool::TrackTextSize(bool final) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr || document->CountSelected() != 1) return;
  CRedlineElement* single = document->GetFirstSelected();
  if (single == nullptr || !single->HasAnchorGrip()) return;
  std::optional<CSuspendLogging> quiet;
  if (!final) quiet.emplace();
  auto* event = PendingEvent<ZODRedlineChangePropertyEvent>(kRedlineEventChangeProperty);
  if (event == nullptr) return;
  // The grip distance is the new font size itself, not a factor on the old one, so no starting
  // size is needed.
  const float size = single->GetGripDistance(GetPagePosition().x, GetPagePosition().y);
  event->changedProperty = RedlineMask::kFontSize;
  event->newValues.FontSize = size;
  event->Redo(final);
  GetController()->SendEvent(1);
  // The controller gets the same size as the markup, at each step of the drag.
  if (IRedlineableController* markups = GetController()->GetRedlineableControllerInterface())
    markups->SetMarkupFontSize(size, false);
  if (final) pending_.Drop();
}

void ZODRedlineEditTool::TrackLeaderPoint(bool final) {
  ZODRedlineDocument* document = ActiveDocument();
  if (document == nullptr || document->CountSelected() != 1) return;
  std::optional<CSuspendLogging> quiet;
  if (!final) quiet.emplace();
  auto* event = PendingEvent<ZODRedlineMoveLeaderPointEvent>(kRedlineEventMoveLeaderPoint);
  if (event == nullptr) return;
  // The label point simply goes where the pointer is, with no offset from the press.
  event->newPoint = GetPagePosition();
  event->Redo(final);
  if (final) pending_.Drop();
}

}  // namespace OXU
