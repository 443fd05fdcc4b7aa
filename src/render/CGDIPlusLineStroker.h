// The anti-aliased renderer's line stroker: styled outlines cut into dashes in device floats
// and drawn with the stroke's GDI+ pen, one GDI+ path per run buffer, or as half circles in the
// cloud style. Width, caps and joins stay the pen's; the stroker decides only where the pen is
// down.
//
// The renderer keeps one stroker: it stores the dash pattern its pen was realised with and
// reuses the run buffer from stroke to stroke.
#pragma once

#include <vector>

#include "geometry/DLPoint.h"
#include "platform/gdiplus/GdiPlus.h"
#include "render/LineStrokePattern.h"

namespace OXU {

class CGDIPlusLineStroker {
 public:
  static constexpr int kMaxDashLengths = 100;
  static constexpr int kRunCapacity = 4000;

  CGDIPlusLineStroker() = default;
  CGDIPlusLineStroker(const CGDIPlusLineStroker&) = delete;
  CGDIPlusLineStroker& operator=(const CGDIPlusLineStroker&) = delete;

  // Outlines go through the stroker from now on. lengths are in device units, alternately pen
  // down and pen up (at most kMaxDashLengths are kept); seed is the markup hint that fixes the
  // shape of a cloud; justification picks the walk (0 continuous, 1 centred on every segment,
  // 2 centred on the whole polyline); a cloud needs no lengths, it draws its own per stroke.
  void SetDashPattern(const float* lengths, int count, int seed, int justification, bool cloud);
  // Outlines are drawn solid by the pen again.
  void ClearDashPattern();
  bool IsDashActive() const { return dashActive_; }

  // Strokes the device polyline with the stored pattern and the pen on the graphics.
  void StrokeDashed(GpGraphics* graphics, GpPen* pen, const GpPointF* points, int count);

  // One half circle of a cloud on its chord, running clockwise on the screen from `from` to `to`.
  struct CloudArc {
    GpPointF from;
    GpPointF to;
  };
  // The arcs StrokeDashed draws for the device polyline in the cloud style, without drawing
  // them, so that the hit map lies where the screen shows the bumps; empty without a cloud.
  void TraceCloudArcs(const GpPointF* points, int count, std::vector<CloudArc>& arcs);

 private:
  class WalkTarget;

  // Cuts the device polyline into runs and draws them (or traces a cloud's arcs).
  void Walk(const GpPointF* points, int count);

  // Pen up to the point: a new figure starts there, unless the run already ends within a
  // pixel of it, which leaves a one-pixel mark instead so that a corner or a dot still shows.
  void DashPathMoveTo(float x, float y);
  // Pen down to the point.
  void DashPathLineTo(float x, float y);
  // Draws the run buffer and empties it.
  void FlushDashPath();

  static bool DashPathIsNear(const GpPointF& a, float x, float y);
  void AddRunPoint(float x, float y, BYTE type);
  bool LastRunPointIs(BYTE type) const;
  void DropTrailing(BYTE type);
  void DrawOnePixelMark(float x, float y);
  void DrawCloudArcs();
  void DrawCloudArc(const GpPointF& earlier, const GpPointF& later);

  float dashLengths_[kMaxDashLengths] = {};
  int dashCount_ = 0;
  int dashSeed_ = 0;
  int justification_ = 0;
  bool cloud_ = false;
  bool dashActive_ = false;
  // The side the cloud's arcs bulge to, found anew for every stroke.
  int cloudDirection_ = 0;
  // Where the cloud's lengths are drawn for every stroke.
  ZODLineStyleTable cloudLengths_;

  // In use during one stroke.
  GpGraphics* graphics_ = nullptr;
  GpPen* pen_ = nullptr;
  GpPointF runPoints_[kRunCapacity] = {};
  BYTE runTypes_[kRunCapacity] = {};
  int runCount_ = 0;
  std::vector<DLPoint> walkPoints_;
  // Set while a cloud's arcs are traced instead of drawn.
  std::vector<CloudArc>* tracedArcs_ = nullptr;
};

}  // namespace OXU
