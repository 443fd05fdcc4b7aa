/*
 * Lets the user move, resize and adjust a magnifier window with the mouse, and keeps its state in
 * the settings between uses. Attach loads the settings and shows the window, and Detach saves them
 * and hides it. A left press asks HitPart which part was hit and sets a flag for sliding, moving
 * or resizing, which the drag handler follows until the release clears it. The window is placed
 * through lens_, a point in screen pixels from which Reposition rebuilds the frame, while size and
 * magnification live in the magnifier itself. The mode decides where the magnifier's page point
 * comes from.
 */
#include "view/ZODMagnifierTool.h"

#include <algorithm>
#include <cmath>

#include "foundation/Settings.h"
#include "generator/CDisplayListApp.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODController.h"
#include "view/ZODMagnifier.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

using namespace DisplayOption;

constexpr int kCursorPlain = 5;
constexpr int kCursorButton = 1;
constexpr int kCursorSlider = 31;
constexpr int kCursorMove = 33;
constexpr int kCursorMoving = 34;
constexpr int kCursorMode2 = 36;
constexpr int kCursorMode3 = 42;
constexpr int kCursorHorizontalEdge = 6;
constexpr int kCursorVerticalEdge = 7;
constexpr int kCursorFallingCorner = 8;
constexpr int kCursorRisingCorner = 9;
// The magnifier window keeps a size larger than this in at least one direction.
constexpr int kLeastSize = 15;
constexpr int kDeadZone = 5;
constexpr int kModeCommand = 5;

// Both ends count as inside.
bool Within(float v, int low, int high) { return v >= low && v <= high; }

}  // namespace

ZODMagnifierTool::ZODMagnifierTool() : ZODDynamicRightMouseButtonZoomTool(ZODController::kToolMagnifier, kCursorPlain) {
  interactiveOnMiddleDrag_ = true;
}

// --- Attachment: the settings ---

void ZODMagnifierTool::Attach(ZODViewState* state) {
  ZODDynamicRightMouseButtonZoomTool::Attach(state);
  ZODView* view = GetView();
  magnifier_ = view != nullptr ? view->GetMagnifier() : nullptr;
  if (magnifier_ == nullptr || state == nullptr) return;
  CDisplayListApp* app = GetController()->GetOwner();
  CSettings* settings = app != nullptr ? app->GetSettings() : nullptr;
  float zoom = 2.25f, widthDivisor = 3.0f, heightDivisor = 3.0f, worldX = 0.0f, worldY = 0.0f;
  int x = -1, y = -1;
  mode_ = 1;
  if (settings != nullptr) {
    zoom = settings->GetReal(kSection, kMagnifierZoomLevel);
    widthDivisor = settings->GetReal(kSection, kMagnifierWidth);
    heightDivisor = settings->GetReal(kSection, kMagnifierHeight);
    x = settings->GetInt(kSection, kMagnifierLocationX);
    y = settings->GetInt(kSection, kMagnifierLocationY);
    worldX = settings->GetReal(kSection, kMagnifierWorldX);
    worldY = settings->GetReal(kSection, kMagnifierWorldY);
    mode_ = settings->GetInt(kSection, kMagnifierMode);
  }
  // A stored mode outside 1 to 3 falls back to 1, since the cursors, the outlines and CycleMode
  // are built on these three values.
  if (mode_ < 1 || mode_ > 3) mode_ = 1;
  const RECT& viewport = state->GetDeviceRect();
  // The stored size is a divisor of the viewport, so the window scales with the view: 3.0 in a
  // view 1200 pixels wide gives a window of 400.
  const int viewWidth = viewport.right - viewport.left;
  const int viewHeight = viewport.bottom - viewport.top;
  magnifier_->SetFrameType(mode_);
  view->ShowMagnifier(true);
  // A divisor that is no positive number would make the window endless: it keeps its default.
  const int width = static_cast<int>(viewWidth / (widthDivisor > 0.0f ? widthDivisor : 3.0f));
  const int height = static_cast<int>(viewHeight / (heightDivisor > 0.0f ? heightDivisor : 3.0f));
  magnifier_->SetWidth(width);
  magnifier_->SetHeight(height);
  // Both coordinates at -1 stand for no stored place and put the window in the middle of the view.
  if (x == -1 && y == -1) {
    x = viewWidth / 2;
    y = viewHeight / 2;
  }
  lens_ = DLPoint(static_cast<float>(x), static_cast<float>(y));
  // This has to come before SetMagnification, which holds the value between 1 and 10 only for a
  // framed magnifier.
  magnifier_->SetFramed(true);
  magnifier_->SetMagnification(zoom);
  Reposition();
  // Applied after Reposition, which in mode 1 sets the page point from lens_ and would overwrite
  // the stored one. A stored 0, 0 counts as no stored point.
  if (worldX != 0.0f || worldY != 0.0f) magnifier_->SetWorldCenter(DLPoint(worldX, worldY));
}

