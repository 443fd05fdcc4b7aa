#include "render/CGDIPlusLineStroker.h"

#include <algorithm>
#include <cmath>

#include "geometry/DLVector.h"
#include "geometry/GeometryTolerance.h"
#include "render/LineStrokeWalks.h"

namespace OXU {

// The walks' view of the GDI+ run buffer: device floats, no clipping (the renderer clips its
// paths itself), dots as a start and a line point at one place that the run stretches to a unit.
class CGDIPlusLineStroker::WalkTarget {
 public:
  using Point = DLPoint;

  explicit WalkTarget(CGDIPlusLineStroker& stroker) : stroker_(stroker) {}

  void ClipSegment(DLPoint&, DLPoint&) const {}
  DLPoint PointAt(const DLPoint& a, const LineStrokeWalks::Segment& s, double distance) const {
    return DLPoint(static_cast<float>(a.x + distance * s.dx), static_cast<float>(a.y + distance * s.dy));
  }
  void Move(const DLPoint& p) { stroker_.DashPathMoveTo(p.x, p.y); }
  void Extend(const DLPoint& p) { stroker_.DashPathLineTo(p.x, p.y); }
  void Dot(const DLPoint& p) {
    Move(p);
    Extend(p);
  }
  // A short dash is stretched to a unit by the run itself.
  void MarkDotIfShort(const DLPoint&, const DLPoint&) {}
  bool IsClosed(const DLPoint& first, const DLPoint& last) const {
    return std::fabs(first.x - last.x) < 1.0f && std::fabs(first.y - last.y) < 1.0f;
  }
  void DrawSolid(const DLPoint* points, int count) {
    Move(points[0]);
    for (int k = 1; k < count; ++k) Extend(points[k]);
  }
  // In the cloud style a gap across a corner stays one gap, drawn as one arc on its chord.
  bool MovesAtCornersWhilePenUp() const { return !stroker_.cloud_; }
  // The continuous walk keeps one figure around corners and passes over empty segments.
  bool ContinuesAcrossCorners() const { return true; }
  // Along the whole polyline, dots are any pattern of short marks and longer gaps.
  bool IsDotPatternAlongPolyline(const float* lengths, int count) const {
    for (int i = 0; i < count; ++i) {
      if ((lengths[i] <= 1.001f) != (i % 2 == 0)) return false;
    }
    return true;
  }

