/*
 * Brings window input into a settled state before a tool's handler sees it. Each pointer event
 * first fixes current_ in window pixels, then derives pagePosition_ from it, and presses and
 * releases also update the button flag before the handler runs. The press stores the anchor that
 * later constraints measure from. Handlers and helpers don't draw: they set pending flags, which
 * AfterEvent turns into calls on the controller. The view state exists only between Attach and
 * Detach, so code that needs it tests for null. The wheel tool at the end builds zooming and
 * panning on the same positions and flags.
 */
#include "view/ZODMouseTool.h"

#include <algorithm>
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODSnapSearch.h"
#include "geometry/DLRect.h"
#include "geometry/GeometryTolerance.h"
#include "platform/win/Win.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"
#include "view/ZODController.h"
#include "view/ZODMagnifier.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Snapping reaches this many pixels around the pointer.
constexpr float kSnapTolerancePixels = 20.0f;
// The snap marker's half size in pixels; style 6 marks a centre, 4 any other point.
constexpr int kSnapMarkerHalf = 5;
// The auto-magnifier magnifies at most this much.
constexpr float kGreatestAutoMagnification = 20.0f;
// The two factors are reciprocal, so one step in and one step out return to the same zoom apart
// from rounding.
constexpr float kZoomInFactor = 1.5f;
constexpr float kZoomOutFactor = 0.6666667f;