void ZODMagnifierTool::Detach() {
  // Fetched before the base class detaches, and used below to measure the viewport for the stored
  // divisors.
  ZODViewState* state = GetViewState();
  ZODDynamicRightMouseButtonZoomTool::Detach();
  resizing_ = sliding_ = moving_ = false;
  if (magnifier_ == nullptr || GetController() == nullptr) return;
  CDisplayListApp* app = GetController()->GetOwner();
  if (CSettings* settings = app != nullptr ? app->GetSettings() : nullptr; settings != nullptr && state != nullptr) {
    const RECT& viewport = state->GetDeviceRect();
    const RECT& frame = magnifier_->GetRect();
    // At least 1, so that a window without width or height cannot cause a division by zero below.
    const int width = std::max(1, magnifier_->GetWidth());
    const int height = std::max(1, magnifier_->GetHeight());
    settings->SetReal(kSection, kMagnifierZoomLevel, magnifier_->GetMagnification());
    settings->SetReal(kSection, kMagnifierWidth, static_cast<float>((viewport.right - viewport.left) / width));
    settings->SetReal(kSection, kMagnifierHeight, static_cast<float>((viewport.bottom - viewport.top) / height));
    settings->SetInt(kSection, kMagnifierLocationX, (frame.left + frame.right) / 2);
    settings->SetInt(kSection, kMagnifierLocationY, (frame.top + frame.bottom) / 2);
    settings->SetReal(kSection, kMagnifierWorldX, magnifier_->GetWorldCenter().x);
    settings->SetReal(kSection, kMagnifierWorldY, magnifier_->GetWorldCenter().y);
    settings->SetInt(kSection, kMagnifierMode, mode_);
  }
  if (ZODView* view = GetView()) view->ShowMagnifier(false);
  magnifier_->SetFrameType(mode_);
}

// --- Window geometry ---

void ZODMagnifierTool::Reposition() {
  if (magnifier_ == nullptr) return;
  if (mode_ == 1) magnifier_->SetWorldCenter(ToPage(lens_));
  const int w = magnifier_->GetWidth();
  const int h = magnifier_->GetHeight();
  const int x = static_cast<int>(lens_.x);
  const int y = static_cast<int>(lens_.y);
  // Right and bottom are counted from left and top, so an odd size is kept exactly: x 100 with
  // width 151 gives 25 to 176.
  magnifier_->GetRect() = RECT{x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h};
}

void ZODMagnifierTool::MoveWindowBy(int dx, int dy) {
  lens_ = DLPoint(lens_.x + dx, lens_.y + dy);
  Reposition();
}

