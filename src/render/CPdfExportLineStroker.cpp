/*
 * Writes a styled polyline in page coordinates as PDF path operators. StrokePdfPolyline derives
 * the pattern's units from pen width and zoom, and the walk drives a PdfStrokeTarget that feeds
 * runs to a CPdfExportLineStroker. Each flush writes one run as a path and strokes it before the
 * next run begins. Coordinates stay doubles throughout, without rounding or clipping.
 */
#include "render/CPdfExportLineStroker.h"

#include <algorithm>
#include <cmath>

#include "render/LineStrokePattern.h"
#include "render/LineStrokeWalks.h"

namespace OXU {
namespace {


bool IsWithin(const DLDoublePoint& a, const DLDoublePoint& b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace

bool CPdfExportLineStroker::IsNear(const DLDoublePoint& a, const DLDoublePoint& b) {
  return std::fabs(a.x - b.x) < 0.1 && std::fabs(a.y - b.y) < 0.1;
}

void CPdfExportLineStroker::StartRun(double x, double y) {
  // The old run is written even if the new start lies right at its end, so two runs are never
  // joined here.
  if (count_ > 0) Flush(false);
  Add(DLDoublePoint(x, y));
}

void CPdfExportLineStroker::Flush(bool final) {
  bool wrotePath = false;
  if (cloud_) {
    wrotePath = FlushCloud(final);
  } else if (count_ >= 2) {
    writer_->MoveTo(points_[0].x, points_[0].y);
    for (int i = 1; i < count_; ++i) writer_->LineTo(points_[i].x, points_[i].y);
    wrotePath = true;
  } else if (count_ == 1 && dotPending_) {
    writer_->MoveTo(points_[0].x, points_[0].y);
    // A MoveTo alone leaves no segment to stroke, so a lone dot gets one 0.01 long, and the pen's
    // width and caps give it its visible size.
    writer_->LineTo(points_[0].x + 0.01, points_[0].y);
    wrotePath = true;
  }
  if (wrotePath) writer_->Stroke();
  Clear();
}

bool CPdfExportLineStroker::DrawCloudArc(const DLDoublePoint& earlier, const DLDoublePoint& later) const {
  const double cx = (earlier.x + later.x) / 2.0;
  const double cy = (earlier.y + later.y) / 2.0;
  const double radius = earlier.Distance(later) / 2.0;
  // The false result reports that no arc was written, as a chord this short has no usable bump.
  if (radius <= 0.01) return false;
  const double start = std::atan2(earlier.y - cy, earlier.x - cx) * kDegreesPerRadian;
  double end = std::atan2(later.y - cy, later.x - cx) * kDegreesPerRadian;
  while (end < start) end += 360.0;
  if (cloudDirection_ == 1) {
    writer_->ArcNegative(cx, cy, radius, start, end);
  } else {
    writer_->Arc(cx, cy, radius, start, end);
  }
  return true;
}

namespace {

// The walks' view of the PDF run buffer: page doubles, every segment its own stroke.
class PdfStrokeTarget {
 public:
  using Point = DLDoublePoint;

  PdfStrokeTarget(CPdfExportLineStroker& runs, bool cloud) : runs_(runs), cloud_(cloud) {}

  void ClipSegment(DLDoublePoint&, DLDoublePoint&) const {}
  DLDoublePoint PointAt(const DLDoublePoint& a, const LineStrokeWalks::Segment& s, double distance) const {
    return DLDoublePoint(a.x + distance * s.dx, a.y + distance * s.dy);
  }
  void Move(const DLDoublePoint& p) { runs_.StartRun(p.x, p.y); }
  void Extend(const DLDoublePoint& p) { runs_.ExtendRun(p.x, p.y); }
  void Dot(const DLDoublePoint& p) {
    runs_.StartRun(p.x, p.y);
    runs_.MarkDot();
  }
  void MarkDotIfShort(const DLDoublePoint& start, const DLDoublePoint& end) {
    if (IsWithin(start, end, 0.1)) runs_.MarkDot();
  }
  bool IsClosed(const DLDoublePoint& first, const DLDoublePoint& last) const { return IsWithin(first, last, 0.1); }
  // The points only enter the run buffer here and are written by a later flush. The first point is
  // read unchecked, so count must be at least 1.
  void DrawSolid(const DLDoublePoint* points, int count) {
    Move(points[0]);
    for (int k = 1; k < count; ++k) Extend(points[k]);
  }
  // In the cloud style a gap across a corner stays one gap, drawn as one arc on its chord.
  bool MovesAtCornersWhilePenUp() const { return !cloud_; }

 private:
  CPdfExportLineStroker& runs_;
  bool cloud_;
};

}  // namespace

void StrokePdfPolyline(CPdfPathWriter* writer, const DLDoublePoint* points, int count, const LineStrokeStyle& style,
                       float penWidth, float zoom, ZODLineStyleTable& table) {
  if (writer == nullptr || points == nullptr || count < 1) return;
  const float width = penWidth < 0.001f ? 1.0f : penWidth;
  // A width of 2 at zoom 1.5 gives a unit of 3, while the factor below is 1.5 under scale method 1
  // and 2 otherwise. The unit never falls below 1, and a width or zoom near zero counts as 1, so
  // that the factor cannot collapse the pattern.
  const float unit = std::max(zoom * width, 1.0f);
  float factor;
  if (style.scaleMethod == 1) {
    factor = zoom < 0.001f ? 1.0f : zoom;
  } else {
    factor = width >= 0.01f ? width : 1.0f;
  }
  ZODStrokePattern::Units units;
  units.builtInUnit = unit;
  units.cloudUnit = unit;
  units.patternScale = style.linestyleScale * factor;
  ZODStrokePattern pattern;
  // A pattern that cannot be built leaves the page's content untouched.
  if (!pattern.Build(style, table, units)) return;

  const int direction = pattern.IsCloud() ? ComputeCloudDirection(points, count) : 0;
  CPdfExportLineStroker runs(writer, pattern.IsCloud(), direction);
  PdfStrokeTarget target(runs, pattern.IsCloud());
  LineStrokeWalks::StrokeWithPattern(target, points, count, pattern, style.justification, 3);
  // Only this flush passes true and so closes a cloud back to its first point; the destructor's
  // flush passes false.
  runs.Flush(true);
}

}  // namespace OXU
