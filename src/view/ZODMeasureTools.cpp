/*
 * Measures lines, circles, polygons, rectangles and counted points set with the mouse, and writes
 * the figures to the results object held by the controller. The shape tools keep their points in
 * points_ in page coordinates, and pointPending_ tells that a shape has been started and still
 * waits for a point. Presses, drags, hovers and releases change the points, after which
 * ComputeMeasurement fills the results and notifies the controller. The count tool keeps its
 * points in the controller instead.
 */
#include "view/ZODMeasureTools.h"

#include <cmath>

#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "geometry/GeometryTolerance.h"
#include "render/ZODRenderer.h"
#include "view/ZODController.h"

namespace OXU {
namespace {

constexpr int kMeasureCursor = 30;
// Marker boxes reach this many pixels around each point.
constexpr int kMarkerHalf = 5;
constexpr int kMarkerMeasurePoint = 3;
constexpr int kMarkerCountedPoint = 5;
constexpr float kMagnifyIn = 1.5f;
constexpr float kMagnifyOut = 0.6666667f;
// A point this close to another in both coordinates lies on it.
constexpr double kSamePoint = 1e-6;
// Key commands that finish a polygon.
constexpr int kCommandFinish = 3;
// Engine events of the calibrate and align tools.
constexpr int kEventCalibrate = 16;
constexpr int kEventAlignFirstPoint = 26;
constexpr int kEventAligned = 27;

bool SamePoint(const DLPoint& a, const DLPoint& b) {
  return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint;
}

// The coordinates are widened to double before the subtraction, so the difference is not rounded
// to float.
double Length(const DLPoint& a, const DLPoint& b) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// In radians from -pi to pi, measured from the x axis; two equal points give 0.
double Angle(const DLPoint& a, const DLPoint& b) {
  return std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x);
}

void MarkerAt(HDC dc, ZODRenderer* renderer, const DLPoint& screen, int style) {
  const int x = static_cast<int>(screen.x);
  const int y = static_cast<int>(screen.y);
  const RECT box{x - kMarkerHalf, y - kMarkerHalf, x + kMarkerHalf, y + kMarkerHalf};
  renderer->DrawMarkerSymbol(dc, &box, style);
}

bool HasUICallback(const ZODController* controller) {
  const CDisplayListApp* app = controller != nullptr ? controller->GetOwner() : nullptr;
  return app != nullptr && app->GetUICallback() != nullptr;
}

}  // namespace

// --- Base ---

ZODMeasureBaseTool::ZODMeasureBaseTool(int toolId) : ZODMouseWheelZoomTool(toolId, kMeasureCursor) {
  SetSnapping(true);
  SetAutoScroll(true);
  interactiveOnMiddleDrag_ = true;
}

// Puts a point level with or upright to the one before it, whichever is nearer: after 0, 0 the
// point 10, 3 becomes 10, 0. Equal distances go upright. An index of -1 means the last point; the
// first point has no predecessor and is left alone, as is an index out of range.
void ZODMeasureBaseTool::ConstrainVertex(int index) {
  if (index == -1) index = points_.GetCount() - 1;
  if (index <= 0 || index >= points_.GetCount()) return;
  const DLPoint& before = points_[index - 1];
  DLPoint& p = points_[index];
  if (std::fabs(p.x - before.x) > std::fabs(p.y - before.y)) {
    p.y = before.y;
  } else {
    p.x = before.x;
  }
}

void ZODMeasureBaseTool::ConstrainLastWithShift() {
  // Shift alone is not enough: ForgetShape clears the flag, and Shift has no effect until a
  // release has set it.
  if (constrainVertex_ && IsShiftDown()) ConstrainVertex(-1);
}

// Also asks for the redraw, which ComputeMeasurement does not do, so the mouse handlers call both.
void ZODMeasureBaseTool::ReportPointer() {
  ZODController* controller = GetController();
  if (controller == nullptr) return;
  ZODController::MeasurementResults& results = controller->GetMeasurementResults();
  results.x = GetPagePosition().x;
  results.y = GetPagePosition().y;
  controller->NotifyMeasurementChanged();
  RequestRedraw();
}

void ZODMeasureBaseTool::ZeroResults() {
  if (ZODController* controller = GetController()) {
    ZODController::MeasurementResults& results = controller->GetMeasurementResults();
    // The point count survives the reset, so attaching a tool or cancelling a shape does not lose
    // it.
    const int count = results.pointCount;
    results = ZODController::MeasurementResults{};
    results.pointCount = count;
  }
}