// Tests the parts in a fixed order and takes the first match, so the small controls come before
// the edges and the inside they overlap. The result stays in part_ and partCursor_, which the drag
// handler and GetCursorId read later. The magnifier must not be null here; the callers check it.
ZODMagnifierTool::Part ZODMagnifierTool::HitPart(const DLPoint& at) {
  const RECT& r = magnifier_->GetRect();
  const float x = at.x;
  const float y = at.y;
  // Magnification 1 puts the knob at the frame's bottom and 10 at its top. In a frame from 100 to
  // 400, 5.5 gives 400 - 300 * 4.5 / 9 = 250.
  const int knob = r.bottom - static_cast<int>((r.bottom - r.top) * (magnifier_->GetMagnification() - 1.0f) / 9.0f);
  Part part = kPartOutside;
  int cursor = kCursorPlain;
  // The slider lies to the right of the frame, and only the knob reacts, 6 pixels up and down.
  // Near the right corners its area overlaps theirs, and it wins by being tested first.
  if (Within(x, r.right + 5, r.right + 23) && Within(y, knob - 6, knob + 6)) {
    part = kPartSlider;
    cursor = kCursorSlider;
    magnifier_->SetSliderPosition(knob);
  } else if (Within(x, r.right - 17, r.right - 2) && Within(y, r.top + 2, r.top + 17)) {
    part = kPartClose;
    cursor = kCursorButton;
  } else if (Within(x, r.left + 2, r.left + 17) && Within(y, r.top + 2, r.top + 17)) {
    part = kPartMode;
    cursor = kCursorButton;
  } else if (Within(x, r.left - 10, r.left + 5) && Within(y, r.top - 10, r.top + 5)) {
    // Corners reach 10 pixels out and 5 in. They are tested before the edge strips they overlap,
    // so a press near a corner resizes in both directions.
    part = kPartTopLeft;
    cursor = kCursorFallingCorner;
  } else if (Within(x, r.right - 5, r.right + 10) && Within(y, r.top - 10, r.top + 5)) {
    part = kPartTopRight;
    cursor = kCursorRisingCorner;
  } else if (Within(x, r.left - 10, r.left + 5) && Within(y, r.bottom - 5, r.bottom + 10)) {
    part = kPartBottomLeft;
    cursor = kCursorRisingCorner;
  } else if (Within(x, r.right - 5, r.right + 10) && Within(y, r.bottom - 5, r.bottom + 10)) {
    part = kPartBottomRight;
    cursor = kCursorFallingCorner;
  } else if (Within(x, r.left - 5, r.left) && Within(y, r.top, r.bottom)) {
    part = kPartLeft;
    cursor = kCursorHorizontalEdge;
  } else if (Within(x, r.right, r.right + 5) && Within(y, r.top, r.bottom)) {
    part = kPartRight;
    cursor = kCursorHorizontalEdge;
  } else if (Within(x, r.left, r.right) && Within(y, r.top - 5, r.top)) {
    part = kPartTop;
    cursor = kCursorVerticalEdge;
  } else if (Within(x, r.left, r.right) && Within(y, r.bottom, r.bottom + 5)) {
    part = kPartBottom;
    cursor = kCursorVerticalEdge;
  } else if (Within(x, r.left, r.right) && Within(y, r.top, r.bottom)) {
    part = kPartInside;
    cursor = IsLeftDown() ? kCursorMoving : kCursorMove;
  }
  part_ = part;
  partCursor_ = cursor;
  return part;
}

void ZODMagnifierTool::CycleMode() {
  // Steps through 1, 2 and 3 and back to 1, as 3 % 3 + 1 is 1.
  mode_ = mode_ % 3 + 1;
  if (magnifier_ != nullptr) magnifier_->SetFrameType(mode_);
  // Running the hover step again lets mode 2 take up the page point under the pointer without
  // waiting for a mouse move, unless the pointer is on one of the window's controls.
  OnHover();
}

// --- Input ---

