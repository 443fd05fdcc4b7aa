// The measuring tools: they draw a shape over the page without making markup and write its
// values (page coordinates) into the controller's measurement results, which the measurement
// bar and the automation members read. ZODMeasureBaseTool holds the shape, the drawing, the
// auto-magnifier handling and the wheel; each tool adds how presses, drags and hovers place its
// points and what it computes. The calibrate and align tools are line tools whose finished line
// asks the host for a calibration or aligns two compared documents.
//
// The shape lives in the tool by value: a tool switched away mid-drag keeps nothing that another
// object could free.
#pragma once

#include "geometry/CPointList.h"
#include "geometry/DLColor.h"
#include "view/ZODMouseTool.h"

namespace OXU {

class ZODMeasureBaseTool : public ZODMouseWheelZoomTool {
 public:
  explicit ZODMeasureBaseTool(int toolId);

  // Puts point `index` (-1: the last) level with or plumb under the point before it, whichever
  // is nearer; other indexes change nothing.
  void ConstrainVertex(int index);
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) { colour_ = DLColor{red, green, blue}; }
  void SetFill(bool on) { fill_ = on; }
  void SetClosed(bool on) { closed_ = on; }
  void SetCircle(bool on) { circle_ = on; }
  // Recomputes the results from the points; the tools that compute anything override it.
  virtual void ComputeMeasurement() {}

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void Attach(ZODViewState* state) override;
  void Detach() override;
  void HandleCommand(int code, int arg) override;
  bool Cancel() override;
  // The wheel also works during a left drag; only a held right button stops it.
  bool IsIdle() const override { return !IsRightDown() && GetViewState() != nullptr; }
  void OnLButtonDown() override;
  void OnLButtonDrag() override { ReportPointer(); }
  void OnLButtonUp() override { CloseAutoMagnifier(); }
  void OnHover() override { ReportPointer(); }
  // With the auto-magnifier open the wheel magnifies the magnifier, never the view.
  void ZoomAtPointer(bool zoomIn) override;
  void ScrollByWheel(bool up) override { ZoomAtPointer(up); }

  const CPointList& GetPoints() const { return points_; }
  bool IsSimpleShape() const { return simpleShape_; }
  bool IsPointPending() const { return pointPending_; }
  // A shape is under way: a point was placed and the next is awaited, or the button is held.
  bool IsMidGesture() const { return pointPending_ || IsLeftDown(); }
  bool IsShapeFilled() const { return fill_ && closed_ && simpleShape_; }

 protected:
  // The shape is complete: a line's end, a polygon's last vertex, a rectangle's second corner
  // placed. The measuring tools only show it; the measurement markup tools make it a markup.
  virtual void OnMeasurementComplete() {}
  // The pointer's page position and the point count into the results, engine event 14, redraw.
  void ReportPointer();
  // Shift held and the last placement asked for it: the newest vertex goes level or plumb.
  void ConstrainLastWithShift();
  void ZeroResults();
  void ForgetShape();
  void SetPoint(int index, const DLPoint& p) { points_[index] = p; }
  void RemoveLastPoint() { points_.SetCount(points_.GetCount() - 1); }
  // The last release placed its point: inside the auto-magnifier's border, not on the point
  // before it.
  bool lastReleaseAccepted_ = false;

  CPointList points_;
  bool simpleShape_ = true;
  bool closed_ = false;
  bool circle_ = false;
  bool constrainVertex_ = false;
  DLColor colour_{0, 0, 255};
  bool fill_ = true;
  bool pointPending_ = false;
};

// Length and angle of a line. The first press and release place the start, the end then follows
// the pointer, the second press and release fix it; a release on the start keeps waiting.
class ZODMeasureLineTool : public ZODMeasureBaseTool {
 public:
  explicit ZODMeasureLineTool(int toolId = 7) : ZODMeasureBaseTool(toolId) {}

  void ComputeMeasurement() override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnHover() override;
  // The line is finished: both points placed, none pending.
  bool IsLineComplete() const { return points_.GetCount() >= 2 && !pointPending_; }

 private:
  void ConstrainUnlessCircle();
};

// A finished line asks the host for the real length between its ends (engine event 16).
class ZODCalibrateTool : public ZODMeasureLineTool {
 public:
  ZODCalibrateTool();

  // Snaps whenever its own snapping is on, whatever the controller's switch says.
  bool IsSnapOn() const override { return true; }
  void OnLButtonUp() override;
};

// A finished line aligns the two compared documents (engine event 27); the first point sends 26.
class ZODAlignCompareDocsTool : public ZODMeasureLineTool {
 public:
  ZODAlignCompareDocsTool() : ZODMeasureLineTool(34) {}

  void OnLButtonUp() override;
};

// Radius, circumference and area of a circle from its centre to a point on it.
class ZODMeasureCircleTool : public ZODMeasureLineTool {
 public:
  explicit ZODMeasureCircleTool(int toolId = 37);

  void ComputeMeasurement() override;
};

// Perimeter and area of a polygon; the last point is a rubber point that follows the pointer
// until a double click, a right press or the finish commands end the polygon.
class ZODMeasurePolygonTool : public ZODMeasureBaseTool {
 public:
  explicit ZODMeasurePolygonTool(int toolId = 8, bool closed = true);

  void ComputeMeasurement() override;
  void HandleCommand(int code, int arg) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnHover() override;
  void OnLButtonDblClk() override;
  void OnRButtonDown() override;

 private:
  void Finish();
  void UpdateSimpleShape();
};

// The path length of an open polyline.
class ZODMeasurePolylineTool : public ZODMeasurePolygonTool {
 public:
  ZODMeasurePolylineTool() : ZODMeasurePolygonTool(35, false) {}
};

// Width, height and area of an axis-aligned rectangle of page corners p0 to p3.
class ZODMeasureRectTool : public ZODMeasureBaseTool {
 public:
  explicit ZODMeasureRectTool(int toolId = 9);

  void ComputeMeasurement() override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnHover() override;

 private:
  void PlaceOppositeCorner(const DLPoint& corner);
};

// Counts points: each press adds one to the controller's measurement points.
class ZODMeasureCountTool : public ZODMeasureBaseTool {
 public:
  ZODMeasureCountTool();

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
};

}  // namespace OXU
