#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/AreaCutting.h"
#include "geometry/CEvaluatablePolyLineSegment.h"
#include "geometry/CSimpleDCPathifier.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueGdiObject.h"

namespace OXU {

namespace {

// The larger side of the frame around outline and areas spans this many grid units.
constexpr double kGridSpan = 20000.0;

using Region = UniqueRegion;

struct DCDeleter {
  void operator()(HDC__* hdc) const { DeleteDC(hdc); }
};

Region EmptyRegion() { return Region(CreateRectRgn(0, 0, 0, 0)); }

// Union of the primary quadrilaterals minus each secondary one, on the grid.
Region AreaRegion(const DLPoint* areas, int32_t a, int32_t b, const DLMatrix& grid) {
  Region area = EmptyRegion();
  for (int32_t i = 0; i + 4 <= a + b; i += 4) {
    POINT corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = ToGridPoint(grid, areas[i + k]);
    Region quad(CreatePolygonRgn(corners, 4, ALTERNATE));
    if (quad) CombineRgn(area.get(), area.get(), quad.get(), i < a ? RGN_OR : RGN_DIFF);
  }
  return area;
}

// The outline's figures as one region; figures inside figures make holes. Null without figures.
Region OutlineRegion(const CEvaluatableLoopList& loops, const DLMatrix& grid, float tolerance) {
  std::unique_ptr<HDC__, DCDeleter> scratch(CreateCompatibleDC(nullptr));
  if (!scratch) return nullptr;
  HDC hdc = scratch.get();
  // The context keeps its default mapping, so the outline reaches the region at full grid
  // precision, as the areas do.
  CSimpleDCPathifier pathifier;
  pathifier.SetTarget(hdc, &grid);
  BeginPath(hdc);
  for (const CEvaluatableLoop& loop : loops.GetLoops()) {
    for (const auto& segment : loop.GetSegments()) segment->Emit(pathifier, tolerance);
    pathifier.EndFigure(loop.IsClosed());
  }
  EndPath(hdc);

  const int count = GetPath(hdc, nullptr, nullptr, 0);
  if (count <= 0) return nullptr;
  std::vector<POINT> points(static_cast<size_t>(count));
  std::vector<BYTE> types(static_cast<size_t>(count));
  if (GetPath(hdc, points.data(), types.data(), count) != count) return nullptr;

  Region outline;
  for (int start = 0; start < count;) {
    int next = start + 1;
    while (next < count && (types[static_cast<size_t>(next)] & ~PT_CLOSEFIGURE) != PT_MOVETO) ++next;
    Region figure(CreatePolygonRgn(points.data() + start, next - start, ALTERNATE));
    if (figure) {
      if (outline) {
        CombineRgn(outline.get(), outline.get(), figure.get(), RGN_XOR);
      } else {
        outline = std::move(figure);
      }
    }
    start = next;
  }
  return outline;
}

std::vector<RECT> RegionRectangles(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size < sizeof(RGNDATAHEADER)) return {};
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (GetRegionData(region, size, data) != size) return {};
  std::vector<RECT> rects(data->rdh.nCount);
  std::copy_n(data->Buffer, rects.size() * sizeof(RECT), reinterpret_cast<char*>(rects.data()));
  return rects;
}

}  // namespace

void ClipPolygonWithRectangles(const DLPoint* areas, int32_t a, int32_t b, const DLRect& bounds,
                               const CEvaluatableLoopList& in, CEvaluatableLoopList& out) {
  if (!areas || a < 4) return;
  DLRect frame = bounds;
  DLRect outlineBounds;
  if (in.GetExtents(outlineBounds)) frame.Union(outlineBounds);
  const float w = std::fabs(frame.maxX - frame.minX);
  const float h = std::fabs(frame.maxY - frame.minY);
  if (!(std::max(w, h) > 0.0f)) return;  // nothing with an area to cut
  const double scale = kGridSpan / std::max(w, h);

  DLMatrix grid;
  grid.SetAffine(static_cast<float>(scale), 0.0, 0.0, static_cast<float>(scale),
                 static_cast<float>(-frame.minX * scale), static_cast<float>(-frame.minY * scale));
  Region area = AreaRegion(areas, a, b, grid);
  // The flattening tolerance grows with the frame, keeping the region work bounded.
  const float tolerance = static_cast<float>(static_cast<double>(w * h) * 0.0001);
  Region outline = OutlineRegion(in, grid, tolerance);
  if (!area || !outline) return;
  CombineRgn(outline.get(), outline.get(), area.get(), RGN_DIFF);

  const double unit = static_cast<float>(1.0 / scale);
  auto toPageX = [&](LONG x) { return static_cast<float>(x * unit + frame.minX); };
  auto toPageY = [&](LONG y) { return static_cast<float>(y * unit + frame.minY); };
  for (const RECT& r : RegionRectangles(outline.get())) {
    const float corners[8] = {toPageX(r.left),  toPageY(r.top),    toPageX(r.right), toPageY(r.top),
                              toPageX(r.right), toPageY(r.bottom), toPageX(r.left),  toPageY(r.bottom)};
    auto rectangle = std::make_unique<CEvaluatablePolyLineSegment>();
    rectangle->SetPoints(corners, 4, 0.0f);
    CEvaluatableLoop loop;
    loop.SetClosed(true);
    loop.AddSegment(std::move(rectangle));
    out.GetLoops().push_back(std::move(loop));
  }
}

}  // namespace OXU
