// Combining infinite and pixel regions, and the pixels of paths and rectangles.
#include "platform/gdiplus/ClipRegion.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Coverage.h"

namespace oxu::gdiplus {
namespace {

using gdi::PixelSet;

// Combines regions that may be infinite, and turns rectangles and paths into pixel sets. Where one
// operand alone cannot give the answer, Finite replaces an infinite region by the set of
// kEverywhere, so the result is a finite set. Paths are flattened, cut near the wanted area and
// then scanned, and PathScanArea keeps that area small.
PixelSet Finite(const Pixels& pixels) { return pixels ? *pixels : PixelSet(gdi::kEverywhere); }

}  // namespace

bool IsValidCombineMode(GpCombineMode mode) { return mode >= CombineModeReplace && mode <= CombineModeComplement; }

Pixels Combine(const Pixels& region, const Pixels& other, GpCombineMode mode) {
  switch (mode) {
    case CombineModeReplace: return other;
    case CombineModeIntersect:
      // Infinite is neutral here: the other operand is the answer, and two infinite regions stay
      // infinite.
      if (!region) return other;
      if (!other) return region;
      return PixelSet::Intersect(*region, *other);
    case CombineModeUnion:
      if (!region || !other) return std::nullopt;
      return PixelSet::Union(*region, *other);
    // Infinite xor infinite gives an empty set, not an infinite region.
    case CombineModeXor: return PixelSet::Xor(Finite(region), Finite(other));
    case CombineModeExclude: return PixelSet::Subtract(Finite(region), Finite(other));
    case CombineModeComplement: return PixelSet::Subtract(Finite(other), Finite(region));
  }
  return region;
}

PixelSet RectPixels(INT x, INT y, INT width, INT height) {
  auto clamp = [](int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, gdi::kEverywhere.left, gdi::kEverywhere.right));
  };
  // The sums are 64-bit because x + width can exceed an INT. With x 10 and width -4, x2 is 6 and
  // the rectangle spans 6 to 10.
  int64_t x2 = int64_t{x} + width, y2 = int64_t{y} + height;
  return PixelSet(RECT{clamp(std::min<int64_t>(x, x2)), clamp(std::min<int64_t>(y, y2)), clamp(std::max<int64_t>(x, x2)),
                       clamp(std::max<int64_t>(y, y2))});
}

// Far points are cut to the scanned area first, so that the scan converter sees only
// coordinates it can hold; inside the area the cut figures cover what the path covers.
PixelSet PathPixels(const GpPath& path, const RECT& within) {
  // Also catches the inverted rectangle PathScanArea gives when clip and limit do not meet.
  if (within.right <= within.left || within.bottom <= within.top) return PixelSet();
  Box area{double(within.left), double(within.top), double(within.right), double(within.bottom)};
  Outline cut;
  // The margin of 2 keeps the edges made by cutting outside the scanned pixels.
  for (const Figure& figure : CutPolygons(FiguresOf(OutlineOf(path)), area.Grown(2))) {
    for (size_t i = 0; i < figure.points.size(); ++i)
      cut.push_back({figure.points[i].x, figure.points[i].y, static_cast<BYTE>(i == 0 ? PT_MOVETO : PT_LINETO)});
    cut.back().type |= PT_CLOSEFIGURE;
  }
  return gdi::FillCoverage(cut, PolyFillModeOf(path.fillMode), within);
}

RECT PathScanArea(const Pixels& region, GpCombineMode mode, const RECT& limit) {
  // Only an intersection is confined to the old region; the other modes can add or need pixels
  // outside it. A region from 10 to 20 in a limit of 0 to 100 leaves 10 to 20 to scan.
  if (mode != CombineModeIntersect || !region) return limit;
  RECT bounds = region->Bounds();
  return RECT{std::max(bounds.left, limit.left), std::max(bounds.top, limit.top), std::min(bounds.right, limit.right),
              std::min(bounds.bottom, limit.bottom)};
}

}  // namespace oxu::gdiplus
