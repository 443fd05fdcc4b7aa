// Regions: making them from rectangles, GDI regions and paths, combining them, and handing
// their pixels to GDI.
#include <algorithm>

#include "platform/gdiplus/ClipRegion.h"
#include "platform/gdiplus/Startup.h"

using namespace oxu::gdiplus;
using oxu::gdi::PixelSet;

namespace {

// Keeps a region's area as an optional pixel set: no set means the infinite plane, an empty set
// means nothing. The creating calls fill it from a rectangle or a GDI region or leave it out, the
// combining calls replace it with the result of Combine, and the queries read it.
// GdipGetRegionHRgn passes it on as a new GDI region.
PixelSet RectPixels(const GpRect& r) { return oxu::gdiplus::RectPixels(r.X, r.Y, r.Width, r.Height); }

GpStatus NewRegion(Pixels pixels, GpRegion** region) {
  *region = new GpRegion{std::move(pixels)};
  return Ok;
}

}  // namespace

GpStatus GdipCreateRegion(GpRegion** region) {
  GpStatus status = Admit(region != nullptr);
  // A new region starts infinite, not empty, so intersecting it with a shape leaves that shape.
  return status == Ok ? NewRegion(std::nullopt, region) : status;
}

GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region) {
  GpStatus status = Admit(rect && region);
  return status == Ok ? NewRegion(RectPixels(*rect), region) : status;
}

GpStatus GdipCreateRegionHrgn(HRGN hrgn, GpRegion** region) {
  // The lookup runs before Admit because its result is one of the arguments checked: a handle with
  // no region behind it is refused as invalid.
  auto found = oxu::gdi::Find<oxu::gdi::Region>(hrgn);
  GpStatus status = Admit(found && region);
  return status == Ok ? NewRegion(found->pixels, region) : status;
}

GpStatus GdipDeleteRegion(GpRegion* region) {
  GpStatus status = Admit(region != nullptr);
  if (status == Ok) delete region;
  return status;
}

GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, GpCombineMode mode) {
  GpStatus status = Admit(region && path && IsValidCombineMode(mode));
  if (status != Ok) return status;
  // The scan area depends on the region's present pixels and the mode, so it has to be worked out
  // before the next line replaces those pixels.
  PixelSet pixels = PathPixels(*path, PathScanArea(region->pixels, mode, kRegionReach));
  region->pixels = Combine(region->pixels, pixels, mode);
  return Ok;
}

GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, GpCombineMode mode) {
  GpStatus status = Admit(region && rect && IsValidCombineMode(mode));
  if (status == Ok) region->pixels = Combine(region->pixels, RectPixels(*rect), mode);
  return status;
}

GpStatus GdipCombineRegionRegion(GpRegion* region, GpRegion* other, GpCombineMode mode) {
  GpStatus status = Admit(region && other && IsValidCombineMode(mode));
  if (status == Ok) region->pixels = Combine(region->pixels, other->pixels, mode);
  return status;
}

GpStatus GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result) {
  GpStatus status = Admit(region && graphics && result);
  // The graphics object must be given but has no influence on the answer.
  if (status == Ok) *result = region->pixels ? FALSE : TRUE;
  return status;
}

GpStatus GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result) {
  GpStatus status = Admit(region && graphics && result);
  // The presence test comes first because an infinite region has no set to ask; it reports FALSE.
  if (status == Ok) *result = region->pixels && region->pixels->IsEmpty() ? TRUE : FALSE;
  return status;
}

// An infinite region gives a null handle together with Ok, so a caller has to look at the handle
// as well as the status.
GpStatus GdipGetRegionHRgn(GpRegion* region, GpGraphics* graphics, HRGN* hrgn) {
  GpStatus status = Admit(region && graphics && hrgn);
  if (status != Ok) return status;
  *hrgn = region->pixels ? oxu::gdi::Register<HRGN>(std::make_shared<oxu::gdi::Region>(*region->pixels)) : nullptr;
  return Ok;
}
