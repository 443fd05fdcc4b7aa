#include "render/GdiPlusDevicePath.h"

#include <algorithm>

namespace OXU {
namespace {

// The next step goes on in the direction of the last one, or stays where it is.
bool ContinuesStep(float lastStep, float nextStep) {
  return nextStep == 0.0f || (lastStep > 0.0f && nextStep > 0.0f) || (lastStep < 0.0f && nextStep < 0.0f);
}

}  // namespace

bool IsDeviceSpeck(const GpPointF* points, int count) {
  constexpr float kSpeck = 2.0f;
  if (points == nullptr || count <= 0) return false;
  float minX = points[0].X, maxX = points[0].X, minY = points[0].Y, maxY = points[0].Y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].X);
    maxX = std::max(maxX, points[i].X);
    minY = std::min(minY, points[i].Y);
    maxY = std::max(maxY, points[i].Y);
  }
  return maxX - minX < kSpeck && maxY - minY < kSpeck;
}

GdiPlusDevicePath::GdiPlusDevicePath() {
  points_.reserve(kInitialCapacity);
  types_.reserve(kInitialCapacity);
}

void GdiPlusDevicePath::SetDeviceRect(int xMin, int xMax, int yMin, int yMax) {
  xMin_ = static_cast<float>(xMin);
  xMax_ = static_cast<float>(xMax);
  yMin_ = static_cast<float>(yMin);
  yMax_ = static_cast<float>(yMax);
}

void GdiPlusDevicePath::Clear() {
  points_.clear();
  types_.clear();
  figureStartIndex_ = 0;
}

void GdiPlusDevicePath::PathMoveTo(float x, float y) {
  figureStart_ = GpPointF{x, y};
  if (clipToDevice_ && !IsEmpty()) {
    float x0 = previous_.X, y0 = previous_.Y, x1 = x, y1 = y;
    ClipSegmentToDevice(x0, y0, x1, y1);
    if (GetCount() == 1) ReplaceLastPathPoint(x0, y0, PathPointTypeStart);
    AppendPathPoint(x1, y1, PathPointTypeStart);
  } else {
    AppendPathPoint(x, y, PathPointTypeStart);
  }
  // The start point is the last one, also when it merged into a start point before it.
  figureStartIndex_ = GetCount() - 1;
  previous_ = GpPointF{x, y};
}

void GdiPlusDevicePath::PathLineTo(float x, float y) {
  if (clipToDevice_ && !IsEmpty()) {
    float x0 = previous_.X, y0 = previous_.Y, x1 = x, y1 = y;
    ClipSegmentToDevice(x0, y0, x1, y1);
    if (GetCount() == 1) {
      ReplaceLastPathPoint(x0, y0, types_.back());
    } else if (DiffersFromLast(x0, y0)) {
      AppendPathPoint(x0, y0, PathPointTypeLine);
    }
    AppendPathPoint(x1, y1, PathPointTypeLine);
  } else {
    AppendPathPoint(x, y, PathPointTypeLine);
  }
  previous_ = GpPointF{x, y};
}

void GdiPlusDevicePath::PathCloseFigure() {
  PathLineTo(figureStart_.X, figureStart_.Y);
  if (IsEmpty()) return;
  const GpPointF start = points_[figureStartIndex_];
  if (DiffersFromLast(start.X, start.Y)) AppendPathPoint(start.X, start.Y, PathPointTypeLine);
  types_.back() = kLineAndClose;
}

void GdiPlusDevicePath::AppendPathPoint(float x, float y, BYTE type) {
  const int n = GetCount();
  if (n > 0 && types_[n - 1] == type) {
    GpPointF& last = points_[n - 1];
    if (last.X == x && last.Y == y) return;
    if (n > 1) {
      const GpPointF& before = points_[n - 2];
      if (before.X == last.X && last.X == x && ContinuesStep(last.Y - before.Y, y - last.Y)) {
        last.Y = y;
        return;
      }
      if (before.Y == last.Y && last.Y == y && ContinuesStep(last.X - before.X, x - last.X)) {
        last.X = x;
        return;
      }
    }
  }
  points_.push_back(GpPointF{x, y});
  types_.push_back(type);
}

void GdiPlusDevicePath::ReplaceLastPathPoint(float x, float y, BYTE type) {
  if (IsEmpty()) {
    AppendPathPoint(x, y, type);
    return;
  }
  points_.back() = GpPointF{x, y};
  types_.back() = type;
}

bool GdiPlusDevicePath::DiffersFromLast(float x, float y) const {
  return IsEmpty() || points_.back().X != x || points_.back().Y != y;
}

int GdiPlusDevicePath::OutcodeOf(float x, float y) const {
  int code = 0;
  if (x < xMin_) code |= kLeft;
  if (x > xMax_) code |= kRight;
  if (y < yMin_) code |= kAbove;
  if (y > yMax_) code |= kBelow;
  return code;
}

void GdiPlusDevicePath::ClampByOutcode(float& x, float& y, int code) const {
  if (code & kLeft) x = xMin_;
  if (code & kRight) x = xMax_;
  if (code & kAbove) y = yMin_;
  if (code & kBelow) y = yMax_;
}

void GdiPlusDevicePath::ClipSegmentToDevice(float& x0, float& y0, float& x1, float& y1) const {
  // Each cut settles one edge for one end; rounding can make a cut end a hair outside again,
  // so after more cuts than a segment can need, both ends are laid onto the border.
  constexpr int kMostCuts = 8;
  for (int cut = 0;; ++cut) {
    const int code0 = OutcodeOf(x0, y0);
    const int code1 = OutcodeOf(x1, y1);
    if ((code0 | code1) == 0) return;
    if ((code0 & code1) != 0 || cut == kMostCuts) {
      ClampByOutcode(x0, y0, code0);
      ClampByOutcode(x1, y1, code1);
      return;
    }
    const bool moveFirst = code0 != 0;
    const int code = moveFirst ? code0 : code1;
    float x;
    float y;
    if (code & kBelow) {
      y = yMax_;
      x = x0 + (x1 - x0) * (yMax_ - y0) / (y1 - y0);
    } else if (code & kAbove) {
      y = yMin_;
      x = x0 + (x1 - x0) * (yMin_ - y0) / (y1 - y0);
    } else if (code & kLeft) {
      x = xMin_;
      y = y0 + (y1 - y0) * (xMin_ - x0) / (x1 - x0);
    } else {
      x = xMax_;
      y = y0 + (y1 - y0) * (xMax_ - x0) / (x1 - x0);
    }
    if (moveFirst) {
      x0 = x;
      y0 = y;
    } else {
      x1 = x;
      y1 = y;
    }
  }
}

}  // namespace OXU
