// The device line stroker: styled lines cut into runs of device points and drawn with the pen
// selected into a device context. Width, caps and joins stay the pen's; the stroker decides only
// where the pen is down.
#pragma once

#include "geometry/DLPoint.h"
#include "platform/gdi/GdiTypes.h"
#include "render/LineRunBuffer.h"

namespace OXU {

class ZODLineStyleTable;
struct LineStrokeStyle;

// The run buffer of one stroke; it lives on the stack for that stroke. Points closer than 2
// device pixels in both x and y to the run's end are not collected.
class CLineStroker : public LineRunBuffer<CLineStroker, POINT> {
 public:
  // cloud: every run and every gap between runs is drawn as a half circle on its chord,
  // bulging to the side the direction (0 or 1) picks.
  CLineStroker(HDC dc, bool cloud, int cloudDirection) : LineRunBuffer(cloud, cloudDirection), dc_(dc) {}
  // Draws what is left of the current run.
  ~CLineStroker() { Flush(false); }

  // Pen up to the point: a new run begins there unless it lies where the run already ends.
  void StartRun(int x, int y);
  // Pen down to the point.
  void ExtendRun(int x, int y) { ExtendTo(POINT{x, y}); }
  // Draws the run and empties it; the final flush closes a cloud back to its first point.
  void Flush(bool final);
  // The points as one solid line, drawn at once.
  void DrawPolyline(const POINT* points, int count);

  static bool IsNear(const POINT& a, const POINT& b);
  bool DrawCloudArc(const POINT& earlier, const POINT& later) const;

 private:
  HDC dc_;
};

// The half circle on the chord from start to end (device pixels), counterclockwise on the screen,
// with the pen selected into dc: a cloud's bump.
void DrawHalfCircleOnChord(HDC dc, const DLPoint& start, const DLPoint& end);

// Strokes device points in the line style with the pen selected into dc. penWidth is the drawn
// device pen width (built-in patterns are in units of it), zoom the view's zoom factor (patterns
// that follow the view scale by it). Segments are clipped to deviceRect before they are walked,
// unless the pattern follows the view's zoom; a null deviceRect clips nothing.
void StrokeStyledPolylineOnDC(HDC dc, const POINT* points, int count, const LineStrokeStyle& style, float penWidth,
                              float zoom, const RECT* deviceRect, ZODLineStyleTable& table);

}  // namespace OXU
