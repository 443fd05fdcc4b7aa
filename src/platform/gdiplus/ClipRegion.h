// Regions of the drawing library: infinite, or a set of whole device pixels. Paths become pixels
// by the pixel-centre rule of device context regions, so a clip made from a path holds exactly
// the pixels of the region made from the same polygon there.
#pragma once

#include <optional>

#include "platform/gdi/Region.h"
#include "platform/gdiplus/PathGeometry.h"

namespace oxu::gdiplus {

// No pixel set: infinite.
using Pixels = std::optional<gdi::PixelSet>;

// How far from the origin region pixels are kept when no surface bounds them: far beyond any
// device, and small enough for scanning rows to stay cheap.
constexpr RECT kRegionReach{-(1 << 21), -(1 << 21), 1 << 21, 1 << 21};

bool IsValidCombineMode(GpCombineMode mode);
Pixels Combine(const Pixels& region, const Pixels& other, GpCombineMode mode);

// The pixels of a rectangle given by a corner and a size (negative sizes extend the other way).
gdi::PixelSet RectPixels(INT x, INT y, INT width, INT height);

// The pixels of `path` within `within`.
gdi::PixelSet PathPixels(const GpPath& path, const RECT& within);
// Where the pixels of a path combined into `region` by `mode` can matter, within `limit`.
RECT PathScanArea(const Pixels& region, GpCombineMode mode, const RECT& limit);

}  // namespace oxu::gdiplus

struct GpRegion {
  oxu::gdiplus::Pixels pixels;
};
