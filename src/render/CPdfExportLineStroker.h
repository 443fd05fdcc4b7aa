// The PDF line stroker: styled lines in page coordinates cut into runs, each run written to the
// page's content as path operators and stroked with the current line settings. Width, caps and
// joins stay the writer's; the stroker decides only where the pen is down.
#pragma once

#include "geometry/DLDoublePoint.h"
#include "render/LineRunBuffer.h"

namespace OXU {

class ZODLineStyleTable;
struct LineStrokeStyle;

// The path operations of the PDF writer that the stroker draws with.
class CPdfPathWriter {
 public:
  virtual ~CPdfPathWriter() = default;
  // "m": a new subpath at the point.
  virtual void MoveTo(double x, double y) = 0;
  // "l": a straight segment to the point.
  virtual void LineTo(double x, double y) = 0;
  // The circular arc from the start angle with a sweep of end - start degrees, as curves,
  // continuing the current path.
  virtual void Arc(double cx, double cy, double radius, double startDegrees, double endDegrees) = 0;
  // The arc between the same angles the other way round (a sweep of end - start - 360).
  virtual void ArcNegative(double cx, double cy, double radius, double startDegrees, double endDegrees) = 0;
  // "S": strokes the current path and ends it.
  virtual void Stroke() = 0;
};

// The run buffer of one stroke; it lives on the stack for that stroke. Points closer than 0.1
// in both x and y to the run's end are not collected.
class CPdfExportLineStroker : public LineRunBuffer<CPdfExportLineStroker, DLDoublePoint> {
 public:
  // cloud: every run and every gap between runs is written as a half circle on its chord,
  // bulging to the side the direction (0 or 1) picks.
  CPdfExportLineStroker(CPdfPathWriter* writer, bool cloud, int cloudDirection)
      : LineRunBuffer(cloud, cloudDirection), writer_(writer) {}
  // Writes what is left of the current run.
  ~CPdfExportLineStroker() { Flush(false); }

  // Pen up to the point: the run so far is written and a new one begins there.
  void StartRun(double x, double y);
  // Pen down to the point.
  void ExtendRun(double x, double y) { ExtendTo(DLDoublePoint(x, y)); }
  // Writes and strokes the run and empties it; the final flush closes a cloud back to its
  // first point. A run that writes no path writes no stroke either.
  void Flush(bool final);

  static bool IsNear(const DLDoublePoint& a, const DLDoublePoint& b);
  // Arcs of a radius of 0.01 or less are left out.
  bool DrawCloudArc(const DLDoublePoint& earlier, const DLDoublePoint& later) const;

 private:
  CPdfPathWriter* writer_;
};

// Strokes page points in the line style through the writer. penWidth is the render state's pen
// width and zoom the view's zoom factor; built-in patterns are in units of their product.
void StrokePdfPolyline(CPdfPathWriter* writer, const DLDoublePoint* points, int count, const LineStrokeStyle& style,
                       float penWidth, float zoom, ZODLineStyleTable& table);

}  // namespace OXU
