// The screen renderer's clipping: clip outlines of the display list combined into the device
// context's clip region, the clip stack of push and pop records, and the global clip region
// that every other clip stays inside.
#include <algorithm>
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Turns clip outlines in page units into GDI regions on the target context and, while the hit map
// is in use, repeats the change on its context so both cut alike. ModifyClipRegion maps, widens
// and combines an outline; push and pop save and restore the target's region. After each change
// the region is cut with globalClip_ if one is held, so a global clip has to be saved before the
// clips it should bound.
constexpr int kClipReset = 1;
// Clip rectangles thinner than this many device pixels are opened up.
constexpr float kThinClip = 5.0f;
constexpr float kThinClipWidening = 2.0f;

// A copy of the device context's clip region; null when it has none.
HRGN CopyClipRegion(HDC dc) {
  // GetClipRgn copies into an existing region, so an empty one is made first. The caller owns the
  // returned copy and must delete it.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(dc, region) > 0) return region;
  DeleteObject(region);
  return nullptr;
}

// True when every edge of the outline runs along an axis.
bool IsAxisAligned(const std::vector<DLPoint>& points) {
  // The comparison is exact, so an outline turned by even a tiny angle is not widened.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i].x != points[i + 1].x && points[i].y != points[i + 1].y) return false;
  }
  return true;
}

// Moves the coordinates of one axis 2 pixels away from their mean, so that a clip rectangle a
// few pixels thin keeps an opening.
void WidenAxis(std::vector<DLPoint>& device, float DLPoint::*axis) {
  float mean = 0.0f;
  for (const DLPoint& p : device) mean += p.*axis;
  mean /= static_cast<float>(device.size());
  // With x values 10, 10, 12, 12 the mean is 11, giving 8, 8, 14, 14: a width of 2 becomes 6.
  for (DLPoint& p : device) p.*axis += p.*axis < mean ? -kThinClipWidening : kThinClipWidening;
}

}  // namespace

int ZODStandardRenderer::ClipCombineMode(int mode) {
  switch (mode) {
    case 2: return RGN_AND;
    case 3: return RGN_OR;
    case 4: return RGN_XOR;
    case 5: return RGN_DIFF;
    default: return RGN_COPY;
  }
}

void ZODStandardRenderer::WidenThinClipOutline(std::vector<DLPoint>& device) {
  // Fewer than 6 points admits a rectangle with or without its closing point repeated.
  if (device.empty() || device.size() >= 6 || !IsAxisAligned(device)) return;
  auto [minX, maxX] = std::minmax_element(device.begin(), device.end(),
                                          [](const DLPoint& a, const DLPoint& b) { return a.x < b.x; });
  auto [minY, maxY] = std::minmax_element(device.begin(), device.end(),
                                          [](const DLPoint& a, const DLPoint& b) { return a.y < b.y; });
  const float width = maxX->x - minX->x;
  const float height = maxY->y - minY->y;
  if (width < kThinClip) WidenAxis(device, &DLPoint::x);
  if (height < kThinClip) WidenAxis(device, &DLPoint::y);
}

void ZODStandardRenderer::ResetClipToGlobal(HDC dc) {
  ExtSelectClipRgn(dc, nullptr, RGN_COPY);
  if (globalClip_ != nullptr) {
    ExtSelectClipRgn(dc, globalClip_, RGN_AND);
    state_.clipActive = true;
  }
}

void ZODStandardRenderer::SelectPolygonClip(HDC dc, const POINT* points, int count, int combine) {
  HRGN region = CreatePolygonRgn(points, count, ALTERNATE);
  ExtSelectClipRgn(dc, region, combine);
  // The global clip comes last because RGN_OR and RGN_XOR can add pixels outside it.
  if (globalClip_ != nullptr) ExtSelectClipRgn(dc, globalClip_, RGN_AND);
  state_.clipActive = true;
  // ExtSelectClipRgn works on a copy of the region, so this one can be deleted at once.
  DeleteObject(region);
}

