// A region: a set of device pixels kept as banded rectangles (pixman), copyable by value.
#pragma once

#include <pixman.h>

#include <vector>

#include "platform/gdi/GdiObject.h"

namespace oxu::gdi {

class PixelSet {
 public:
  PixelSet();
  explicit PixelSet(const RECT& r);
  PixelSet(const PixelSet& other);
  PixelSet& operator=(const PixelSet& other);
  ~PixelSet();

  // Builds from rectangles in any order; empty rectangles are ignored.
  static PixelSet FromRects(const std::vector<RECT>& rects);

  bool IsEmpty() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  RECT Bounds() const;
  std::vector<RECT> Rects() const;
  void Offset(int dx, int dy);

  static PixelSet Intersect(const PixelSet& a, const PixelSet& b);
  static PixelSet Union(const PixelSet& a, const PixelSet& b);
  static PixelSet Subtract(const PixelSet& a, const PixelSet& b);
  static PixelSet Xor(const PixelSet& a, const PixelSet& b);


 private:
  pixman_region32_t region_;
};

class Region : public GdiObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Region;
  explicit Region(PixelSet pixels) : GdiObject(kKind), pixels(std::move(pixels)) {}
  PixelSet pixels;
};

}  // namespace oxu::gdi