void ZODMagnifierTool::OnLButtonDown() {
  if (GetViewState() == nullptr || magnifier_ == nullptr) return;
  BeginInteraction();
  magnifier_->SetShown(true);
  lastDrag_ = GetDownPosition();
  const RECT& r = magnifier_->GetRect();
  switch (HitPart(GetDownPosition())) {
    case kPartSlider: sliding_ = true; break;
    case kPartClose:
      // The redraw request and the end of the interaction come before the tool change, and the
      // return keeps the redraw after the switch from running once another tool has the mouse.
      RequestRedraw();
      EndInteraction();
      GetController()->SetMouseTool(ZODController::kToolSelect);
      return;
    case kPartMode: CycleMode(); break;
    case kPartInside:
      moving_ = true;
      // lens_ may lie elsewhere by now, because FitIntoViewport shifts the frame without it and
      // modes 2 and 3 also store pointer positions in it. Taking the centre of the frame as it
      // stands keeps the window from jumping when the drag begins.
      lens_ = DLPoint((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
      Reposition();
      break;
    case kPartOutside:
      // In mode 3 a click outside picks the page point to show and does not start a move. In the
      // other modes the window jumps to the click and follows the drag.
      if (mode_ == 3) {
        lens_ = GetDownPosition();
        magnifier_->SetWorldCenter(ToPage(lens_));
      } else {
        moving_ = true;
        partCursor_ = kCursorMove;
        lens_ = GetDownPosition();
        Reposition();
      }
      break;
    // What remains are the four edges and the four corners.
    default: resizing_ = true; break;
  }
  RequestRedraw();
}

void ZODMagnifierTool::OnLButtonDrag() {
  if (magnifier_ == nullptr || GetViewState() == nullptr) return;
  const DLPoint& at = GetCurrentPosition();
  const RECT& r = magnifier_->GetRect();
  if (resizing_) {
    const DLPoint centre = mode_ == 1 ? ToScreen(magnifier_->GetWorldCenter())
                                      : DLPoint((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
    int width = magnifier_->GetWidth();
    int height = magnifier_->GetHeight();
    // An edge changes one direction only: top and bottom leave the width alone, left and right the
    // height.
    const bool horizontal = part_ != kPartTop && part_ != kPartBottom;
    const bool vertical = part_ != kPartLeft && part_ != kPartRight;
    // The size is twice the pointer's distance from the centre, so both sides move together: 120
    // pixels from the centre gives a width of 240.
    if (horizontal) width = static_cast<int>(2.0f * std::fabs(at.x - centre.x));
    if (vertical) height = static_cast<int>(2.0f * std::fabs(at.y - centre.y));
    if (width > kLeastSize || height > kLeastSize) {
      magnifier_->SetWidth(width);
      magnifier_->SetHeight(height);
      Reposition();
    }
  } else if (sliding_) {
    const float y = static_cast<float>(std::clamp(static_cast<int>(at.y), static_cast<int>(r.top), static_cast<int>(r.bottom)));
    const float span = static_cast<float>(r.bottom - r.top);
    // The reverse of the knob formula in HitPart: in a frame from 100 to 400, y 175 is a quarter
    // of the way down and gives 0.75 * 9 + 1 = 7.75. The clamp on y keeps the result between 1 and
    // 10, and a frame without height is skipped because the span is the divisor.
    if (span > 0.0f) magnifier_->SetMagnification(std::fabs(1.0f - (y - r.top) / span) * 9.0f + 1.0f);
  } else if (moving_ && part_ != kPartMode) {
    MoveWindowBy(static_cast<int>(at.x - lastDrag_.x), static_cast<int>(at.y - lastDrag_.y));
  }
  // Each move is measured from the drag step before it, so this has to follow MoveWindowBy.
  lastDrag_ = at;
  RequestRedraw();
}

void ZODMagnifierTool::OnLButtonUp() {
  moving_ = resizing_ = sliding_ = false;
  EndInteraction();
  RequestRedraw();
}

void ZODMagnifierTool::OnRButtonDown() {
  magnifying_ = false;
  // The whole drag is measured against this value, not against the last step, so bringing the
  // pointer back to the press brings the magnification back too.
  if (magnifier_ != nullptr) magnificationAtPress_ = magnifier_->GetMagnification();
}

void ZODMagnifierTool::OnRButtonDrag() {
  if (magnifier_ == nullptr) return;
  const int d = static_cast<int>(GetDownPosition().y - GetCurrentPosition().y);
  // Small movements are ignored until the pointer has once left the dead zone. From then on
  // magnifying_ keeps the drag active, even when the pointer passes through the zone again.
  if (std::abs(d) <= kDeadZone && !magnifying_) return;
  magnifying_ = true;
  // Moving up enlarges: 175 pixels up gives a factor of 1.5, so 2.0 becomes 3.0. Far enough down
  // the product falls below 1, where the clamp of the framed magnifier holds it.
  magnifier_->SetMagnification((static_cast<float>(d) / 350.0f + 1.0f) * magnificationAtPress_);
  RequestRedraw();
  SuppressContextMenu();
}

void ZODMagnifierTool::OnHover() {
  if (magnifier_ == nullptr || GetViewState() == nullptr) return;
  // HitPart refreshes the part and its cursor even when nothing else is to be done. Over a button,
  // the slider, an edge or a corner the hover ends here, so reaching for a control does not change
  // the page point.
  if (HitPart(GetCurrentPosition()) != kPartOutside && part_ != kPartInside) return;
  if (mode_ == 2) {
    // lens_ follows the pointer without a call to Reposition, so the frame stays in its place.
    lens_ = GetCurrentPosition();
    magnifier_->SetWorldCenter(ToPage(lens_));
    partCursor_ = kCursorPlain;
    RequestRedraw();
  } else if (mode_ == 3) {
    // The outline that Draw shows at the pointer in mode 3 has to follow the mouse.
    RequestRedraw();
  }
}

void ZODMagnifierTool::ZoomAtPointer(bool zoomIn) {
  if (magnifier_ == nullptr) return;
  // The two factors undo each other unless the limit cuts in: 9 zoomed in stops at 10, and zoomed
  // out again gives about 6.67.
  magnifier_->SetMagnification(magnifier_->GetMagnification() * (zoomIn ? 1.5f : 2.0f / 3.0f));
  RequestRedraw();
}

void ZODMagnifierTool::HandleCommand(int code, int arg) {
  if (code == kModeCommand) CycleMode();
  ZODDynamicRightMouseButtonZoomTool::HandleCommand(code, arg);
}

int ZODMagnifierTool::GetCursorId() const {
  if (IsRightDown() || IsMiddlePanning()) return ZODDynamicRightMouseButtonZoomTool::GetCursorId();
  // The button is asked again here, because partCursor_ holds the state of the last hit test.
  if (partCursor_ == kCursorMove || partCursor_ == kCursorMoving) return IsLeftDown() ? kCursorMoving : kCursorMove;
  // The plain cursor means that no part of the window claims the pointer, so the mode chooses the
  // cursor.
  if (partCursor_ == kCursorPlain) return mode_ == 2 ? kCursorMode2 : mode_ == 3 ? kCursorMode3 : kCursorPlain;
  return partCursor_;
}

void ZODMagnifierTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseTool::Draw(dc, renderer, rect);
  if (renderer == nullptr || magnifier_ == nullptr || mode_ == 1 || !magnifier_->IsShown() || GetViewState() == nullptr)
    return;
  const float magnification = magnifier_->GetMagnification();
  const float zoom = GetViewState()->GetZoom();
  // Both values are divisors below. The negated comparison also turns away a NaN, which a test for
  // <= 0 would let through.
  if (!(magnification > 0.0f) || !(zoom > 0.0f)) return;
  // The half sizes of what the magnifier shows, in page units, turned with the view.
  const float halfWidth = magnifier_->GetWidth() / 2.0f / magnification / zoom;
  // A window 300 pixels high at magnification 2 and zoom 1.5 shows 100 page units, so this is 50.
  const float halfHeight = magnifier_->GetHeight() / 2.0f / magnification / zoom;
  const float angle = -GetViewState()->GetRotation();
  const auto outline = [&](const DLPoint& centre, const DLColor& colour) {
    DLPoint corners[4];
    // The corners go round the rectangle in order, so the closed polyline does not cross itself.
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      const float dx = signs[i][0] * halfWidth;
      const float dy = signs[i][1] * halfHeight;
      corners[i] = DLPoint(centre.x + dx * std::cos(angle) - dy * std::sin(angle),
                           centre.y + dx * std::sin(angle) + dy * std::cos(angle));
    }
    renderer->DrawMarkupPolyline(corners, 4, true, false, &colour, nullptr, 1.0f, nullptr);
  };
  const DLColor colour = mode_ == 3 ? DLColor(0, 255, 0) : DLColor(0, 0, 0);
  outline(magnifier_->GetWorldCenter(), colour);
  // The second outline shows at the pointer which area a click would choose.
  if (mode_ == 3) outline(GetPagePosition(), colour);
}

}  // namespace OXU
