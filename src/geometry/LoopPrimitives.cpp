#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/LoopRays.h"
#include "geometry/Loops.h"

namespace OXU {
namespace {

double AngleInOneTurn(const DLDoublePoint& direction) {
  double a = std::atan2(direction.y, direction.x);
  if (a < 0.0) a += kTwoPi;
  return a;
}

// True when the corner between the incoming and outgoing directions is neither too sharp
// nor too flat for a point near it to be clearly inside.
bool IsUsableCorner(const DLDoublePoint& out, const DLDoublePoint& in) {
  const double aOut = AngleInOneTurn(out);
  const double aIn = AngleInOneTurn(in);
  const double gap = (aOut > aIn ? aIn + kTwoPi : aIn) - aOut;
  return gap > 0.1 && gap < kPi - 0.1;
}

// A point inside a closed outline through the corners given, for outlines too thin for the mean
// or a corner to find one: the middle of the widest span inside the outline along a level line
// halfway across the widest gap between the corners' heights, which stays clear of every corner.
std::optional<DLDoublePoint> PointOnWidestSpan(const std::vector<DLDoublePoint>& corners) {
  std::vector<double> heights;
  heights.reserve(corners.size());
  for (const DLDoublePoint& p : corners) heights.push_back(p.y);
  std::sort(heights.begin(), heights.end());
  double y = 0.0;
  double gap = 0.0;
  for (size_t i = 1; i < heights.size(); ++i) {
    if (heights[i] - heights[i - 1] > gap) {
      gap = heights[i] - heights[i - 1];
      y = (heights[i] + heights[i - 1]) / 2;
    }
  }
  if (!(gap > 0.0)) return std::nullopt;
  std::vector<double> crossings;
  for (size_t i = 0; i < corners.size(); ++i) {
    const DLDoublePoint& a = corners[i];
    const DLDoublePoint& b = corners[(i + 1) % corners.size()];
    if ((a.y < y) != (b.y < y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  if (crossings.empty() || crossings.size() % 2 == 1) return std::nullopt;
  std::sort(crossings.begin(), crossings.end());
  size_t widest = 0;
  for (size_t i = 2; i + 1 < crossings.size(); i += 2) {
    if (crossings[i + 1] - crossings[i] > crossings[widest + 1] - crossings[widest]) widest = i;
  }
  return DLDoublePoint((crossings[widest] + crossings[widest + 1]) / 2, y);
}

}  // namespace

bool IsPointInSegmentLoop(const DLDoublePoint& p, const SegmentLoop& loop, bool onBoundary) {
  RayParity parity(onBoundary);
  const RightwardRay ray(p);
  ForEachLoopPiece(loop, [&](const DLDoublePoint& a, const DLDoublePoint& b, size_t) {
    return parity.Add(ray.Meets(a, b));
  });
  return parity.Inside();
}

bool IsPointInPointLoop(const DLDoublePoint& p, const PointLoop& loop, bool onBoundary) {
  RayParity parity(onBoundary);
  const RightwardRay ray(p);
  const size_t n = loop.size();
  // Each point's edge to the next, the last one's back to the first, without a division per
  // edge to wrap the index.
  for (size_t i = 0; i < n && parity.Add(ray.Meets(loop[i], loop[i + 1 < n ? i + 1 : 0])); ++i) {
  }
  return parity.Inside();
}

bool IsClockwise(const PointLoop& loop) {
  if (loop.empty()) return false;
  double sum = 0.0;
  for (size_t i = 0; i + 1 < loop.size(); ++i) sum += loop[i].x * loop[i + 1].y - loop[i].y * loop[i + 1].x;
  return sum < 0.0;
}

double GetSignedAreaSum(const SegmentLoop& loop) {
  double sum = 0.0;
  for (const DLDoubleSegment& s : loop) sum += s.start.x * s.end.y - s.end.x * s.start.y;
  return sum;
}

void GetLoopBounds(const SegmentLoop& loop, DLDoubleRect& box) {
  if (loop.empty()) return;
  box = DLDoubleRect(loop.front().start);
  for (const DLDoubleSegment& s : loop) box.AddPoint(s.end);
}

DLDoubleRect GetLoopBounds(const SegmentLoop& loop) {
  DLDoubleRect box;
  GetLoopBounds(loop, box);
  return box;
}

DLDoublePoint FindInteriorPoint(const PointLoop& loop) {
  const size_t n = loop.size();
  DLDoublePoint mean;
  for (const DLDoublePoint& p : loop) mean = mean + p;
  mean = mean / static_cast<double>(n);
  if (IsPointInPointLoop(mean, loop, false)) return mean;
  for (size_t j = 1; j + 1 < n; ++j) {
    const DLDoublePoint toNext = loop[j + 1] - loop[j];
    const DLDoublePoint toPrevious = loop[j - 1] - loop[j];
    if (!IsUsableCorner(toNext, toPrevious)) continue;
    const DLDoublePoint candidate = loop[j] + toPrevious / 4.0 + toNext / 4.0;
    if (IsPointInPointLoop(candidate, loop, false)) return candidate;
  }
  const std::optional<DLDoublePoint> onSpan = PointOnWidestSpan(loop);
  if (onSpan && IsPointInPointLoop(*onSpan, loop, false)) return *onSpan;
  return loop.at(0);
}

DLDoublePoint FindInteriorPoint(const SegmentLoop& loop) {
  const size_t n = loop.size();
  if (n == 0) return {};
  if (loop.front().start.IsEqual(loop.back().end)) {
    DLDoublePoint mean;
    for (const DLDoubleSegment& s : loop) mean = mean + s.start;
    mean = mean / static_cast<double>(n);
    if (IsPointInSegmentLoop(mean, loop, false)) return mean;
    for (size_t j = 1; j < n; ++j) {
      const DLDoublePoint out = loop[j].end - loop[j].start;
      const DLDoublePoint in = loop[j - 1].start - loop[j - 1].end;
      if (!IsUsableCorner(out, in)) continue;
      const DLDoublePoint candidate = loop[j].start + in / 4.0 + out / 4.0;
      if (IsPointInSegmentLoop(candidate, loop, false)) return candidate;
    }
    std::vector<DLDoublePoint> corners;
    corners.reserve(n);
    for (const DLDoubleSegment& s : loop) corners.push_back(s.start);
    const std::optional<DLDoublePoint> onSpan = PointOnWidestSpan(corners);
    if (onSpan && IsPointInSegmentLoop(*onSpan, loop, false)) return *onSpan;
  }
  const DLDoubleSegment& middle = loop[n / 2];
  return (middle.start + middle.end) / 2.0;
}

void ReversePointLoop(PointLoop& loop) { std::reverse(loop.begin(), loop.end()); }

void ReverseSegmentLoop(SegmentLoop& loop) {
  std::reverse(loop.begin(), loop.end());
  for (DLDoubleSegment& s : loop) std::swap(s.start, s.end);
}

bool AllStartsInside(const SegmentLoop& loop, const SegmentLoop& container, bool onBoundary) {
  return std::all_of(loop.begin(), loop.end(), [&](const DLDoubleSegment& s) {
    return IsPointInSegmentLoop(s.start, container, onBoundary);
  });
}

PointLoop ToPointLoop(const SegmentLoop& loop) {
  PointLoop points;
  if (loop.empty()) return points;
  // Room for a closing point too, which callers add where the loop does not close exactly.
  points.reserve(loop.size() + 2);
  points.push_back(loop.front().start);
  for (const DLDoubleSegment& s : loop) points.push_back(s.end);
  return points;
}

}  // namespace OXU
