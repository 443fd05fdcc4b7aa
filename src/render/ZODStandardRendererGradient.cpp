// Vertex-coloured gradients: through the gdi area's gradient-triangle fill when the renderer
// uses it, else shaded by the renderer's own rasteriser into an off-screen raster as large as
// their visible part, then copied through a clip region made of the triangles themselves.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/SystemGradientFill.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// One point on a triangle edge: its column together with the colour there, channels running from 0
// to 1. Keeping the column in the same record lets one interpolation move position and colour
// together.
struct Shade {
  double x;
  double r;
  double g;
  double b;
};

// t = 0 gives a and t = 1 gives b. Nothing is clamped here, so callers keep t in range.
Shade Lerp(const Shade& a, const Shade& b, double t) {
  return Shade{a.x + (b.x - a.x) * t, a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The row is left out because the rasteriser steps along it; a channel of 51 becomes 0.2.
Shade ShadeOf(const ZODGradientVertex& v) {
  return Shade{static_cast<double>(v.x), v.red / 255.0, v.green / 255.0, v.blue / 255.0};
}

// A HRGN copy of the context's clip region; null when it has none.
HRGN SaveClip(HDC dc) {
  // GetClipRgn writes into an existing region, so an empty one is made first. Its result is 1 when
  // a clip was copied; 0 for none and -1 for an error both lead to null. The caller owns a
  // returned region.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(dc, region) > 0) return region;
  DeleteObject(region);
  return nullptr;
}

// The part of a triangle inside a box, as a polygon of up to seven corners (none when it lies
// outside). A clip region is a list of rows: one made from a triangle reaching to the ends of the
// device grid would hold billions of them.
std::vector<POINT> CutToBox(const POINT corners[3], double left, double top, double right, double bottom) {
  struct Corner {
    double x;
    double y;
  };
  std::vector<Corner> polygon;
  for (int i = 0; i < 3; ++i) polygon.push_back({static_cast<double>(corners[i].x), static_cast<double>(corners[i].y)});
  // One side of the box at a time: a corner's signed distance from it, positive inside.
  struct Side {
    bool vertical;
    double edge;
    double inward;
  };
  // The inward sign turns all four sides into the same test. For the right side at 100, x = 130
  // gives -30 and is outside, while x = 90 gives 10 and is inside.
  const Side sides[4] = {{true, left, 1.0}, {true, right, -1.0}, {false, top, 1.0}, {false, bottom, -1.0}};
  // Each side cuts what the previous side left over. Cutting a convex shape by one line adds at
  // most one corner, hence three corners grow to no more than seven.
  for (const Side& side : sides) {
    auto distance = [&side](const Corner& c) { return side.inward * ((side.vertical ? c.x : c.y) - side.edge); };
    std::vector<Corner> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Corner& a = polygon[i];
      const Corner& b = polygon[(i + 1) % polygon.size()];
      const double da = distance(a);
      const double db = distance(b);
      // A corner exactly on the side has distance 0 and is kept.
      if (da >= 0) kept.push_back(a);
      if ((da < 0) != (db < 0)) {
        // The edge crosses the side here. With distances 10 and -30, t is 0.25, so an edge from x
        // = 90 to x = 130 is cut at 100. The signs differ, so the divisor cannot be zero.
        const double t = da / (da - db);
        kept.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      }
    }
    // Once the polygon is empty, the corner loop no longer runs for the remaining sides, and the
    // modulo by its size is never reached.
    polygon = std::move(kept);
  }
  std::vector<POINT> cut;
  for (const Corner& c : polygon) cut.push_back(POINT{static_cast<LONG>(std::lround(c.x)), static_cast<LONG>(std::lround(c.y))});
  return cut;
}

}  // namespace