// Leaves pointPending_ alone; Attach, Detach and Cancel clear it next to this call.
void ZODMeasureBaseTool::ForgetShape() {
  points_.SetCount(0);
  simpleShape_ = true;
  constrainVertex_ = false;
}

void ZODMeasureBaseTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseWheelZoomTool::Draw(dc, renderer, rect);
  if (renderer == nullptr || GetController() == nullptr || GetViewState() == nullptr) return;
  const int count = points_.GetCount();
  // For a circle the first point is the centre and the second lies on the rim.
  if (circle_ && count >= 2) {
    renderer->DrawMarkupCircle(&points_[0], &points_[1], false, &colour_, &colour_, 0, nullptr);
  } else if (count >= 2) {
    renderer->DrawMarkupPolyline(points_.GetPoints(), count, closed_, IsShapeFilled(), &colour_, &colour_, 1.0f,
                                 nullptr);
  }
  // Markers also appear for a single point, when there is no line to draw yet. They are placed in
  // screen pixels, so their boxes keep their size at any zoom.
  for (int i = 0; i < count; ++i) MarkerAt(dc, renderer, ToScreen(points_[i]), kMarkerMeasurePoint);
}

void ZODMeasureBaseTool::Attach(ZODViewState* state) {
  ZODMouseWheelZoomTool::Attach(state);
  ForgetShape();
  pointPending_ = false;
  ZeroResults();
}

void ZODMeasureBaseTool::Detach() {
  ZODMouseWheelZoomTool::Detach();
  ForgetShape();
  pointPending_ = false;
}

void ZODMeasureBaseTool::HandleCommand(int code, int arg) {
  // While the auto magnifier is open, the zoom commands change its magnification and go no
  // further, so the base class does not handle them as well.
  if (IsAutoMagnifierOpen() && (code == kCommandZoomIn || code == kCommandZoomOut)) {
    MultiplyAutoMagnification(code == kCommandZoomIn ? kMagnifyIn : kMagnifyOut);
    return;
  }
  ZODMouseWheelZoomTool::HandleCommand(code, arg);
}

bool ZODMeasureBaseTool::Cancel() {
  CloseAutoMagnifier();
  ForgetShape();
  pointPending_ = false;
  ZeroResults();
  RequestRedraw();
  return false;
}

void ZODMeasureBaseTool::OnLButtonDown() { UpdateAutoMagnifier(); }

void ZODMeasureBaseTool::ZoomAtPointer(bool zoomIn) {
  if (IsAutoMagnifierOpen()) {
    MultiplyAutoMagnification(zoomIn ? kMagnifyIn : kMagnifyOut);
    return;
  }
  ZODMouseWheelZoomTool::ZoomAtPointer(zoomIn);
}

// --- Line ---

void ZODMeasureLineTool::ConstrainUnlessCircle() {
  // The second point of a circle only sets the radius, so Shift leaves it free.
  if (!circle_) ConstrainLastWithShift();
}

// A line takes two clicks. The first press puts both points down and sets pointPending_, hovering
// then stretches the second point, and the second press clears the flag so that its release sets
// the end.
void ZODMeasureLineTool::OnLButtonDown() {
  ZODMeasureBaseTool::OnLButtonDown();
  while (points_.GetCount() < 2) points_.AddPoint(GetPageDownPosition());
  if (pointPending_) {
    pointPending_ = false;
  } else {
    SetPoint(0, GetPagePosition());
    SetPoint(1, GetPagePosition());
    pointPending_ = true;
  }
  ConstrainUnlessCircle();
  ReportPointer();
  ComputeMeasurement();
}

void ZODMeasureLineTool::OnLButtonDrag() {
  ReportPointer();
  if (points_.GetCount() >= 2) {
    // Until the first release the start follows the drag as well, so it can still be corrected.
    if (pointPending_) SetPoint(0, GetPagePosition());
    SetPoint(1, GetPagePosition());
  }
  ConstrainUnlessCircle();
  ComputeMeasurement();
}

void ZODMeasureLineTool::OnHover() {
  ReportPointer();
  if (pointPending_ && points_.GetCount() >= 2) SetPoint(1, GetPagePosition());
  ConstrainUnlessCircle();
  ComputeMeasurement();
}

