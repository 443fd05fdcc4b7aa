// Clipping: the region every output of a context keeps inside, and visibility questions.
#include <algorithm>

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
