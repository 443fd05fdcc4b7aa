/*
 * Shapes a new markup from a mouse drag: InitGeometry prepares the element at the press,
 * UpdateGeometry reshapes it from the press point and the pointer, and CompleteGeometry judges at
 * the release whether the result is worth keeping. Most tools set a fixed number of points at the
 * press and overwrite them on later moves, so the point count doubles as a check that the press
 * prepared the element. A tool that switches on a pointer constraint at the press switches it off
 * first thing in CompleteGeometry, so that it also ends when the shape is rejected.
 */
#include "view/ZODRedlineShapeTools.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Settings.h"
#include "generator/CDisplayListApp.h"
#include "geometry/DLMatrix.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineCloudElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineGeometryGroupElement.h"
#include "markup/model/RedlinePolylineElements.h"
#include "render/ZODViewState.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// The ellipse's construction circle, in device units.
constexpr float kEllipseRadius = 10000.0f;
// A changemark press that moves less than this on both axes is a click.
constexpr float kChangemarkClick = 5.0f;
// Sub-path kind of a geometry group: an open polyline.
constexpr int32_t kGroupPolyline = 1;

bool IsLineType(int32_t type) {
  return type == kRedlineLine || type == kRedlineArrowLine || type == kRedlineByzantineArrowLine;
}

}  // namespace

// --- Sketch ---

CRedline_SketchTool::CRedline_SketchTool(int toolId, int cursorId, int32_t elementType, int leastPoints)
    : CRedlineCreate_DragTool(toolId, cursorId, elementType), leastPoints_(leastPoints) {
  SetSelectAfterCreate(false);
}

// The stroke starts empty; its points come from UpdateGeometry alone.
void CRedline_SketchTool::InitGeometry(CRedlineElement& element) {
  element.InitPoints();
  element.ClearPoints();
}

void CRedline_SketchTool::UpdateGeometry(CRedlineElement& element) { element.AddPoint(GetPagePosition()); }

bool CRedline_SketchTool::CompleteGeometry(CRedlineElement& element) {
  // Repeats go before the count, so a pointer that rests in place cannot make up the number: A, A,
  // B, B counts as 2 points and fails a minimum of 3.
  element.RemoveConsecutiveDuplicatePoints(true);
  return element.GetPointCount() >= leastPoints_;
}

// --- Lines and arrows ---

void CRedline_LineTool::InitGeometry(CRedlineElement& element) {
  // Both ends start at the press. An element that is not a line, or not the type this tool makes,
  // gets no points here, and the two-point tests below then guard against using it.
  if (IsLineType(element.GetTypeId()) && element.GetTypeId() == GetElementType()) RepeatPressPoint(element, 2);
  SetConstrainOrthogonal(true);
}

void CRedline_LineTool::UpdateGeometry(CRedlineElement& element) {
  // Point 0 stays at the press; the free end is point 1.
  if (element.GetPointCount() == 2) element.MovePoint(GetPagePosition(), 1);
}

bool CRedline_LineTool::CompleteGeometry(CRedlineElement& element) {
  SetConstrainOrthogonal(false);
  return element.GetPointCount() == 2 && ReachesOnScreen(element, false);
}

// --- Ellipse ---

void CRedline_EllipseTool::InitGeometry(CRedlineElement& element) {
  const DLPoint& at = GetDownPosition();
  // The left end, the right end and the top of the circle. A press at (100, 200) gives (-9900,
  // 200), (10100, 200) and (100, -9800).
  const DLPoint circle[3] = {DLPoint(at.x - kEllipseRadius, at.y), DLPoint(at.x + kEllipseRadius, at.y),
                             DLPoint(at.x, at.y - kEllipseRadius)};
  element.SetElementToWorldMatrix(DLMatrix());
  SetDevicePoints(element, circle, 3);
  SetConstrainDiagonal(true);
}