// Maps the vertices, drops unusable triangles and hands the rest to one of the two fills. Both
// share the same vertex list and the same checked indices.
void ZODStandardRenderer::DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green,
                                       const uint8_t* blue, int count, const uint32_t* triangles, int triangleCount,
                                       DLRect* extents) {
  if (targetDC_ == nullptr || points == nullptr || red == nullptr || green == nullptr || blue == nullptr ||
      triangles == nullptr || count < 1 || triangleCount < 1) {
    return;
  }
  std::vector<ZODGradientVertex> vertices(static_cast<size_t>(count));
  DLRect box;
  for (int i = 0; i < count; ++i) {
    // Both fills work on these whole device pixels, so triangles with a common vertex meet on the
    // same pixel.
    const POINT p = ToDevicePoint(points[i]);
    vertices[i] = ZODGradientVertex{p.x, p.y, red[i], green[i], blue[i], 0};
    const DLPoint corner(static_cast<float>(p.x), static_cast<float>(p.y));
    if (i == 0) {
      box = DLRect(corner);
    } else {
      box.AddPoint(corner);
    }
  }
  // Triangles naming points that do not exist are left out.
  std::vector<uint32_t> valid;
  valid.reserve(static_cast<size_t>(triangleCount) * 3);
  for (int t = 0; t < triangleCount; ++t) {
    const uint32_t* corner = triangles + 3 * t;
    // Filtering has to happen before either fill, because FillGradientTriangles indexes the
    // vertices without a check of its own.
    if (corner[0] < static_cast<uint32_t>(count) && corner[1] < static_cast<uint32_t>(count) &&
        corner[2] < static_cast<uint32_t>(count)) {
      valid.insert(valid.end(), corner, corner + 3);
    }
  }
  // The gradient entry is loaded only when there is something to draw and the renderer wants it;
  // if loading fails, the renderer's own rasteriser takes over.
  if (!valid.empty() && useGradientFill_ && System::LoadGradientFill()) {
    // The gdi area's fill takes 16-bit channels.
    std::vector<TRIVERTEX> corners(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      // Each 8-bit channel moves into the high byte of its 16-bit field: 255 becomes 65280.
      const ZODGradientVertex& v = vertices[i];
      corners[i] = TRIVERTEX{v.x, v.y, static_cast<COLOR16>(v.red << 8), static_cast<COLOR16>(v.green << 8),
                             static_cast<COLOR16>(v.blue << 8), 0x7F80};
    }
    std::vector<GRADIENT_TRIANGLE> mesh(valid.size() / 3);
    for (size_t t = 0; t < mesh.size(); ++t) mesh[t] = GRADIENT_TRIANGLE{valid[3 * t], valid[3 * t + 1], valid[3 * t + 2]};
    System::GradientFillEntry()(targetDC_, corners.data(), static_cast<ULONG>(count), mesh.data(),
                                static_cast<ULONG>(mesh.size()), GRADIENT_FILL_TRIANGLE);
  } else if (!valid.empty()) {
    FillGradientTriangles(vertices.data(), count, valid.data(), static_cast<int>(valid.size() / 3));
  }
  // The box covers all given points, including those no triangle uses, and is stored even when no
  // triangle was valid.
  if (extents != nullptr) *extents = box;
}

// Expects indices below vertexCount. The bounds start from the first triangle's vertex and take in
// only vertices that triangles use, so stray points do not enlarge the off-screen raster.
void ZODStandardRenderer::FillGradientTriangles(const ZODGradientVertex* vertices, int vertexCount,
                                                const uint32_t* triangles, int triangleCount) {
  if (targetDC_ == nullptr || viewState_ == nullptr || vertexCount < 1 || triangleCount < 1) return;
  int left = vertices[triangles[0]].x;
  int right = left;
  int top = vertices[triangles[0]].y;
  int bottom = top;
  for (int i = 0; i < triangleCount * 3; ++i) {
    const ZODGradientVertex& v = vertices[triangles[i]];
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
  }
  const RECT& view = viewState_->GetDeviceRect();
  // Limiting the bounds to the view keeps the raster small when the page is zoomed far in.
  // Triangles wholly outside leave crossed bounds and end the method.
  left = std::max(left, static_cast<int>(view.left));
  top = std::max(top, static_cast<int>(view.top));
  right = std::min(right, static_cast<int>(view.right));
  bottom = std::min(bottom, static_cast<int>(view.bottom));
  if (left >= right || top >= bottom) return;

  CColorRasterImageDC shaded;
  // Both ends of the bounds count as pixels, so left = 10 and right = 14 need 5 columns; the copy
  // below uses the same sizes.
  if (!shaded.Create(right - left + 1, bottom - top + 1)) return;
  shaded.Fill(0);
  // The caller's clip has to be saved before the loop, because the first triangle replaces it with
  // RGN_COPY.
  HRGN saved = SaveClip(targetDC_);
  // For bounds 200 wide and 100 high the margin is 201 pixels. The cuts then lie well outside the
  // copied rectangle, so they do not alter the triangle's visible edges.
  const double margin = 1.0 + std::max(right - left, bottom - top);
  for (int t = 0; t < triangleCount; ++t) {
    const ZODGradientVertex& a = vertices[triangles[3 * t]];
    const ZODGradientVertex& b = vertices[triangles[3 * t + 1]];
    const ZODGradientVertex& c = vertices[triangles[3 * t + 2]];
    RasteriseGradientTriangle(&a, &b, &c, left, top, &shaded);
    const POINT corners[3] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    // Corners further out than the drawn box's own size are cut back to that margin.
    const std::vector<POINT> cut = CutToBox(corners, left - margin, top - margin, right + margin, bottom + margin);
    // A triangle with fewer than three corners left becomes an empty region instead of being
    // skipped. If it is the first one, RGN_COPY still has to run, or the later unions would add to
    // the caller's old clip.
    HRGN region = cut.size() >= 3 ? CreatePolygonRgn(cut.data(), static_cast<int>(cut.size()), ALTERNATE)
                                  : CreateRectRgn(0, 0, 0, 0);
    ExtSelectClipRgn(targetDC_, region, t == 0 ? RGN_COPY : RGN_OR);
    DeleteObject(region);
  }
  // The union of the triangles is narrowed by the caller's clip, so the copy does not paint where
  // the caller had excluded it.
  if (saved != nullptr) ExtSelectClipRgn(targetDC_, saved, RGN_AND);
  // The raster is black wherever no triangle was shaded; the clip keeps that black from covering
  // the page.
  BitBlt(targetDC_, left, top, right - left + 1, bottom - top + 1, shaded.GetMemoryDC(), 0, 0, SRCCOPY);
  // With a null region RGN_COPY removes the clip, which is right for a context that had none. GDI
  // selects a copy, so the saved handle can be deleted afterwards.
  ExtSelectClipRgn(targetDC_, saved, RGN_COPY);
  if (saved != nullptr) DeleteObject(saved);
}

