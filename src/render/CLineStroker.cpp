/*
 * Strokes a styled polyline of integer device points with GDI calls on a device context.
 * StrokeStyledPolylineOnDC scales and builds the pattern, then hands a DeviceStrokeTarget to the
 * walk, which calls it to move, extend and dot. The target turns these calls into runs in a
 * CLineStroker on the stack, and each flush draws the collected run as a line, a polyline, a dot
 * or cloud arcs. The caller must have selected the pen into the DC beforehand.
 */
#include "render/CLineStroker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/DLRect.h"
#include "platform/gdi/Gdi.h"
#include "render/LineStrokePattern.h"
#include "render/LineStrokeWalks.h"

namespace OXU {

bool CLineStroker::IsNear(const POINT& a, const POINT& b) {
  return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2;
}

void CLineStroker::StartRun(int x, int y) {
  const POINT p{x, y};
  if (count_ > 0) {
    // A start next to the run's end continues that run instead of cutting it: after an end at
    // (10,10), a start at (11,10) draws nothing yet, while one at (14,10) flushes and begins anew.
    if (IsNearRunEnd(p)) return;
    Flush(false);
  }
  Add(p);
}

void CLineStroker::DrawPolyline(const POINT* points, int count) {
  // The pending run is drawn first, so it neither mixes with these points nor lands on top of
  // them.
  Flush(false);
  Polyline(dc_, points, count);
}

void CLineStroker::Flush(bool final) {
  if (cloud_) {
    FlushCloud(final);
  } else if (count_ == 2) {
    MoveToEx(dc_, points_[0].x, points_[0].y, nullptr);
    LineTo(dc_, points_[1].x, points_[1].y);
  } else if (count_ > 2) {
    Polyline(dc_, points_, count_);
  } else if (count_ == 1 && dotPending_) {
    MoveToEx(dc_, points_[0].x, points_[0].y, nullptr);
    // LineTo leaves out its end pixel, so the end lies one further: with a thin pen a dot at
    // (20,7) runs to (21,7) and marks just pixel 20. A lone point without dotPending_ draws
    // nothing.
    LineTo(dc_, points_[0].x + 1, points_[0].y);
  }
  Clear();
}

namespace {

// A device coordinate computed in floating point, clamped to where device arithmetic cannot
// overflow before it becomes an integer: a bump's box may reach past the integer range when its
// chord's ends lie far off the page.
int ClampedDeviceCoordinate(float value) {
  constexpr float kLimit = 1 << 30;
  // NaN is caught first because clamp would pass it through, and converting it to int is
  // undefined.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

bool CLineStroker::DrawCloudArc(const POINT& earlier, const POINT& later) const {
  // The half circle runs one way round from start to end, so swapping the ends puts the bump on
  // the other side of the chord.
  const POINT& start = cloudDirection_ == 1 ? earlier : later;
  const POINT& end = cloudDirection_ == 1 ? later : earlier;
  DrawHalfCircleOnChord(dc_, DLPoint(static_cast<float>(start.x), static_cast<float>(start.y)),
                        DLPoint(static_cast<float>(end.x), static_cast<float>(end.y)));
  return true;
}

void DrawHalfCircleOnChord(HDC dc, const DLPoint& start, const DLPoint& end) {
  // For a chord from (0,0) to (10,0) the centre is (5,0) and the radius 5, so the box is (0,-5) to
  // (10,5). With y growing downwards the counterclockwise arc passes through (5,5), below the
  // chord.
  const float cx = (start.x + end.x) / 2.0f;
  const float cy = (start.y + end.y) / 2.0f;
  const float dx = end.x - start.x;
  const float dy = end.y - start.y;
  const float radius = std::sqrt(dx * dx + dy * dy) / 2.0f;
  Arc(dc, ClampedDeviceCoordinate(cx - radius), ClampedDeviceCoordinate(cy - radius),
      ClampedDeviceCoordinate(cx + radius), ClampedDeviceCoordinate(cy + radius), ClampedDeviceCoordinate(start.x),
      ClampedDeviceCoordinate(start.y), ClampedDeviceCoordinate(end.x), ClampedDeviceCoordinate(end.y));
}

namespace {

// The walks' view of the device run buffer: integer points, walk points rounded, segments
// optionally clipped to the device.
class DeviceStrokeTarget {
 public:
  using Point = POINT;

  DeviceStrokeTarget(CLineStroker& runs, const DLRect* clip, bool cloud) : runs_(runs), clip_(clip), cloud_(cloud) {}

  void ClipSegment(POINT& a, POINT& b) const {
    if (clip_ == nullptr) return;
    DLPoint fa(static_cast<float>(a.x), static_cast<float>(a.y));
    DLPoint fb(static_cast<float>(b.x), static_cast<float>(b.y));
    clip_->ClipLine(fa, fb);
    a = POINT{static_cast<LONG>(fa.x), static_cast<LONG>(fa.y)};
    b = POINT{static_cast<LONG>(fb.x), static_cast<LONG>(fb.y)};
  }
  POINT PointAt(const POINT& a, const LineStrokeWalks::Segment& s, double distance) const {
    // The cast cuts off the fraction, so 0.5 is added first: from x 10, a distance of 3 with dx
    // 0.6 gives 12.3 and thus 12.
    return POINT{static_cast<LONG>(a.x + distance * s.dx + 0.5), static_cast<LONG>(a.y + distance * s.dy + 0.5)};
  }
  void Move(const POINT& p) { runs_.StartRun(p.x, p.y); }
  void Extend(const POINT& p) { runs_.ExtendRun(p.x, p.y); }
  void Dot(const POINT& p) {
    // The mark follows StartRun, whose flush belongs to the previous run; set earlier, it could
    // draw that run's lone point as a dot.
    runs_.StartRun(p.x, p.y);
    runs_.MarkDot();
  }
  void MarkDotIfShort(const POINT& start, const POINT& end) {
    if (IsWithinOne(start, end)) runs_.MarkDot();
  }
  bool IsClosed(const POINT& first, const POINT& last) const { return IsWithinOne(first, last); }
  void DrawSolid(const POINT* points, int count) { runs_.DrawPolyline(points, count); }
  // In the cloud style a gap across a corner stays one gap, drawn as one arc on its chord.
  bool MovesAtCornersWhilePenUp() const { return !cloud_; }

 private:
  static bool IsWithinOne(const POINT& a, const POINT& b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

  CLineStroker& runs_;
  const DLRect* clip_;
  bool cloud_;
};

}  // namespace

void StrokeStyledPolylineOnDC(HDC dc, const POINT* points, int count, const LineStrokeStyle& style, float penWidth,
                              float zoom, const RECT* deviceRect, ZODLineStyleTable& table) {
  if (points == nullptr || count < 1) return;
  const float unit = std::max(penWidth, 1.0f);
  // With a linestyleScale of 0.5, a pen width of 4 gives a scale of 2; under scale method 1 a zoom
  // of 3 gives 1.5. A scale of nearly zero would shrink all the pattern's lengths to nothing, so
  // it becomes 1.
  float scale = style.linestyleScale * (style.scaleMethod == 1 ? zoom : unit);
  if (std::fabs(scale) < 1e-6f) scale = 1.0f;
  ZODStrokePattern::Units units;
  units.builtInUnit = unit;
  units.cloudUnit = std::max(scale, 1.0f);
  units.patternScale = scale;
  ZODStrokePattern pattern;
  if (!pattern.Build(style, table, units)) return;

  DLRect clip;
  const bool clipping = deviceRect != nullptr && style.scaleMethod != 1;
  if (clipping) {
    clip = DLRect::FromBounds(static_cast<float>(deviceRect->left), static_cast<float>(deviceRect->top),
                              static_cast<float>(deviceRect->right), static_cast<float>(deviceRect->bottom));
  }
  // Taken from the whole polyline before segments are clipped, so the device rectangle has no
  // influence on the side.
  const int direction = pattern.IsCloud() ? ComputeCloudDirection(points, count) : 0;
  CLineStroker runs(dc, pattern.IsCloud(), direction);
  DeviceStrokeTarget target(runs, clipping ? &clip : nullptr, pattern.IsCloud());
  LineStrokeWalks::StrokeWithPattern(target, points, count, pattern, style.justification, 3);
  // The destructor flushes with false, which does not close a cloud, so the final flush has to be
  // made here.
  runs.Flush(true);
}

}  // namespace OXU
