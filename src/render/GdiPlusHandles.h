// Owning handles of anti-aliased drawing objects: each deletes its object through the matching
// call when it goes, so that early returns never leak a pen, brush, path or region.
#pragma once

#include <memory>

#include "platform/gdiplus/GdiPlus.h"

namespace OXU {

struct GdiPlusDelete {
  void operator()(GpGraphics* graphics) const { GdipDeleteGraphics(graphics); }
  void operator()(GpPen* pen) const { GdipDeletePen(pen); }
  void operator()(GpBrush* brush) const { GdipDeleteBrush(brush); }
  void operator()(GpPath* path) const { GdipDeletePath(path); }
  void operator()(GpRegion* region) const { GdipDeleteRegion(region); }
  void operator()(GpImage* image) const { GdipDisposeImage(image); }
};

template <class T>
using GdiPlusHandle = std::unique_ptr<T, GdiPlusDelete>;

using GdiPlusGraphics = GdiPlusHandle<GpGraphics>;
using GdiPlusPen = GdiPlusHandle<GpPen>;
using GdiPlusBrush = GdiPlusHandle<GpBrush>;
using GdiPlusPath = GdiPlusHandle<GpPath>;
using GdiPlusRegion = GdiPlusHandle<GpRegion>;

// An ARGB colour of a COLORREF (red in the low byte) and an alpha.
constexpr ARGB MakeArgb(uint8_t alpha, COLORREF colour) {
  return static_cast<ARGB>(alpha) << 24 | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

}  // namespace OXU