// The non-strict form counts all four edges as inside, right and bottom included.
// MapThroughMagnifier needs both forms to tell a pointer on the border from one that has left.
bool Inside(const RECT& r, const DLPoint& p, bool strictly) {
  if (strictly) return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

ZODView* ZODMouseTool::GetView() const { return controller_ != nullptr ? controller_->GetView() : nullptr; }

// Without a view state the point comes back unchanged, so a detached tool gets window pixels here,
// not page units.
DLPoint ZODMouseTool::ToPage(const DLPoint& screen) const {
  return viewState_ != nullptr ? viewState_->GetDeviceToPage().TransformPoint(screen) : screen;
}

DLPoint ZODMouseTool::ToScreen(const DLPoint& page) const {
  return viewState_ != nullptr ? viewState_->GetPageToDevice().TransformPoint(page) : page;
}

// --- Entry points ---

void ZODMouseTool::MouseMove(float x, float y) {
  current_ = Constrain(MapThroughMagnifier(DLPoint(x, y)), false);
  UpdatePagePosition();
  if (leftDown_) {
    // Each axis is tested alone: 5 pixels right and 5 down is still a click, 6 pixels right is a
    // drag. Both positions are the mapped ones, so under a magnification of 4 the pointer must
    // travel more than 20 real pixels. OnLButtonDrag below runs even before the threshold is
    // passed.
    if (!dragging_ && (std::fabs(current_.x - down_.x) > kDragThreshold ||
                       std::fabs(current_.y - down_.y) > kDragThreshold)) {
      // IsDragging() still answers false inside OnDragStart, because the flag is set after it.
      OnDragStart();
      dragging_ = true;
    }
    OnLButtonDrag();
  } else if (rightDown_) {
    OnRButtonDrag();
  } else if (middleDown_) {
    OnMButtonDrag();
  } else {
    OnHover();
    return;
  }
  AutoScroll();
}

void ZODMouseTool::LButtonDown(float x, float y) {
  // One button owns a gesture: a press while another button is held is dropped, and the matching
  // release is then ignored because leftDown_ was never set.
  if (!CanLButtonDown() || rightDown_ || middleDown_) return;
  dragging_ = false;
  // The anchor is still the one from the previous gesture here, so an orthogonal press constraint
  // lines this press up with the earlier point. Moving the anchor assignment above this line would
  // make that constraint do nothing.
  down_ = current_ = Constrain(MapThroughMagnifier(DLPoint(x, y)), true);
  UpdatePagePosition();
  // Set before the handler, so that OnLButtonDown can replace the anchor through
  // SetConstraintAnchor and have its choice last.
  pageDown_ = anchor_ = pagePosition_;
  leftDown_ = true;
  OnLButtonDown();
  if (interactiveOnLeftDrag_) BeginInteraction();
}

void ZODMouseTool::LButtonUp(float x, float y) {
  if (!leftDown_) return;
  up_ = current_ = Constrain(MapThroughMagnifier(DLPoint(x, y)), false);
  UpdatePagePosition();
  pageUp_ = pagePosition_;
  // Cleared before the handler, so IsLeftDown() is false in OnLButtonUp. dragging_ stays as it was
  // until the next press, so the handler can still tell a click from a drag.
  leftDown_ = false;
  OnLButtonUp();
  if (!dragging_) OnLClick();
  if (controller_ != nullptr) controller_->SetMarkupsDirty(true);
  if (interactiveOnLeftDrag_) EndInteraction();
}

void ZODMouseTool::RButtonDown(float x, float y) {
  if (!CanRButtonDown() || middleDown_ || leftDown_) return;
  // Right presses and releases take the raw pointer: neither the magnifier mapping nor the Shift
  // constraints apply, though snapping still does.
  down_ = current_ = DLPoint(x, y);
  UpdatePagePosition();
  pageDown_ = pagePosition_;
  rightDown_ = true;
  OnRButtonDown();
  BeginInteraction();
}

void ZODMouseTool::RButtonUp(float x, float y) {
  if (!rightDown_) return;
  up_ = current_ = DLPoint(x, y);
  UpdatePagePosition();
  pageUp_ = pagePosition_;
  rightDown_ = false;
  OnRButtonUp();
  // Follows each accepted right release, even after a long drag; only the left button separates
  // clicks from drags.
  OnRClick();
  EndInteraction();
  // Tested after both handlers, so SuppressContextMenu works from the press up to OnRClick. The
  // flag is then reset and holds for one gesture only.
  if (!contextMenuSuppressed_ && controller_ != nullptr) controller_->SendEvent(ZODController::kEventContextMenu);
  contextMenuSuppressed_ = false;
}

void ZODMouseTool::MButtonDown(float x, float y) {
  if (!CanMButtonDown() || leftDown_ || rightDown_) return;
  down_ = current_ = Constrain(MapThroughMagnifier(DLPoint(x, y)), true);
  UpdatePagePosition();
  // A middle press moves the constraint anchor as well.
  pageDown_ = anchor_ = pagePosition_;
  middleDown_ = true;
  OnMButtonDown();
  if (interactiveOnMiddleDrag_) BeginInteraction();
}

void ZODMouseTool::MButtonUp(float x, float y) {
  if (!middleDown_) return;
  up_ = current_ = Constrain(MapThroughMagnifier(DLPoint(x, y)), false);
  UpdatePagePosition();
  pageUp_ = pagePosition_;
  middleDown_ = false;
  OnMButtonUp();
  OnMClick();
  if (controller_ != nullptr) controller_->SetMarkupsDirty(true);
  if (interactiveOnMiddleDrag_) EndInteraction();
}

void ZODMouseTool::LButtonDblClk(float x, float y) {
  if (!CanLButtonDblClk()) return;
  // leftDown_ is not set here, so the release that Windows sends after a double click is ignored
  // by LButtonUp and places nothing more.
  down_ = current_ = DLPoint(x, y);
  UpdatePagePosition();
  pageDown_ = pageUp_ = pagePosition_;
  OnLButtonDblClk();
}

// --- Positions ---

DLPoint ZODMouseTool::MapThroughMagnifier(const DLPoint& position) {
  positionAccepted_ = true;
  if (!autoMagnifierOpen_) return position;
  ZODView* view = GetView();
  ZODMagnifier* magnifier = view != nullptr ? view->GetMagnifier() : nullptr;
  if (magnifier == nullptr) return position;
  RECT& frame = magnifier->GetRect();
  // The test uses the frame left by the previous event. A pointer that jumps out of it in one move
  // closes the magnifier, and its position is used unmapped.
  if (!Inside(frame, position, false)) {
    CloseAutoMagnifier();
    return position;
  }
  // On the border itself the magnifier stays open and the point is still mapped, but it is marked
  // as not accepted, for tools that must not place a point there.
  positionAccepted_ = Inside(frame, position, true);
  // Distances from the centre shrink by the magnification: with centre x 400 and magnification 4,
  // a pointer at 440 means 410. This gives finer placement than whole screen pixels.
  const DLPoint mapped(magnifierCentre_.x + (position.x - magnifierCentre_.x) / magnification_,
                       magnifierCentre_.y + (position.y - magnifierCentre_.y) / magnification_);
  if (magnifierFollows_ && viewState_ != nullptr) {
    const RECT& viewport = viewState_->GetDeviceRect();
    const int half = std::min((viewport.right - viewport.left) / 8, (viewport.bottom - viewport.top) / 8);
    const int px = static_cast<int>(position.x);
    const int py = static_cast<int>(position.y);
    // Writes straight into the magnifier's own rectangle through the reference. Only the frame
    // follows the pointer; magnifierCentre_ stays put, so the mapping does not drift. A viewport
    // of 800 by 600 gives a half size of 75.
    frame = RECT{px - half, py - half, px + half, py + half};
    magnifier->SetWorldCenter(ToPage(mapped));
  }
  redrawPending_ = true;
  return mapped;
}

bool ZODMouseTool::ConstraintsApply() const { return constraintWithoutShift_ || IsShiftDown(); }

DLPoint ZODMouseTool::Constrain(const DLPoint& position, bool press) const {
  if (!ConstraintsApply()) return position;
  // The anchor is kept in page units and converted anew each time, so it stays on its page point
  // when the view pans or zooms during a gesture.
  const DLPoint anchor = ToScreen(anchor_);
  const float dx = position.x - anchor.x;
  const float dy = position.y - anchor.y;
  const bool orthogonal = press ? constrainOrthogonalOnPress_ : (constrainOrthogonal_ || constrainOrthogonalOnPress_);
  // The larger displacement wins: from anchor (100, 100) a pointer at (150, 120) becomes (150,
  // 100). Equal displacements go plumb.
  if (orthogonal) return std::fabs(dx) > std::fabs(dy) ? DLPoint(position.x, anchor.y) : DLPoint(anchor.x, position.y);
  if (press || constrainOrthogonalOnPress_) return position;
  if (!constrainToAngle_ && !constrainDiagonal_) return position;
  // The distance from the anchor is kept and only the direction changes. For the diagonal case, dx
  // 30 and dy 40 give distance 50 at about 53 degrees in quadrant 0, so the point lands at 45
  // degrees, about (35.4, 35.4) from the anchor.
  const double distance = std::hypot(dx, dy);
  const double pointer = NormalizeAngle(std::atan2(dy, dx));
  const int quadrant = static_cast<int>(pointer / (kPi / 2)) % 4;
  double angle;
  if (constrainToAngle_) {
    angle = NormalizeAngle(referenceAngle_);
    // Turns the reference by quarter turns into the pointer's quadrant: reference 30 degrees with
    // the pointer at 100 gives 120. When not relative, the point stays on the one ray, even if the
    // pointer is on the other side of the anchor.
    if (relativeAngle_) angle += (quadrant - static_cast<int>(angle / (kPi / 2)) % 4) * (kPi / 2);
  } else {
    angle = kPi / 4 + quadrant * (kPi / 2);
  }
  return DLPoint(static_cast<float>(anchor.x + distance * std::cos(angle)),
                 static_cast<float>(anchor.y + distance * std::sin(angle)));
}

void ZODMouseTool::UpdatePagePosition() {
  pagePosition_ = ToPage(current_);
  // Runs after the constraints and moves only pagePosition_, so a snapped point may leave the
  // constrained line while current_ keeps the unsnapped pixel position.
  Snap();
}

void ZODMouseTool::Snap() {
  const bool wasSnapped = snapped_;
  snapped_ = false;
  // The equality makes the inversion: snapping runs when the switch is on and not inverted, or off
  // and inverted. snapping_ must be set in either case. If a marker was showing, a redraw is
  // needed to remove it.
  if (!snapping_ || controller_ == nullptr || IsSnapOn() == snapInverted_ || viewState_ == nullptr) {
    if (wasSnapped) redrawPending_ = true;
    return;
  }
  ZODDocument* document = controller_->GetDocument();
  if (document != nullptr) {
    // Converted from pixels at the current zoom, so the reach looks the same on screen however
    // large the page is shown.
    const float tolerance = viewState_->GetDeviceToPage().TransformLength(kSnapTolerancePixels);
    DLVector offset(tolerance, 0.0f);
    const DLRect search = DLRect::FromBounds(pagePosition_.x - tolerance, pagePosition_.y - tolerance, pagePosition_.x + tolerance,
                        pagePosition_.y + tolerance);
    snapKind_ = 1;
    if (document->SnapSearch(controller_->GetCurrentPage(), pagePosition_, offset, search, snapKind_)) {
      pagePosition_ = DLPoint(pagePosition_.x + offset.x, pagePosition_.y + offset.y);
      snapped_ = true;
    }
  }
  redrawPending_ = true;
}

void ZODMouseTool::AutoScroll() {
  if (!autoScroll_ || viewState_ == nullptr) return;
  const RECT& viewport = viewState_->GetDeviceRect();
  const int x = static_cast<int>(current_.x);
  const int y = static_cast<int>(current_.y);
  const int dx = x < viewport.left ? viewport.left - x : (x > viewport.right ? viewport.right - x : 0);
  const int dy = y < viewport.top ? viewport.top - y : (y > viewport.bottom ? viewport.bottom - y : 0);
  if (dx == 0 && dy == 0) return;
  // Each move scrolls by a quarter of the overshoot: 40 pixels left of the viewport pans the page
  // 10 to the right. The integer division makes an overshoot below 4 pixels pan by nothing.
  const POINT shift{dx / 4, dy / 4};
  viewState_->SetFitFlags(false, false);
  viewState_->Pan(&shift);
  redrawPending_ = true;
}

// --- Auto-magnifier ---

void ZODMouseTool::UpdateAutoMagnifier() {
  if (autoMagnifierOpen_ || viewState_ == nullptr || controller_ == nullptr) return;
  float zoom = controller_->GetRasterZoom();
  if (zoom == 0.0f) zoom = controller_->GetZoomPercent(100.0f);
  // Written as negated comparisons so that a NaN zoom is refused along with zero, negative values
  // and pages at full size or larger.
  if (!(zoom < 1.0f) || !(zoom > 0.0f)) return;
  ZODView* view = GetView();
  ZODMagnifier* magnifier = view != nullptr ? view->GetMagnifier() : nullptr;
  if (magnifier == nullptr) return;
  const RECT& viewport = viewState_->GetDeviceRect();
  const int half = std::min((viewport.right - viewport.left) / 5, (viewport.bottom - viewport.top) / 5);
  // Taken from the page position after snapping, so the magnifier opens around the snapped point
  // and that point maps to itself.
  magnifierCentre_ = ToScreen(pagePosition_);
  view->ShowMagnifier(true);
  magnifier->GetRect() = RECT{static_cast<int>(magnifierCentre_.x - half + 1), static_cast<int>(magnifierCentre_.y - half + 1),
                              static_cast<int>(magnifierCentre_.x + half + 1), static_cast<int>(magnifierCentre_.y + half + 1)};
  magnifier->SetWorldCenter(pagePosition_);
  // Recomputed only when the page zoom has changed, which keeps a magnification set with the wheel
  // for the next opening. Zoom 0.25 gives 4; zoom 0.04 would give 25 and is held at 20.
  if (zoom != lastMagnifierZoom_) {
    magnification_ = std::min(1.0f / zoom, kGreatestAutoMagnification);
    lastMagnifierZoom_ = zoom;
  }
  magnifier->SetFramed(false);
  magnifier->SetMagnification(magnification_);
  autoMagnifierOpen_ = true;
  redrawPending_ = true;
}

void ZODMouseTool::CloseAutoMagnifier() {
  if (!autoMagnifierOpen_) return;
  autoMagnifierOpen_ = false;
  if (ZODView* view = GetView()) view->ShowMagnifier(false);
  redrawPending_ = true;
}

void ZODMouseTool::MultiplyAutoMagnification(float factor) {
  if (!autoMagnifierOpen_) return;
  ZODView* view = GetView();
  ZODMagnifier* magnifier = view != nullptr ? view->GetMagnifier() : nullptr;
  if (magnifier == nullptr) return;
  magnification_ = std::min(magnification_ * factor, kGreatestAutoMagnification);
  magnifier->SetMagnification(magnification_);
  redrawPending_ = true;
}

void ZODMouseTool::AbandonGesture() {
  if (leftDown_ && ReleasesLostDrag()) {
    // Takes the whole release path, so the tool's OnLButtonUp runs and the button flag is cleared
    // there; Cancel is not called.
    LButtonUp(current_.x, current_.y);
    return;
  }
  if (!leftDown_ && !rightDown_ && !middleDown_) return;
  // Cleared before Cancel, so the tool finds no button held when it drops its work.
  leftDown_ = rightDown_ = middleDown_ = false;
  dragging_ = false;
  contextMenuSuppressed_ = false;
  CloseAutoMagnifier();
  EndInteraction();
  Cancel();
  redrawPending_ = true;
}

// --- Virtual operations ---

void ZODMouseTool::AfterEvent() {
  if (controller_ != nullptr) {
    if (redrawPending_) controller_->NotifyRedraw();
    if (viewRefreshPending_) controller_->RedrawView(false);
  }
  // Cleared after the calls, so a redraw requested by the tool while they run does not carry over
  // to the next event. Without a controller the requests are dropped.
  redrawPending_ = viewRefreshPending_ = false;
}

void ZODMouseTool::Draw(HDC dc, ZODRenderer* renderer, const RECT*) {
  if (controller_ != nullptr) controller_->NotifyMarkupHover();
  if (!snapped_ || renderer == nullptr) return;
  // The marker sits on the snapped page point, which can be up to the snap tolerance away from the
  // pointer.
  const DLPoint at = ToScreen(pagePosition_);
  const int x = static_cast<int>(at.x);
  const int y = static_cast<int>(at.y);
  const RECT box{x - kSnapMarkerHalf, y - kSnapMarkerHalf, x + kSnapMarkerHalf, y + kSnapMarkerHalf};
  renderer->DrawMarkerSymbol(dc, &box, snapKind_ == kSnapCentre ? 6 : 4);
}

void ZODMouseTool::BeginInteraction() {
  if (ZODView* view = GetView()) view->SetInteracting(true);
}

void ZODMouseTool::EndInteraction() {
  ZODView* view = GetView();
  if (view == nullptr) return;
  // Asks for one more redraw only if the view really was interacting, so it is drawn again once
  // that state has ended.
  if (view->IsInteracting()) redrawPending_ = true;
  view->SetInteracting(false);
}

void ZODMouseTool::Attach(ZODViewState* state) {
  viewState_ = state;
  leftDown_ = rightDown_ = middleDown_ = false;
  contextMenuSuppressed_ = false;
  // magnifierFollows_ is reset here and in Detach, so a tool that wants it must set it again after
  // each attachment.
  autoMagnifierOpen_ = magnifierFollows_ = false;
  positionAccepted_ = false;
  // A tool that must keep the current markup selection when it becomes active has to turn
  // refreshOnAttach_ off before this point.
  if (refreshOnAttach_ && controller_ != nullptr) {
    controller_->ClearHover();
    controller_->ClearMarkupSelection();
    NotifyToolChange();
  }
}

void ZODMouseTool::Detach() {
  viewState_ = nullptr;
  leftDown_ = rightDown_ = middleDown_ = false;
  contextMenuSuppressed_ = false;
  autoMagnifierOpen_ = magnifierFollows_ = false;
  positionAccepted_ = false;
}

void ZODMouseTool::HandleCommand(int code, int) {
  if (!commandsEnabled_ || controller_ == nullptr) return;
  switch (code) {
    case kCommandDelete: controller_->ZoomCommand(8); break;
    case kCommandCancel:
      controller_->ClearHover();
      controller_->ClearMarkupSelection();
      NotifyToolChange();
      break;
    case kCommandScrollLeft: controller_->ScrollLeft(); break;
    case kCommandScrollRight: controller_->ScrollRight(); break;
    case kCommandScrollUp: controller_->ScrollUp(); break;
    case kCommandScrollDown: controller_->ScrollDown(); break;
    case kCommandZoomIn:
      if (viewState_ != nullptr) viewState_->MultiplyZoom(kZoomInFactor);
      break;
    case kCommandZoomOut:
      if (viewState_ != nullptr) viewState_->MultiplyZoom(kZoomOutFactor);
      break;
    // Returns before the redraw request below, so a code not handled here costs no redraw.
    default: return;
  }
  redrawPending_ = true;
}

void ZODMouseTool::NotifyToolChange() {
  if (controller_ != nullptr) controller_->NotifyMarkupsChanged();
}

bool ZODMouseTool::IsSnapOn() const { return controller_ != nullptr && controller_->IsSnapEnabled(); }

bool ZODMouseTool::IsShiftDown() const { return (eventKeys_ & MK_SHIFT) != 0; }

bool ZODMouseTool::IsControlDown() const { return (eventKeys_ & MK_CONTROL) != 0; }

CRedlineElement* ZODMouseTool::HitTestMarkupAtPointer(bool& flag) const {
  if (controller_ == nullptr) return nullptr;
  return controller_->HitTestOwnMarkup(static_cast<int>(current_.x), static_cast<int>(current_.y), flag);
}

// --- Wheel zoom and middle-button pan ---

bool ZODMouseWheelZoomTool::IsCurrentPageZoomWidth() const {
  ZODController* controller = GetController();
  ZODDocument* document = controller != nullptr ? controller->GetDocument() : nullptr;
  // Without a controller or document the answer is false, so the wheel takes the zoom path.
  return document != nullptr &&
         document->GetPageHeaderFlag(controller->GetCurrentPage(), ZODHeader::kOpenInZoomWidthMode);
}

int ZODMouseWheelZoomTool::GetCursorId() const { return middlePan_ ? 32 : ZODMouseTool::GetCursorId(); }

void ZODMouseWheelZoomTool::OnWheelUp() { Wheel(true); }

void ZODMouseWheelZoomTool::OnWheelDown() { Wheel(false); }

void ZODMouseWheelZoomTool::Wheel(bool up) {
  // IsIdle is virtual and decides when the wheel works: the base refuses it while a button is
  // held, while the measuring tools accept it during a left drag.
  if (!IsIdle()) return;
  if (IsCurrentPageZoomWidth()) {
    ScrollByWheel(up);
  } else {
    ZoomAtPointer(up);
  }
}

void ZODMouseWheelZoomTool::ZoomAtPointer(bool zoomIn) {
  ZODController* controller = GetController();
  ZODViewState* state = GetViewState();
  if (controller == nullptr || state == nullptr) return;
  // Zooms about the last handled pointer position, since the wheel handlers receive none of their
  // own.
  const float at[2] = {GetCurrentPosition().x, GetCurrentPosition().y};
  const RECT viewport = state->GetDeviceRect();
  state->ZoomAtPoint(zoomIn ? kZoomInFactor : kZoomOutFactor, at, controller->GetPageExtents(), &viewport);
  RequestRedraw();
}

void ZODMouseWheelZoomTool::ScrollByWheel(bool up) {
  if (ZODController* controller = GetController()) {
    if (up) {
      controller->ScrollUp();
    } else {
      controller->ScrollDown();
    }
  }
  RequestRedraw();
}

bool ZODMouseWheelZoomTool::PanFollowing(DLPoint& last) {
  const DLPoint& at = GetCurrentPosition();
  const POINT delta{static_cast<LONG>(at.x - last.x), static_cast<LONG>(at.y - last.y)};
  // Returns without touching `last`, so slow movement adds up: two steps of 0.6 pixels give
  // nothing and then a pan of 1.
  if ((delta.x == 0 && delta.y == 0) || GetViewState() == nullptr) return false;
  // A fitted page would snap back to its fitted place.
  GetViewState()->SetFitFlags(false, false);
  GetViewState()->Pan(&delta);
  RequestRedraw();
  last = at;
  return true;
}

void ZODMouseWheelZoomTool::OnMButtonDown() {
  // middlePan_ stays false on zoom-width pages, so the following drag and release do nothing and
  // the cursor does not change.
  if (IsCurrentPageZoomWidth()) return;
  lastMiddle_ = GetDownPosition();
  middlePan_ = true;
}

void ZODMouseWheelZoomTool::OnMButtonDrag() {
  if (middlePan_) PanFollowing(lastMiddle_);
}

void ZODMouseWheelZoomTool::OnMButtonUp() {
  // Applies the movement between the last drag event and the release. It must come before the flag
  // is cleared, because OnMButtonDrag tests that flag.
  OnMButtonDrag();
  middlePan_ = false;
}

}  // namespace OXU
