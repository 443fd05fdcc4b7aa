// The clip of a graphics object: combining regions, paths, GDI regions and rectangles into it,
// reading it back, and asking whether output can reach pixels.
#include <algorithm>

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Startup.h"

using namespace oxu::gdiplus;
using oxu::gdi::PixelSet;

namespace {

// Changes and queries the clip kept in the graphics settings, where no pixel set means infinite.
// Each combining call brings its shape to whole device pixels, or to the infinite region, and
// CombineClip stores the result in place of the old clip. Calls that change the clip are admitted
// by AdmitDrawing, those that only read by Admit. The visibility queries ask Reach, so more than
// this clip decides them.
GpStatus CombineClip(GpGraphics* graphics, const Pixels& pixels, GpCombineMode mode) {
  graphics->settings.clip = Combine(graphics->settings.clip, pixels, mode);
  return Ok;
}

// Clip pixels matter only on the surface.
RECT SurfaceOf(const GpGraphics& graphics) {
  // Without a device context the area is still bounded, so that scanning a path stays finite.
  auto dc = graphics.Dc();
  return dc ? RECT{0, 0, dc->SurfaceWidth(), dc->SurfaceHeight()} : kRegionReach;
}

}  // namespace

GpStatus GdipResetClip(GpGraphics* graphics) {
  GpStatus status = AdmitDrawing(graphics, true);
  // Resetting leaves the clip infinite, not empty.
  if (status == Ok) graphics->settings.clip.reset();
  return status;
}

GpStatus GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, GpCombineMode mode) {
  GpStatus status = AdmitDrawing(graphics, region && IsValidCombineMode(mode));
  return status == Ok ? CombineClip(graphics, region->pixels, mode) : status;
}

GpStatus GdipSetClipPath(GpGraphics* graphics, GpPath* path, GpCombineMode mode) {
  GpStatus status = AdmitDrawing(graphics, path && IsValidCombineMode(mode));
  if (status != Ok) return status;
  // Taken from the old clip before it is replaced: an intersection needs the path scanned only
  // within that clip's bounds.
  RECT area = PathScanArea(graphics->settings.clip, mode, SurfaceOf(*graphics));
  return CombineClip(graphics, PathPixels(*path, area), mode);
}

GpStatus GdipSetClipHrgn(GpGraphics* graphics, HRGN hrgn, GpCombineMode mode) {
  auto region = oxu::gdi::Find<oxu::gdi::Region>(hrgn);
  GpStatus status = AdmitDrawing(graphics, region && IsValidCombineMode(mode));
  return status == Ok ? CombineClip(graphics, region->pixels, mode) : status;
}

GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode mode) {
  GpStatus status = AdmitDrawing(graphics, IsValidCombineMode(mode));
  if (status != Ok) return status;
  return CombineClip(graphics, RectPixels(x, y, width, height), mode);
}

GpStatus GdipGetClip(GpGraphics* graphics, GpRegion* region) {
  GpStatus status = Admit(graphics && region);
  if (status == Ok) region->pixels = graphics->settings.clip;
  return status;
}

GpStatus GdipIsVisiblePointI(GpGraphics* graphics, INT x, INT y, BOOL* result) {
  GpStatus status = Admit(graphics && result);
  if (status != Ok) return status;
  // Without a device context nothing is visible: the answer is FALSE, but the status stays Ok.
  auto dc = graphics->Dc();
  *result = dc && graphics->Reach(*dc).Contains(x, y) ? TRUE : FALSE;
  return Ok;
}

GpStatus GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result) {
  GpStatus status = Admit(graphics && result);
  if (status != Ok) return status;
  auto dc = graphics->Dc();
  // Negative sizes count as zero here, which gives an empty rectangle and so FALSE; RectPixels
  // alone would extend them the other way.
  PixelSet rect = RectPixels(x, y, std::max(width, 0), std::max(height, 0));
  *result = dc && !rect.IsEmpty() && PixelSet::Subtract(rect, graphics->Reach(*dc)).IsEmpty() ? TRUE : FALSE;
  return Ok;
}
