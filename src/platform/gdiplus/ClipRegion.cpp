#include "platform/gdiplus/ClipRegion.h"

#include <algorithm>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Coverage.h"

namespace oxu::gdiplus {
namespace {

using gdi::PixelSet;

PixelSet Finite(const Pixels& pixels) { return pixels ? *pixels : PixelSet(gdi::kEverywhere); }

}  // namespace

bool IsValidCombineMode(GpCombineMode mode) { return mode >= CombineModeReplace && mode <= CombineModeComplement; }

Pixels Combine(const Pixels& region, const Pixels& other, GpCombineMode mode) {
  switch (mode) {
    case CombineModeReplace: return other;
    case CombineModeIntersect:
      if (!region) return other;
      if (!other) return region;
      return PixelSet::Intersect(*region, *other);
    case CombineModeUnion:
      if (!region || !other) return std::nullopt;
      return PixelSet::Union(*region, *other);
    case CombineModeXor: return PixelSet::Xor(Finite(region), Finite(other));
    case CombineModeExclude: return PixelSet::Subtract(Finite(region), Finite(other));
    case CombineModeComplement: return PixelSet::Subtract(Finite(other), Finite(region));
  }
  return region;
}

PixelSet PathPixels(const GpPath& path, const RECT& within) {
  return gdi::FillCoverage(OutlineOf(path), PolyFillModeOf(path.fillMode), within);
}

RECT PathScanArea(const Pixels& region, GpCombineMode mode, const RECT& limit) {
  if (mode != CombineModeIntersect || !region) return limit;
  RECT bounds = region->Bounds();
  return RECT{std::max(bounds.left, limit.left), std::max(bounds.top, limit.top), std::min(bounds.right, limit.right),
              std::min(bounds.bottom, limit.bottom)};
}

}  // namespace oxu::gdiplus
