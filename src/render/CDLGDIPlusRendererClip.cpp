// The anti-aliased renderer's clips: clip outlines combined into the graphics' clip (always
// inside the device rectangle and the global clip region), the stack of saved graphics states,
// and the mirror of every clip into the hit map.
#include "platform/gdi/Gdi.h"
#include "render/CDLGDIPlusRenderer.h"

namespace OXU {
namespace {

// Both callers handle this mode before asking CombineModeOf, which would otherwise turn it into a
// replace like an unknown code.
constexpr int kClipReset = 1;

GpCombineMode CombineModeOf(int mode) {
  switch (mode) {
    case 2: return CombineModeIntersect;
    case 3: return CombineModeUnion;
    case 4: return CombineModeXor;
    case 5: return CombineModeExclude;
    default: return CombineModeReplace;
  }
}

}  // namespace

void CDLGDIPlusRenderer::ModifyClipRegion(int mode, int count, const DLPoint* points) {
  if (!active_) return ZODStandardRenderer::ModifyClipRegion(mode, count, points);
  state_.clipActive = mode != kClipReset;
  if (mode != kClipReset && (points == nullptr || count <= 0)) return;
  std::vector<DLPoint> device;
  ClipToPolygon(mode, count, points, device);
  // Resetting or replacing the clip discards the global clip too, so it is intersected again after
  // each change. With a global clip present, even a reset leaves a clip in force, hence clipActive
  // goes back to true.
  if (globalClip_ != nullptr) {
    IntersectClipRegion();
    state_.clipActive = true;
  }
  // Must follow ClipToPolygon, which fills the device points used here; after a reset they are
  // empty and the mirror does not read them.
  MirrorClipToHitMap(mode, device);
}

void CDLGDIPlusRenderer::ClipToPolygon(int mode, int count, const DLPoint* points, std::vector<DLPoint>& device) {
  if (mode == kClipReset) {
    if (graphics_) GdipResetClip(graphics_.get());
    return;
  }
  device.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const GpPointF p = ToDevice(points[i]);
    device[i] = DLPoint(p.X, p.Y);
  }
  WidenThinClipOutline(device);
  // The test comes after the conversion so that the hit map still receives the outline when there
  // is no graphics.
  if (!graphics_) return;

  GpPointF* corners = GetPointBuffer(count);
  BYTE* types = GetTypeBuffer(count);
  for (int i = 0; i < count; ++i) {
    corners[i] = GpPointF{device[i].x, device[i].y};
    types[i] = i == 0 ? PathPointTypeStart : PathPointTypeLine;
  }
  GpPath* path = nullptr;
  GdipCreatePath2(corners, types, count, fillWinding_ ? FillModeWinding : FillModeAlternate, &path);
  // Both handles get their owners before the null test below, so if one creation fails the other
  // object is still freed.
  const GdiPlusPath ownedPath(path);
  // The clip never reaches beyond the device rectangle.
  const GpRect bounds{deviceBounds_.xMin, deviceBounds_.yMin, deviceBounds_.xMax - deviceBounds_.xMin,
                      deviceBounds_.yMax - deviceBounds_.yMin};
  GpRegion* region = nullptr;
  GdipCreateRegionRectI(&bounds, &region);
  const GdiPlusRegion ownedRegion(region);
  if (region == nullptr || path == nullptr) return;
  // The outline is cut to the device rectangle first and combined with the current clip second.
  // The mode therefore acts on the trimmed shape: exclude, for instance, removes just the part of
  // the polygon inside the rectangle.
  GdipCombineRegionPath(region, path, CombineModeIntersect);
  GdipSetClipRegion(graphics_.get(), region, CombineModeOf(mode));
}