 private:
  CGDIPlusLineStroker& stroker_;
};

void CGDIPlusLineStroker::SetDashPattern(const float* lengths, int count, int seed, int justification, bool cloud) {
  dashCount_ = lengths == nullptr ? 0 : std::clamp(count, 0, kMaxDashLengths);
  std::copy(lengths, lengths + dashCount_, dashLengths_);
  dashSeed_ = seed;
  justification_ = justification;
  cloud_ = cloud;
  dashActive_ = true;
}

void CGDIPlusLineStroker::ClearDashPattern() {
  dashCount_ = 0;
  cloud_ = false;
  dashActive_ = false;
}

void CGDIPlusLineStroker::StrokeDashed(GpGraphics* graphics, GpPen* pen, const GpPointF* points, int count) {
  if (graphics == nullptr || pen == nullptr || points == nullptr || count < 1) return;
  graphics_ = graphics;
  pen_ = pen;
  Walk(points, count);
  graphics_ = nullptr;
  pen_ = nullptr;
}

void CGDIPlusLineStroker::TraceCloudArcs(const GpPointF* points, int count, std::vector<CloudArc>& arcs) {
  arcs.clear();
  if (!cloud_ || points == nullptr || count < 1) return;
  tracedArcs_ = &arcs;
  Walk(points, count);
  tracedArcs_ = nullptr;
}

void CGDIPlusLineStroker::Walk(const GpPointF* points, int count) {
  runCount_ = 0;
  walkPoints_.resize(count);
  for (int i = 0; i < count; ++i) walkPoints_[i] = DLPoint(points[i].X, points[i].Y);

  ZODStrokePattern pattern;
  if (cloud_) {
    cloudLengths_.DrawCloudLengths(dashSeed_);
    int cloudCount = 0;
    const float* cloudLengths = cloudLengths_.GetLengths(kLinestyleCloud, &cloudCount);
    pattern.Assign(cloudLengths, cloudCount, true);
    cloudDirection_ = ComputeCloudDirection(walkPoints_.data(), count);
  } else {
    pattern.Assign(dashLengths_, dashCount_, false);
  }
  WalkTarget target(*this);
  LineStrokeWalks::StrokeWithPattern(target, walkPoints_.data(), count, pattern, justification_, 1);
  FlushDashPath();
}

bool CGDIPlusLineStroker::DashPathIsNear(const GpPointF& a, float x, float y) {
  return std::fabs(a.X - x) < 1.0f && std::fabs(a.Y - y) < 1.0f;
}

void CGDIPlusLineStroker::AddRunPoint(float x, float y, BYTE type) {
  runPoints_[runCount_] = GpPointF{x, y};
  // Every figure opens with a start point.
  runTypes_[runCount_] = runCount_ == 0 ? static_cast<BYTE>(PathPointTypeStart) : type;
  ++runCount_;
}

bool CGDIPlusLineStroker::LastRunPointIs(BYTE type) const {
  return runCount_ > 0 && runTypes_[runCount_ - 1] == type;
}

void CGDIPlusLineStroker::DropTrailing(BYTE type) {
  while (LastRunPointIs(type)) --runCount_;
}

void CGDIPlusLineStroker::DashPathMoveTo(float x, float y) {
  DropTrailing(PathPointTypeStart);
  if (LastRunPointIs(PathPointTypeLine) && DashPathIsNear(runPoints_[runCount_ - 1], x, y)) {
    // The run already ends here: the figure goes on, and a pixel marks the spot.
    if (!cloud_) DrawOnePixelMark(x, y);
    return;
  }
  if (runCount_ == kRunCapacity) FlushDashPath();
  AddRunPoint(x, y, PathPointTypeStart);
}

void CGDIPlusLineStroker::DashPathLineTo(float x, float y) {
  if (cloud_) {
    // A cloud's figure is an arc on its chord: only its first and last point matter.
    DropTrailing(PathPointTypeLine);
    if (runCount_ == kRunCapacity) FlushDashPath();
    AddRunPoint(x, y, PathPointTypeLine);
    return;
  }
  if (runCount_ == kRunCapacity) {
    // The next run starts where this one ends, so that a long line shows no gap at the break.
    const GpPointF last = runPoints_[runCount_ - 1];
    FlushDashPath();
    AddRunPoint(last.X, last.Y, PathPointTypeStart);
  }
  if (runCount_ > 0 && DashPathIsNear(runPoints_[runCount_ - 1], x, y)) {
    const GpPointF& last = runPoints_[runCount_ - 1];
    if (runTypes_[runCount_ - 1] != PathPointTypeStart) {
      DrawOnePixelMark(x, y);
      return;
    }
    // A dash shorter than a pixel is stretched to one, so that it shows.
    DLVector direction(x - last.X, y - last.Y);
    direction.SetLength(1.0f);
    x = last.X + direction.x;
    y = last.Y + direction.y;
  }
  AddRunPoint(x, y, PathPointTypeLine);
}

void CGDIPlusLineStroker::DrawOnePixelMark(float x, float y) {
  const INT ix = static_cast<INT>(x);
  const INT iy = static_cast<INT>(y);
  GdipDrawLineI(graphics_, pen_, ix, iy, ix + 1, iy);
}

void CGDIPlusLineStroker::FlushDashPath() {
  if (cloud_) {
    DrawCloudArcs();
  } else {
    DropTrailing(PathPointTypeStart);
    if (runCount_ > 0) {
      GpPath* path = nullptr;
      if (GdipCreatePath2(runPoints_, runTypes_, runCount_, FillModeAlternate, &path) == Ok) {
        GdipDrawPath(graphics_, pen_, path);
        GdipDeletePath(path);
      }
    }
  }
  runCount_ = 0;
}

void CGDIPlusLineStroker::DrawCloudArcs() {
  // The last arc joins back to the first point, unless the run already returns there (or the
  // buffer is too full to take the point).
  if (runCount_ >= 2 && runCount_ <= kRunCapacity - 2 &&
      !DashPathIsNear(runPoints_[runCount_ - 1], runPoints_[0].X, runPoints_[0].Y)) {
    runTypes_[runCount_ - 1] = PathPointTypeLine;
    AddRunPoint(runPoints_[0].X, runPoints_[0].Y, PathPointTypeLine);
  }
  for (int i = 0; i + 1 < runCount_; ++i) DrawCloudArc(runPoints_[i], runPoints_[i + 1]);
}

void CGDIPlusLineStroker::DrawCloudArc(const GpPointF& earlier, const GpPointF& later) {
  const GpPointF& from = cloudDirection_ == 1 ? later : earlier;
  const GpPointF& to = cloudDirection_ == 1 ? earlier : later;
  if (tracedArcs_ != nullptr) {
    tracedArcs_->push_back(CloudArc{from, to});
    return;
  }
  const float cx = (earlier.X + later.X) / 2.0f;
  const float cy = (earlier.Y + later.Y) / 2.0f;
  const float dx = later.X - earlier.X;
  const float dy = later.Y - earlier.Y;
  const float radius = std::sqrt(dx * dx + dy * dy) / 2.0f;
  const double start = NormalizeAngle(std::atan2(from.Y - cy, from.X - cx));
  double end = NormalizeAngle(std::atan2(to.Y - cy, to.X - cx));
  while (end < start) end += kTwoPi;
  GdipDrawArc(graphics_, pen_, cx - radius, cy - radius, 2.0f * radius, 2.0f * radius,
              static_cast<REAL>(start * kDegreesPerRadian), static_cast<REAL>((end - start) * kDegreesPerRadian));
}

}  // namespace OXU
