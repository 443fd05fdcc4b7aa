// Bounds of drawn markups: the renderers report the device box of what they drew, and a markup
// keeps it (or the union of several) as its last drawn bounds; world bounds grow alike.
#pragma once

#include <algorithm>

#include "geometry/DLMatrix.h"
#include "geometry/DLRect.h"
#include "geometry/CPointCollector.h"
#include "platform/wintypes.h"

namespace OXU {

// The box the renderer reported, truncated to whole pixels.
inline RECT DeviceRectOf(const DLRect& box) {
  return RECT{static_cast<LONG>(box.minX), static_cast<LONG>(box.minY), static_cast<LONG>(box.maxX),
              static_cast<LONG>(box.maxY)};
}

// Left and top take the minimum, right and bottom the maximum.
inline void MergeDeviceRect(RECT& into, const RECT& more) {
  into.left = std::min(into.left, more.left);
  into.top = std::min(into.top, more.top);
  into.right = std::max(into.right, more.right);
  into.bottom = std::max(into.bottom, more.bottom);
}

// The matrix that applies `first` and then `then`.
inline DLMatrix Concatenate(const DLMatrix& first, const DLMatrix& then) {
  DLMatrix out;
  DLMatrix::Multiply(out, first, then);
  return out;
}

// Grows world bounds by a rectangle; `started` says whether they hold anything yet.
inline void ExtendBounds(DLRect& bounds, bool& started, const DLRect& more) {
  if (started) {
    bounds.Union(more);
  } else {
    bounds = more;
    started = true;
  }
}

// Passes emitted points on to a path builder and keeps the device box of their images under a
// matrix (element to device): path builders do not tell what they covered.
class DeviceBoundsCollector : public CPointCollector {
 public:
  DeviceBoundsCollector(CPointCollector& target, const DLMatrix& toDevice) : target_(target), toDevice_(toDevice) {}
  void AddPoint(const DLPoint& p) override {
    target_.AddPoint(p);
    const DLPoint device = toDevice_.TransformPoint(p);
    if (started_) {
      box_.AddPoint(device);
    } else {
      box_ = DLRect(device);
      started_ = true;
    }
  }
  bool HasPoints() const { return started_; }
  RECT GetDeviceRect() const { return DeviceRectOf(box_); }

 private:
  CPointCollector& target_;
  DLMatrix toDevice_;
  DLRect box_;
  bool started_ = false;
};

}  // namespace OXU
