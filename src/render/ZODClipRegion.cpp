/*
 * Reduces clip outlines to one of three states and combines them, keeping a rectangle only while
 * the result can still be one. FromPoints and FromFigure classify an outline, Combine folds it
 * into a running region, and Effective joins the global and current regions. Whatever a single
 * rectangle cannot express becomes complex, which stays so under AND and OR until a set or clear,
 * or an AND or OR with no effect on it, replaces nothing.
 */
#include "render/ZODClipRegion.h"

#include <cmath>

namespace OXU {

namespace {

enum : int { kSet = 0, kClear = 1, kAnd = 2, kOr = 3, kXor = 4, kDiff = 5 };

constexpr float kSamePoint = 1e-6f;
constexpr float kAxisParallel = 1e-4f;
constexpr float kNoSize = 1e-6f;

bool Same(const DLPoint& a, const DLPoint& b) {
  return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint;
}

// Four points, or five whose last closes on the first.
bool IsQuad(const DLPoint* points, int count) {
  return count == 4 || (count == 5 && Same(points[4], points[0]));
}

DLRect BoundsOf4(const DLPoint* points) {
  DLRect box(points[0]);
  for (int i = 1; i < 4; ++i) box.AddPoint(points[i]);
  return box;
}

// Exactly one direction may have length, so an edge between coinciding points fails and its
// outline is not a rectangle.
bool IsAxisParallelEdge(const DLPoint& a, const DLPoint& b) {
  const float dx = std::fabs(b.x - a.x);
  const float dy = std::fabs(b.y - a.y);
  return (dy < kAxisParallel && dx >= kAxisParallel) || (dx < kAxisParallel && dy >= kAxisParallel);
}

bool Near(float a, float b) { return std::fabs(a - b) < kSamePoint; }

// The four points are the box's corners in cyclic order, in either direction, from any corner.
bool RunsRoundCorners(const DLPoint* points, const DLRect& box) {
  const DLPoint corners[4] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  auto at = [&](int corner, const DLPoint& p) {
    return Near(p.x, corners[corner].x) && Near(p.y, corners[corner].y);
  };
  for (int start = 0; start < 4; ++start) {
    // Step 3 walks backwards modulo 4: from corner 1 it visits 1, 0, 3, 2.
    for (int step : {1, 3}) {
      bool all = true;
      for (int i = 0; i < 4 && all; ++i) all = at((start + step * i) % 4, points[i]);
      if (all) return true;
    }
  }
  return false;
}

}  // namespace

ZODClipRegion ZODClipRegion::Complex() {
  ZODClipRegion region;
  region.MakeComplex();
  return region;
}

ZODClipRegion ZODClipRegion::Rectangle(const DLRect& rect) {
  ZODClipRegion region;
  region.rect_ = rect;
  region.isRect_ = true;
  region.isUnlimited_ = false;
  return region;
}

ZODClipRegion ZODClipRegion::FromPoints(const DLPoint* points, int count) {
  if (count == 0 || !points) return ZODClipRegion();
  if (!IsQuad(points, count)) return Complex();
  // A slanted quad stays complex but keeps its bounds in the rectangle.
  ZODClipRegion region = Complex();
  region.rect_ = BoundsOf4(points);
  bool rectangular = true;
  // Looser than FromFigure: the points (0, 0), (4, 0.00005), (4, 3), (0, 3) pass here, as 0.00005
  // is below 0.0001, but fail the corner test there, which allows less than 0.000001.
  for (int i = 0; i < 4 && rectangular; ++i) rectangular = IsAxisParallelEdge(points[i], points[(i + 1) % 4]);
  if (rectangular) region = Rectangle(region.rect_);
  return region;
}

ZODClipRegion ZODClipRegion::FromFigure(const std::vector<DLPoint>& figure) {
  const int count = static_cast<int>(figure.size());
  if (count == 0) return ZODClipRegion();
  if (!IsQuad(figure.data(), count)) return Complex();
  ZODClipRegion region = Complex();
  region.rect_ = BoundsOf4(figure.data());
  if (RunsRoundCorners(figure.data(), region.rect_)) region = Rectangle(region.rect_);
  return region;
}

void ZODClipRegion::MakeComplex() {
  isRect_ = false;
  isUnlimited_ = false;
}

// Only the flags change; the thin rectangle itself stays stored.
void ZODClipRegion::DropEmptyRect() {
  if (isRect_ && (std::fabs(rect_.GetWidth()) < kNoSize || std::fabs(rect_.GetHeight()) < kNoSize)) {
    isRect_ = false;
    isUnlimited_ = true;
  }
}

void ZODClipRegion::Combine(const ZODClipRegion& other, int operation) {
  switch (operation) {
    case kSet:
      *this = other;
      break;
    case kClear:
      *this = ZODClipRegion();
      break;
    case kAnd:
      // No clip AND another clip is the other clip. An unlimited other passes all three tests and
      // leaves this region unchanged.
      if (isUnlimited_) {
        *this = other;
      } else if (IsComplex() || other.IsComplex()) {
        MakeComplex();
      } else if (other.isRect_ && !rect_.Intersect(other.rect_)) {
        MakeComplex();
      }
      break;
    case kOr:
      // Adding to no clip leaves no clip.
      if (isUnlimited_) return;
      if (IsComplex() || other.IsComplex()) {
        MakeComplex();
      } else if (other.isUnlimited_) {
        *this = ZODClipRegion();
      } else if (!rect_.MergeNested(other.rect_)) {
        MakeComplex();
      }
      break;
    case kXor:
      // Both sides have to be rectangles; even an unlimited region turns complex here. The same
      // holds for DIFF.
      if (!isRect_ || !other.isRect_ || !rect_.SubtractInner(other.rect_)) MakeComplex();
      break;
    case kDiff:
      if (!isRect_ || !other.isRect_ || !rect_.SubtractStrip(other.rect_)) MakeComplex();
      break;
    default:
      return;
  }
  DropEmptyRect();
}

ZODClipRegion ZODClipRegion::Effective(const ZODClipRegion& global, const ZODClipRegion& current) {
  ZODClipRegion effective = global;
  // An unlimited global region leaves the current one to decide; an unlimited current one leaves
  // the global rectangle. Global 0 to 10 with current 5 to 20 gives 5 to 10 on that axis.
  if (global.isUnlimited_) {
    effective = current;
  } else if (global.IsComplex() || current.IsComplex()) {
    effective.MakeComplex();
  } else if (current.isRect_ && !effective.rect_.Intersect(current.rect_)) {
    effective.MakeComplex();
  }
  effective.DropEmptyRect();
  return effective;
}

}  // namespace OXU