// The three points stay as the press left them; a move replaces the element's transform. It is
// worked out from the press and the pointer alone, so successive moves do not add up.
void CRedline_EllipseTool::UpdateGeometry(CRedlineElement& element) {
  const ZODViewState* state = GetViewState();
  if (state == nullptr || element.GetTypeId() != kRedlineEllipse) return;
  const DLPoint& down = GetDownPosition();
  const DLPoint& at = GetCurrentPosition();
  // The scale is the drag over the circle's diameter: 200 units across give 0.01, which turns the
  // radius of 10000 into 100, half the width. A drag to the left or upwards gives a negative
  // scale, which mirrors the circle and leaves the same ellipse.
  const double sx = (at.x - down.x) / (2.0 * kEllipseRadius);
  const double sy = (at.y - down.y) / (2.0 * kEllipseRadius);
  const double cx = (down.x + at.x) / 2.0;
  const double cy = (down.y + at.y) / 2.0;
  // The circle scaled about the press and moved to the middle of the drag, on the screen; the
  // element's transform is that in page coordinates.
  DLMatrix onScreen;
  // The offset puts the circle's centre at the middle of the drag. From x = 100 to x = 300 the
  // scale is 0.01 and the offset 200 - 1 = 199, so -9900 lands on 100 and 10100 on 300.
  onScreen.SetAffine(sx, 0.0, 0.0, sy, cx - down.x * sx, cy - down.y * sy);
  DLMatrix through;
  // The order matters: page to device first, then the scaling, then back to the page.
  DLMatrix::Multiply(through, state->GetPageToDevice(), onScreen);
  DLMatrix onPage;
  DLMatrix::Multiply(onPage, through, state->GetDeviceToPage());
  element.SetElementToWorldMatrix(onPage);
}

bool CRedline_EllipseTool::CompleteGeometry(CRedlineElement& element) {
  SetConstrainDiagonal(false);
  // The drag is measured instead of the points, because those lie on the large circle however
  // short the drag was.
  const DLPoint span = DragSpan();
  return element.GetPointCount() == 3 && span.x >= kLeastOnScreen && span.y >= kLeastOnScreen;
}

// --- Rounded rectangle ---

void CRedline_RoundedRectTool::InitGeometry(CRedlineElement& element) { RepeatPressPoint(element, 32); }

void CRedline_RoundedRectTool::UpdateGeometry(CRedlineElement& element) {
  // All 32 points are replaced together, so the element must already hold that many from the
  // press.
  if (element.GetPointCount() != 32) return;
  const auto outline = RoundedRectangleOutline(SpannedBox(GetDownPosition(), GetCurrentPosition()));
  SetDevicePoints(element, outline.data(), 32);
}

bool CRedline_RoundedRectTool::CompleteGeometry(CRedlineElement& element) {
  return element.GetPointCount() == 32 && ReachesOnScreen(element, true);
}

// --- Changemark ---

CRedline_ChangemarkTool::CRedline_ChangemarkTool(int toolId, int cursorId, int32_t elementType)
    : CRedlineCreate_DragTool(toolId, cursorId, elementType) {
  // The diagonal constraint set at the press then holds without Shift, which is what keeps the
  // note square.
  SetConstraintWithoutShift(true);
}

void CRedline_ChangemarkTool::RememberSize(int size) const {
  // Without a controller or an owning application the size is not stored, and the default stays as
  // it was.
  ZODController* controller = GetController();
  if (CDisplayListApp* app = controller != nullptr ? controller->GetOwner() : nullptr)
    app->GetSettings()->SetInt(RedlineOption::kSection, RedlineOption::kDefaultChangemarkSize, size);
}

void CRedline_ChangemarkTool::InitGeometry(CRedlineElement& element) {
  RepeatPressPoint(element, 6);
  // The note's first text belongs to its creation, not to an undo step of its own.
  if (auto* note = dynamic_cast<CRedlineChangemarkElement*>(&element)) note->NewElement = true;
  SetConstrainDiagonal(true);
}

void CRedline_ChangemarkTool::UpdateGeometry(CRedlineElement& element) {
  if (element.GetPointCount() != 6) return;
  const auto note = ChangemarkNoteOutline(SpannedBox(GetDownPosition(), GetCurrentPosition()));
  SetDevicePoints(element, note.data(), 6);
}