void ZODMeasureLineTool::OnLButtonUp() {
  lastReleaseAccepted_ = IsPositionAccepted();
  if (points_.GetCount() >= 2) {
    if (pointPending_) {
      SetPoint(0, GetPagePosition());
    } else if (SamePoint(points_[0], GetPagePosition())) {
      // An end on top of the start would make a line without length, so it counts as refused and
      // the tool goes on waiting for the end.
      lastReleaseAccepted_ = false;
    }
    SetPoint(1, GetPagePosition());
    ConstrainUnlessCircle();
    // Read before the flag may be turned below: an accepted first release lets Shift act on the
    // end point, and the second release stops that.
    constrainVertex_ = pointPending_;
    // Turning the flag undoes the step of the press: a refused first point leaves no line pending,
    // and a refused second point makes the line pending again.
    if (!lastReleaseAccepted_) pointPending_ = !pointPending_;
    ComputeMeasurement();
  }
  ZODMeasureBaseTool::OnLButtonUp();
  if (IsLineComplete()) OnMeasurementComplete();
}

void ZODMeasureLineTool::ComputeMeasurement() {
  ZODController* controller = GetController();
  if (controller == nullptr || points_.GetCount() < 2) return;
  ZODController::MeasurementResults& results = controller->GetMeasurementResults();
  results.length = Length(points_[0], points_[1]);
  results.angle = Angle(points_[0], points_[1]);
  // The results object is shared by the tools, so figures that a line does not have are set to
  // zero instead of being left over from another shape.
  results.width = results.height = results.total = results.area = 0.0;
  controller->NotifyMeasurementChanged();
}

// --- Calibrate and align ---

ZODCalibrateTool::ZODCalibrateTool() : ZODMeasureLineTool(6) {}

void ZODCalibrateTool::OnLButtonUp() {
  ZODMeasureLineTool::OnLButtonUp();
  if (!IsLineComplete() || !lastReleaseAccepted_ || !HasUICallback(GetController())) return;
  // The shape is dropped before the event goes out, but clearing the points does not touch the
  // figures in the controller's results.
  points_.SetCount(0);
  pointPending_ = false;
  GetController()->SendEvent(kEventCalibrate);
}

void ZODAlignCompareDocsTool::OnLButtonUp() {
  ZODMeasureLineTool::OnLButtonUp();
  ZODController* controller = GetController();
  if (!lastReleaseAccepted_ || controller == nullptr) return;
  // An accepted first point is only announced; the alignment waits for the second.
  if (!IsLineComplete()) {
    controller->SendEvent(kEventAlignFirstPoint);
    return;
  }
  // The points have to be handed over before the next line clears them.
  controller->AlignByPoints(points_.GetPoints(), points_.GetCount());
  points_.SetCount(0);
  pointPending_ = false;
  controller->SendEvent(kEventAligned);
}

// --- Circle ---

ZODMeasureCircleTool::ZODMeasureCircleTool(int toolId) : ZODMeasureLineTool(toolId) { SetCircle(true); }

// The length carries the radius and the total the circumference: a radius of 3 gives a total of
// about 18.85 and an area of about 28.27.
void ZODMeasureCircleTool::ComputeMeasurement() {
  ZODController* controller = GetController();
  if (controller == nullptr || points_.GetCount() < 2) return;
  ZODController::MeasurementResults& results = controller->GetMeasurementResults();
  const double radius = Length(points_[0], points_[1]);
  results.length = radius;
  results.angle = Angle(points_[0], points_[1]);
  results.width = results.height = 0.0;
  results.total = 2.0 * kPi * radius;
  results.area = kPi * radius * radius;
  controller->NotifyMeasurementChanged();
}

// --- Polygon and polyline ---

ZODMeasurePolygonTool::ZODMeasurePolygonTool(int toolId, bool closed) : ZODMeasureBaseTool(toolId) {
  SetClosed(closed);
}

// An open polyline always counts as simple, because crossing itself matters only for a closed
// shape.
void ZODMeasurePolygonTool::UpdateSimpleShape() { simpleShape_ = !closed_ || !points_.IsSelfIntersecting(); }

