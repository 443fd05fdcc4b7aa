// Regions: making and combining them, reading them as rectangles, painting them.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Coverage.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Painter.h"

using namespace oxu::gdi;

namespace {

HRGN NewRegion(PixelSet pixels) { return Register<HRGN>(std::make_shared<Region>(std::move(pixels))); }

// Regions painted on a context are in its logical units.
PixelSet ToDevicePixels(const DeviceContext& dc, const PixelSet& pixels) {
  if (dc.state.mapMode == MM_TEXT) return pixels;
  std::vector<RECT> rects;
  for (const RECT& r : pixels.Rects()) {
    POINT a = dc.ToDevicePoint({r.left, r.top}), b = dc.ToDevicePoint({r.right, r.bottom});
    rects.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  }
  return PixelSet::FromRects(rects);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(PixelSet(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                                 std::max(top, bottom)}));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int polyFillMode) {
  if (!points || count < 2 || (polyFillMode != ALTERNATE && polyFillMode != WINDING)) return nullptr;
  Outline outline;
  for (int i = 0; i < count; ++i)
    outline.push_back({double(points[i].x), double(points[i].y), i == 0 ? PT_MOVETO : PT_LINETO});
  return NewRegion(FillCoverage(outline, polyFillMode, kEverywhere));
}

int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode) {
  auto out = Find<Region>(destination);
  auto a = Find<Region>(first);
  auto b = mode == RGN_COPY ? a : Find<Region>(second);
  if (!out || !a || !b) return RGN_ERROR;
  switch (mode) {
    case RGN_AND: out->pixels = PixelSet::Intersect(a->pixels, b->pixels); break;
    case RGN_OR: out->pixels = PixelSet::Union(a->pixels, b->pixels); break;
    case RGN_XOR: out->pixels = PixelSet::Xor(a->pixels, b->pixels); break;
    case RGN_DIFF: out->pixels = PixelSet::Subtract(a->pixels, b->pixels); break;
    case RGN_COPY: out->pixels = a->pixels; break;
    default: return RGN_ERROR;
  }
  return RegionKind(out->pixels);
}

// The header and the rectangles (top to bottom, left to right). Without a buffer, or with one
// too small, nothing is written: the answer is the size needed, or 0 for a buffer too small.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
  auto found = Find<Region>(region);
  if (!found) return 0;
  std::vector<RECT> rects = found->pixels.Rects();
  DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  if (!data) return needed;
  if (size < needed) return 0;
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<uint32_t>(rects.size());
  data->rdh.nRgnSize = static_cast<uint32_t>(rects.size() * sizeof(RECT));
  data->rdh.rcBound = found->pixels.Bounds();
  if (!rects.empty()) std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return needed;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  auto dc = Find<DeviceContext>(hdc);
  auto found = Find<Region>(region);
  auto fill = Find<Brush>(brush);
  if (!dc || !found || !fill) return FALSE;
  PaintBrush(*dc, ToDevicePixels(*dc, found->pixels), *fill);
  return TRUE;
}

// The band of the region within `width` pixels of its left and right edges and `height` pixels
// of its top and bottom edges.
BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  auto dc = Find<DeviceContext>(hdc);
  auto found = Find<Region>(region);
  auto fill = Find<Brush>(brush);
  if (!dc || !found || !fill || width <= 0 || height <= 0) return FALSE;
  const PixelSet& r = found->pixels;
  PixelSet inner = r;
  for (POINT shift : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
    PixelSet moved = r;
    moved.Offset(shift.x, shift.y);
    inner = PixelSet::Intersect(inner, moved);
  }
  PaintBrush(*dc, ToDevicePixels(*dc, PixelSet::Subtract(r, inner)), *fill);
  return TRUE;
}