// A note is kept whatever the drag, since even a plain click makes one.
bool CRedline_ChangemarkTool::CompleteGeometry(CRedlineElement& element) {
  SetConstrainDiagonal(false);
  const DLPoint span = DragSpan();
  // Both axes must stay under the limit: a span of 3 by 4 is a click, one of 3 by 40 is a drag.
  if (span.x < kChangemarkClick && span.y < kChangemarkClick) {
    // This overwrites whatever small outline the moves left. The default size is used but not
    // stored again, so clicking does not change it.
    const auto note = ChangemarkNoteAt(GetDownPosition(), DefaultChangemarkSize());
    SetDevicePoints(element, note.data(), 6);
  } else {
    RememberSize(ChangemarkSizeToRemember(ChangemarkNoteOutline(SpannedBox(GetDownPosition(), GetCurrentPosition()))));
  }
  return true;
}

void CRedline_ChangemarkTool::AfterCreate(CRedlineElement& element) {
  ZODController* controller = GetController();
  // The note already exists here; without a view it merely goes without a stored view and an
  // opened entry.
  if (GetViewState() == nullptr || controller == nullptr || controller->GetView() == nullptr) return;
  StoreCurrentView(element);
  OpenChangemark(element, true);
}

// --- Rectangle cloud and cross-out ---

void CRedline_RectCloudTool::InitGeometry(CRedlineElement& element) {
  // The base call comes first to lay out the rectangle; an element that is not a cloud stays as
  // the base made it.
  CRedlineCreate_RectTool::InitGeometry(element);
  if (auto* cloud = dynamic_cast<CRedlineCloudElement*>(&element)) cloud->SetSimple(true);
}

void CRedline_XoutTool::InitGeometry(CRedlineElement& element) {
  CRedlineCreate_RectTool::InitGeometry(element);
  if (auto* group = dynamic_cast<CRedlineGeometryGroupElement*>(&element)) {
    // The group's four points are split into two separate strokes, points 0 and 1 and points 2 and
    // 3, so that no line joins them.
    group->AddGeometry(kGroupPolyline, 2);
    group->AddGeometry(kGroupPolyline, 2);
  }
}

void CRedline_XoutTool::UpdateGeometry(CRedlineElement& element) {
  if (element.GetPointCount() != 4) return;
  auto corners = BoxCorners(SpannedBox(GetDownPosition(), GetCurrentPosition()));
  // The corners come in order around the box, which would draw two sides. Swapping the middle ones
  // gives the diagonals: for a box from (0, 0) to (10, 20) the strokes are (0, 0) to (10, 20) and
  // (10, 0) to (0, 20).
  std::swap(corners[1], corners[2]);
  SetDevicePoints(element, corners.data(), 4);
}

// --- Squiggle ---

void CRedline_SquigleRectTool::InitGeometry(CRedlineElement&) {
  for (DLPoint& direction : jitter_) {
    // The random number is taken as an angle in hundredths of a radian, so each entry is a
    // direction of length 1. Drawing them here and not per move keeps the zigzag steady while the
    // box changes.
    const double angle = std::rand() / 100.0;
    direction = DLPoint(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
  }
  SetConstrainDiagonal(true);
}

void CRedline_SquigleRectTool::UpdateGeometry(CRedlineElement& element) {
  auto* squiggle = dynamic_cast<CRedlineSquigleElement*>(&element);
  if (squiggle == nullptr) return;
  if (!SquiggleOutline(SpannedBox(GetDownPosition(), GetCurrentPosition()), jitter_, path_)) {
    // A box with no outline must also lose the one from an earlier, larger drag.
    squiggle->ClearPoints();
    return;
  }
  // The outline is turned into page points in place, so path_ has to be filled again before it is
  // used as device points.
  for (DLPoint& point : path_) point = ToPage(point);
  squiggle->SetControlPoints(path_.data(), kSquigglePoints);
}

bool CRedline_SquigleRectTool::CompleteGeometry(CRedlineElement&) {
  SetConstrainDiagonal(false);
  const DLPoint span = DragSpan();
  // The limit itself is too small here, whereas the ellipse keeps a span that just equals its own.
  return span.x > kLeastSquiggleSide && span.y > kLeastSquiggleSide;
}

}  // namespace OXU