// Scan conversion in two parts: the triangle is split at the row of its middle vertex, and in each
// part one long and one short edge bound every row. The offsets left and top turn device pixels
// into raster pixels.
void ZODStandardRenderer::RasteriseGradientTriangle(const ZODGradientVertex* a, const ZODGradientVertex* b,
                                                    const ZODGradientVertex* c, int left, int top,
                                                    CColorRasterImage* target) {
  if (target == nullptr || target->GetBits() == nullptr) return;
  const ZODGradientVertex* v[3] = {a, b, c};
  // Ordering by row makes upper to lower the long edge, which spans the full height.
  std::sort(v, v + 3, [](const ZODGradientVertex* p, const ZODGradientVertex* q) { return p->y < q->y; });
  const ZODGradientVertex& upper = *v[0];
  const ZODGradientVertex& middle = *v[1];
  const ZODGradientVertex& lower = *v[2];
  // A triangle without height has no rows, and the split calculation below would divide by zero.
  if (upper.y == lower.y) return;

  const int width = target->GetWidth();
  const int height = target->GetHeight();
  const int stride = target->GetStride();
  const int bytes = target->GetBytesPerPixel();
  uint8_t* bits = target->GetBits();

  const Shade su = ShadeOf(upper);
  const Shade sm = ShadeOf(middle);
  const Shade sl = ShadeOf(lower);
  // The long edge split at the middle vertex's row. Vertices may lie anywhere on the device grid:
  // their distances are taken in 64 bits or doubles.
  const Shade split = Lerp(su, sl, (static_cast<double>(middle.y) - upper.y) / (static_cast<double>(lower.y) - upper.y));

  auto fillPart = [&](int64_t firstY, int64_t lastY, const Shade& longFrom, const Shade& longTo,
                      const Shade& shortFrom, const Shade& shortTo) {
    // A flat top or bottom makes one part empty; leaving here avoids dividing by its zero height.
    if (lastY == firstY) return;
    // Rows above the raster are skipped by starting at 0, while t is still measured from the true
    // firstY, so the colours of a cut triangle do not shift. The row lastY itself is left to the
    // next part.
    const int from = static_cast<int>(std::clamp<int64_t>(firstY - top, 0, height));
    const int to = static_cast<int>(std::min<int64_t>(lastY - top, height - 1));
    for (int row = from; row < to; ++row) {
      const double t = static_cast<double>(int64_t{row} + top - firstY) / static_cast<double>(lastY - firstY);
      Shade p = Lerp(longFrom, longTo, t);
      Shade q = Lerp(shortFrom, shortTo, t);
      // The long edge may lie on either side of the middle vertex, so the ends are ordered before
      // the row is filled.
      if (p.x > q.x) std::swap(p, q);
      const double x0 = std::trunc(p.x + 0.5) - left;
      const double x1 = std::trunc(q.x + 0.5) - left;
      // Memory rows run bottom-up, so the picture's row 0 is the last one in memory.
      uint8_t* line = bits + static_cast<ptrdiff_t>(height - 1 - row) * stride;
      // The uneven clamps make a run outside the raster empty. With a width of 20, a run starting
      // at 50 gives first = 20 and last = 19; one ending at -5 gives first = 0 and last = -1.
      const int first = static_cast<int>(std::clamp(x0, 0.0, static_cast<double>(width)));
      const int last = static_cast<int>(std::clamp(x1, -1.0, width - 1.0));
      for (int x = first; x <= last; ++x) {
        // Measured from the unclamped ends: for a run from -10 to 30 the pixel at 0 gets u = 0.25,
        // as if the hidden part had been drawn. A run of one pixel takes the left end's colour.
        const double u = x1 > x0 ? (x - x0) / (x1 - x0) : 0.0;
        const Shade s = Lerp(p, q, u);
        uint8_t* pixel = line + static_cast<ptrdiff_t>(x) * bytes;
        // Raster pixels hold blue first, then green and red.
        pixel[0] = static_cast<uint8_t>(255.0 * s.b);
        pixel[1] = static_cast<uint8_t>(255.0 * s.g);
        pixel[2] = static_cast<uint8_t>(255.0 * s.r);
      }
    }
  };
  // The upper part runs along the long edge as far as split; the second call goes on from there to
  // the lowest vertex, so position and colour join without a jump.
  fillPart(upper.y, middle.y, su, split, su, sm);
  fillPart(middle.y, lower.y, split, sl, sm, sl);
}

}  // namespace OXU