// While a shape is pending, its last point is a loose one that follows the pointer, and the fixed
// vertices come before it. The first press adds the same place twice, as vertex and as loose
// point. Each later press fixes the loose point and adds a copy of it as the new one, so A, R
// becomes A, B, R.
void ZODMeasurePolygonTool::OnLButtonDown() {
  ZODMeasureBaseTool::OnLButtonDown();
  if (!pointPending_) {
    pointPending_ = true;
    points_.SetCount(0);
    points_.AddPoint(GetPagePosition());
    points_.AddPoint(GetPagePosition());
    ReportPointer();
    ComputeMeasurement();
    return;
  }
  const int rubber = points_.GetCount() - 1;
  SetPoint(rubber, GetPagePosition());
  ConstrainLastWithShift();
  points_.AddPoint(points_[rubber]);
}

void ZODMeasurePolygonTool::OnLButtonDrag() {
  ReportPointer();
  const int count = points_.GetCount();
  if (pointPending_ && count >= 2) {
    // The vertex set by the press is the last but one; the drag moves it and takes the loose point
    // along.
    const int vertex = count - 2;
    SetPoint(vertex, GetPagePosition());
    if (constrainVertex_ && IsShiftDown()) ConstrainVertex(vertex);
    SetPoint(count - 1, points_[vertex]);
    UpdateSimpleShape();
  }
  ComputeMeasurement();
}

void ZODMeasurePolygonTool::OnHover() {
  ReportPointer();
  if (pointPending_ && points_.GetCount() >= 1) {
    SetPoint(points_.GetCount() - 1, GetPagePosition());
    ConstrainLastWithShift();
    UpdateSimpleShape();
  }
  ComputeMeasurement();
}

void ZODMeasurePolygonTool::OnLButtonUp() {
  ZODMeasureBaseTool::OnLButtonUp();
  ConstrainLastWithShift();
  constrainVertex_ = true;
  // Removing the last point makes the refused vertex the loose one again, so it follows the
  // pointer until the next press.
  if (!IsPositionAccepted() && points_.GetCount() > 0) RemoveLastPoint();
}

void ZODMeasurePolygonTool::Finish() {
  pointPending_ = false;
  // The loose point is no clicked vertex and must not be measured. pointPending_ is cleared first
  // because ComputeMeasurement reads it.
  if (points_.GetCount() > 0) RemoveLastPoint();
  simpleShape_ = true;
  if (points_.GetCount() > 0) UpdateSimpleShape();
  ComputeMeasurement();
  RequestRedraw();
  OnMeasurementComplete();
}

void ZODMeasurePolygonTool::OnLButtonDblClk() {
  if (pointPending_) Finish();
}

void ZODMeasurePolygonTool::OnRButtonDown() {
  // The release of this press never opens the context menu.
  SuppressContextMenu();
  if (pointPending_) Finish();
}

void ZODMeasurePolygonTool::HandleCommand(int code, int arg) {
  // Cancelling ends a pending polygon in the same way as finishing it, and the base class receives
  // the command in either case.
  if ((code == kCommandFinish || code == kCommandCancel) && pointPending_) Finish();
  ZODMeasureBaseTool::HandleCommand(code, arg);
}

void ZODMeasurePolygonTool::ComputeMeasurement() {
  ZODController* controller = GetController();
  if (controller == nullptr) return;
  ZODController::MeasurementResults& results = controller->GetMeasurementResults();
  const int count = points_.GetCount();
  double total = 0.0;
  for (int i = 1; i < count; ++i) total += Length(points_[i - 1], points_[i]);
  // The closing side counts from three points up; with two it would add the only side a second
  // time. The points 0, 0 and 3, 0 and 3, 4 give 12 closed and 7 open.
  if (closed_ && count > 2) total += Length(points_[count - 1], points_[0]);
  int last = count - 1;
  // The length is that of the last side. Right after a press the loose point lies on the new
  // vertex and would give 0, so the side before it is reported.
  if (pointPending_ && last >= 1 && SamePoint(points_[last], points_[last - 1])) --last;
  results.length = last >= 1 ? Length(points_[last - 1], points_[last]) : 0.0;
  results.total = total;
  results.area = closed_ ? points_.GetArea() : 0.0;
  results.angle = results.width = results.height = 0.0;
  controller->NotifyMeasurementChanged();
}

// --- Rectangle ---

ZODMeasureRectTool::ZODMeasureRectTool(int toolId) : ZODMeasureBaseTool(toolId) { SetClosed(true); }

