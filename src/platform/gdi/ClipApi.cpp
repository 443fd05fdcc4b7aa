// Clipping: the region every output of a context keeps inside, and visibility questions.
#include <algorithm>
#include <cmath>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Gdi.h"

using namespace oxu::gdi;

// Clip regions are in device pixels.
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return RGN_ERROR;
  if (!region) return mode == RGN_COPY ? CombineClip(*dc, nullptr, RGN_COPY) : RGN_ERROR;
  auto found = Find<Region>(region);
  return found ? CombineClip(*dc, &found->pixels, mode) : RGN_ERROR;
}

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

// 1 with the clip copied into `region`, 0 when the context has none, -1 on failure.
int GetClipRgn(HDC hdc, HRGN region) {
  auto dc = Find<DeviceContext>(hdc);
  auto found = Find<Region>(region);
  if (!dc || !found) return -1;
  if (!dc->state.clip) return 0;
  found->pixels = *dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return -1;
  POINT p = dc->ToDevicePoint({x, y});
  return dc->Visible().Contains(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !rect) return FALSE;
  POINT a = dc->ToDevicePoint({rect->left, rect->top}), b = dc->ToDevicePoint({rect->right, rect->bottom});
  RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return dc->Visible().Intersects(r) ? TRUE : FALSE;
}

namespace {

// A rectangle of logical units as device pixels, combined into the clip.
int CombineClipRect(HDC hdc, int left, int top, int right, int bottom, int mode) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return RGN_ERROR;
  POINT a = dc->ToDevicePoint({left, top}), b = dc->ToDevicePoint({right, bottom});
  PixelSet pixels(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  return CombineClip(*dc, &pixels, mode);
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return CombineClipRect(hdc, left, top, right, bottom, RGN_AND);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return CombineClipRect(hdc, left, top, right, bottom, RGN_DIFF);
}

// The smallest rectangle holding what output may reach, in logical units.
int GetClipBox(HDC hdc, RECT* rect) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !rect) return RGN_ERROR;
  PixelSet visible = dc->Visible();
  RECT box = visible.Bounds();
  double x1, y1, x2, y2;
  dc->ToLogical(box.left, box.top, x1, y1);
  dc->ToLogical(box.right, box.bottom, x2, y2);
  *rect = RECT{static_cast<LONG>(std::lround(std::min(x1, x2))), static_cast<LONG>(std::lround(std::min(y1, y2))),
               static_cast<LONG>(std::lround(std::max(x1, x2))), static_cast<LONG>(std::lround(std::max(y1, y2)))};
  return RegionKind(visible);
}