void ZODStandardRenderer::ModifyClipRegion(int mode, int count, const DLPoint* points) {
  ZODRenderer::ModifyClipRegion(mode, count, points);
  if (targetDC_ == nullptr) return;
  if (mode == kClipReset) {
    // Cleared before the reset, because ResetClipToGlobal raises the flag again when a global clip
    // remains.
    state_.clipActive = false;
    ResetClipToGlobal(targetDC_);
    if (hitMapActive_ && hitMapDC_ != nullptr) ResetClipToGlobal(hitMapDC_);
    return;
  }
  if (points == nullptr || count < 1) return;

  std::vector<DLPoint> device(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    device[i] = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformPoint(points[i]) : points[i];
  // Widened in device pixels while still fractional: edges at 10.0 and 10.4 become 8.0 and 12.4,
  // where whole pixels alone could fall together and clip everything away.
  WidenThinClipOutline(device);
  POINT* mapped = count < kFixedBufferSize ? pointBuffer_ : GetLargePointBuffer(count);
  for (int i = 0; i < count; ++i)
    mapped[i] = POINT{ClampDeviceCoordinate(device[i].x), ClampDeviceCoordinate(device[i].y)};

  const int combine = ClipCombineMode(mode);
  SelectPolygonClip(targetDC_, mapped, count, combine);
  if (IsInsideHitRegion()) SelectPolygonClip(hitMapDC_, mapped, count, combine);
  ReleaseScratchBuffers();
}

void ZODStandardRenderer::PushClipRegion() {
  if (targetDC_ == nullptr) return;
  // A null entry is pushed when there is no clip, which keeps pushes and pops paired. The stack
  // owns the copies.
  clipStack_.push_back(CopyClipRegion(targetDC_));
}

void ZODStandardRenderer::PopClipRegion() {
  if (targetDC_ == nullptr) return;
  const bool mirror = hitMapActive_ && hitMapDC_ != nullptr;
  // A pop without a matching push falls back to the global clip alone.
  if (clipStack_.empty()) {
    ResetClipToGlobal(targetDC_);
    if (mirror) ResetClipToGlobal(hitMapDC_);
    return;
  }
  HRGN region = clipStack_.back();
  clipStack_.pop_back();
  if (region != nullptr) {
    // The hit map receives the region saved from the target, as no separate one is stacked for it.
    for (HDC dc : {targetDC_, mirror ? hitMapDC_ : nullptr}) {
      if (dc == nullptr) continue;
      ExtSelectClipRgn(dc, region, RGN_COPY);
      if (globalClip_ != nullptr) ExtSelectClipRgn(dc, globalClip_, RGN_AND);
    }
    DeleteObject(region);
    state_.clipActive = true;
    return;
  }
  ResetClipToGlobal(targetDC_);
  state_.clipActive = false;
  if (mirror) ResetClipToGlobal(hitMapDC_);
}

void ZODStandardRenderer::SaveGlobalClip() {
  // Frees the earlier copy first; if the target has no clip region, no global limit remains.
  ReleaseGlobalClip();
  if (targetDC_ != nullptr) globalClip_ = CopyClipRegion(targetDC_);
}

void ZODStandardRenderer::ReleaseGlobalClip() {
  if (globalClip_ != nullptr) DeleteObject(globalClip_);
  globalClip_ = nullptr;
}

void ZODStandardRenderer::SelectClipPathWithGlobal(HDC dc, int combine) {
  SelectClipPath(dc, combine);
  if (globalClip_ != nullptr) {
    ExtSelectClipRgn(dc, globalClip_, RGN_AND);
    state_.clipActive = true;
  }
}

int ZODStandardRenderer::IsPointVisible(int x, int y) { return targetDC_ != nullptr ? PtVisible(targetDC_, x, y) : 0; }

// RectVisible accepts a partial overlap, so it only rules out rectangles wholly outside. Four
// visible corners prove full visibility only when the clip is a single rectangle, since a complex
// region could have a hole between them. Without any clip region the answer is false.
bool ZODStandardRenderer::IsRectFullyVisible(int x, int y, int width, int height) {
  if (targetDC_ == nullptr) return false;
  const RECT rect{x, y, x + width, y + height};
  if (!RectVisible(targetDC_, &rect)) return false;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  bool single = false;
  if (GetClipRgn(targetDC_, region) > 0) {
    // A region of exactly one rectangle: the header and one RECT.
    single = GetRegionData(region, 0, nullptr) == sizeof(RGNDATAHEADER) + sizeof(RECT);
  }
  DeleteObject(region);
  if (!single) return false;
  // The right and bottom corners lie one pixel past the rectangle, so one flush with the clip's
  // edge gives false: x 0 and width 100 in a clip from 0 to 100 tests x = 100, which is outside.
  return PtVisible(targetDC_, x, y) && PtVisible(targetDC_, x + width, y) && PtVisible(targetDC_, x, y + height) &&
         PtVisible(targetDC_, x + width, y + height);
}

}  // namespace OXU