void CDLGDIPlusRenderer::MirrorClipToHitMap(int mode, const std::vector<DLPoint>& device) {
  if (!hitMapActive_ || hitMapDC_ == nullptr) return;
  if (mode == kClipReset) {
    ResetClipToGlobal(hitMapDC_);
    return;
  }
  std::vector<POINT> corners(device.size());
  for (size_t i = 0; i < device.size(); ++i)
    corners[i] = POINT{ClampDeviceCoordinate(device[i].x), ClampDeviceCoordinate(device[i].y)};
  SelectPolygonClip(hitMapDC_, corners.data(), static_cast<int>(corners.size()), ClipCombineMode(mode));
}

// Works on the graphics alone: the global clip, clipActive and the hit map are left as they are,
// unlike in ModifyClipRegion.
void CDLGDIPlusRenderer::ClipToPath(GpPath* path, int mode) {
  if (!graphics_) return;
  if (mode == kClipReset) {
    GdipResetClip(graphics_.get());
  } else if (path != nullptr) {
    GdipSetClipPath(graphics_.get(), path, CombineModeOf(mode));
  }
}

void CDLGDIPlusRenderer::IntersectClipRegion() {
  // Tests enabled_ rather than active_, so it also applies while a GDI section has cleared the
  // active flag.
  if (enabled_ && graphics_ && globalClip_ != nullptr)
    GdipSetClipHrgn(graphics_.get(), globalClip_, CombineModeIntersect);
}

HRGN CDLGDIPlusRenderer::GetClipRegion() {
  if (!graphics_ || !enabled_) return nullptr;
  GpGraphics* graphics = graphics_.get();
  GdipFlush(graphics, FlushIntentionSync);
  GpRegion* region = nullptr;
  if (GdipCreateRegion(&region) != Ok || region == nullptr) return nullptr;
  const GdiPlusRegion owned(region);
  HRGN clip = nullptr;
  // If reading the clip fails, the result stays null, which callers cannot tell from having no
  // clip.
  if (GdipGetClip(graphics, region) == Ok) GdipGetRegionHRgn(region, graphics, &clip);
  return clip;
}

void CDLGDIPlusRenderer::PushClipRegion() {
  // Active and inactive pushes go to different stacks, so a push and its pop must happen in the
  // same mode.
  if (!active_) return ZODStandardRenderer::PushClipRegion();
  if (!graphics_) return;
  GraphicsState saved = 0;
  // A state is stacked only when the save succeeded, so the stack holds no invalid entries.
  if (GdipSaveGraphics(graphics_.get(), &saved) == Ok) savedStates_.push_back(saved);
}

void CDLGDIPlusRenderer::PopClipRegion() {
  if (!active_) return ZODStandardRenderer::PopClipRegion();
  if (savedStates_.empty()) return;
  const GraphicsState saved = savedStates_.back();
  savedStates_.pop_back();
  RestoreClipState(saved);
}

void CDLGDIPlusRenderer::RestoreClipState(GraphicsState saved) {
  if (graphics_) GdipRestoreGraphics(graphics_.get(), saved);
  // The hit map follows the clip just restored.
  if (hitMapActive_ && hitMapDC_ != nullptr) {
    HRGN clip = GetClipRegion();
    // A null region with RGN_COPY removes the clip of the hit map, which matches a graphics
    // without a clip. GDI copies the region it is given, so this one is still ours to delete.
    ExtSelectClipRgn(hitMapDC_, clip, RGN_COPY);
    if (clip != nullptr) DeleteObject(clip);
  }
  state_.clipActive = true;
}

void CDLGDIPlusRenderer::RestoreAllClipStates() {
  for (const GraphicsState saved : savedStates_) RestoreClipState(saved);
  savedStates_.clear();
}

void CDLGDIPlusRenderer::SaveGlobalClip() {
  if (!active_) return ZODStandardRenderer::SaveGlobalClip();
  ReleaseGlobalClip();
  // The region from GetClipRegion now belongs to globalClip_. Null means that later clips are not
  // limited by a global one.
  globalClip_ = GetClipRegion();
}

}  // namespace OXU