// The corners run from the first one along y, to the opposite one, and back along x.
// ComputeMeasurement relies on this order: points 0 and 3 span the width, 0 and 1 the height. The
// four points must exist already.
void ZODMeasureRectTool::PlaceOppositeCorner(const DLPoint& corner) {
  const DLPoint& first = points_[0];
  SetPoint(1, DLPoint(first.x, corner.y));
  SetPoint(2, corner);
  SetPoint(3, DLPoint(corner.x, first.y));
}

void ZODMeasureRectTool::OnLButtonDown() {
  ZODMeasureBaseTool::OnLButtonDown();
  // Fewer than four points mean that no rectangle has been started, so the flag is cleared and the
  // press below sets the first corner.
  while (points_.GetCount() < 4) {
    points_.AddPoint(DLPoint());
    pointPending_ = false;
  }
  if (pointPending_) {
    PlaceOppositeCorner(GetPagePosition());
  } else {
    for (int i = 0; i < 4; ++i) SetPoint(i, GetPageDownPosition());
  }
  ReportPointer();
  ComputeMeasurement();
}

void ZODMeasureRectTool::OnLButtonDrag() {
  ReportPointer();
  if (points_.GetCount() < 4) return;
  if (pointPending_) {
    PlaceOppositeCorner(GetPagePosition());
  } else {
    // Until the first corner is released, all four points lie together and follow the pointer.
    for (int i = 0; i < 4; ++i) SetPoint(i, GetPagePosition());
  }
  ComputeMeasurement();
}

void ZODMeasureRectTool::OnHover() {
  ReportPointer();
  if (pointPending_ && points_.GetCount() >= 4) {
    PlaceOppositeCorner(GetPagePosition());
    ComputeMeasurement();
  }
}

void ZODMeasureRectTool::OnLButtonUp() {
  // The drag step runs once more while the flag still has its old value, so the place of the
  // release goes into the right corner.
  OnLButtonDrag();
  ZODMeasureBaseTool::OnLButtonUp();
  if (!IsPositionAccepted()) return;
  // An accepted release turns the flag on after the first corner and off after the second, which
  // completes the rectangle. A refused one returns above and leaves the same corner to be set
  // again.
  pointPending_ = !pointPending_;
  if (!pointPending_) OnMeasurementComplete();
}

void ZODMeasureRectTool::ComputeMeasurement() {
  ZODController* controller = GetController();
  if (controller == nullptr || points_.GetCount() < 4) return;
  ZODController::MeasurementResults& results = controller->GetMeasurementResults();
  results.width = Length(points_[0], points_[3]);
  results.height = Length(points_[0], points_[1]);
  results.area = results.width * results.height;
  results.length = results.angle = results.total = 0.0;
  controller->NotifyMeasurementChanged();
}

// --- Count ---

ZODMeasureCountTool::ZODMeasureCountTool() : ZODMeasureBaseTool(32) { SetSnapping(false); }

// Calls the wheel zoom tool's Draw and passes over that of the measure base, which draws points_;
// the counted points come from the controller.
void ZODMeasureCountTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseWheelZoomTool::Draw(dc, renderer, rect);
  ZODController* controller = GetController();
  if (renderer == nullptr || controller == nullptr || GetViewState() == nullptr) return;
  for (const DLPoint& p : controller->GetMeasurePoints()) MarkerAt(dc, renderer, ToScreen(p), kMarkerCountedPoint);
}

void ZODMeasureCountTool::OnLButtonDown() {
  ZODMeasureBaseTool::OnLButtonDown();
  if (ZODController* controller = GetController()) controller->AddMeasurePoint(GetPagePosition());
  ReportPointer();
}

void ZODMeasureCountTool::OnLButtonDrag() {
  ReportPointer();
  // The press has already added the point, so dragging only moves it.
  if (ZODController* controller = GetController()) controller->SetLastMeasurePoint(GetPagePosition());
}

void ZODMeasureCountTool::OnLButtonUp() {
  ReportPointer();
  ZODMeasureBaseTool::OnLButtonUp();
  ZODController* controller = GetController();
  if (controller == nullptr) return;
  if (IsPositionAccepted()) {
    controller->SetLastMeasurePoint(GetPagePosition());
  } else {
    // Takes back the point that the press added, so a refused click does not count.
    controller->RemoveLastMeasurePoint();
  }
}

}  // namespace OXU
