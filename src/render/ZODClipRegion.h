// A clip as the page clip collection keeps it: unlimited (no clipping), one axis-aligned
// rectangle, or complex (anything else, never represented in detail).
#pragma once

#include <vector>

#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODClipRegion {
 public:
  // Unlimited, with an all-zero rectangle.
  ZODClipRegion() = default;
  // From a clip record's outline: four points (or five closing on the first) whose edges are
  // all horizontal or vertical make a rectangle; no points, no clip; anything else is complex.
  static ZODClipRegion FromPoints(const DLPoint* points, int count);
  // From a clip path's figure: a rectangle only when the points run round its corners in order.
  static ZODClipRegion FromFigure(const std::vector<DLPoint>& figure);
  static ZODClipRegion Complex();
  static ZODClipRegion Rectangle(const DLRect& rect);

  virtual ~ZODClipRegion() = default;
  ZODClipRegion(const ZODClipRegion&) = default;
  ZODClipRegion& operator=(const ZODClipRegion&) = default;

  bool IsUnlimited() const { return isUnlimited_; }
  bool IsRect() const { return isRect_; }
  bool IsComplex() const { return !isUnlimited_ && !isRect_; }
  const DLRect& GetRect() const { return rect_; }

  // No clip any more; the rectangle it had is kept.
  void SetUnlimited() {
    isUnlimited_ = true;
    isRect_ = false;
  }

  // Combines `other` into this region by a clip operation code (SET, CLEAR, AND, OR, XOR,
  // DIFF: 0 to 5); other codes change nothing. A rectangle of no size counts as no clip.
  void Combine(const ZODClipRegion& other, int operation);
  // The effective clip of a global and a current region.
  static ZODClipRegion Effective(const ZODClipRegion& global, const ZODClipRegion& current);

 private:
  void MakeComplex();
  void DropEmptyRect();

  DLRect rect_;
  bool isRect_ = false;
  bool isUnlimited_ = true;
};

}  // namespace OXU
