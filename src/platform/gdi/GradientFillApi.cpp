// Vertex-coloured triangles and rectangles: the colour of a pixel of a triangle is the plane
// through the three corners' colours, of a rectangle the line between its two corners' colours
// across or down it, each taken at the pixel's own coordinates; the pixels are those of the
// shape's polygon region, as regions and fills cover them, within the clip.
#include <cmath>

#include "platform/gdi/Coverage.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/Output.h"
#include "platform/gdi/VectorSurface.h"
#include "platform/kernel/last_error.h"

using namespace oxu::gdi;

namespace {

struct Corner {
  double x;
  double y;
  double channel[3];  // red, green, blue, 0 to 255
};

Corner CornerOf(const DeviceContext& dc, const TRIVERTEX& v) {
  const POINT p = dc.ToDevicePoint(POINT{v.x, v.y});
  return Corner{double(p.x), double(p.y), {v.Red / 256.0, v.Green / 256.0, v.Blue / 256.0}};
}

// The pixels of the outline's region that are visible, each set to the colour that `colourAt`
// gives at its coordinates. Scanned within the visible pixels alone: corners may lie billions
// of pixels away.
template <typename ColourAt>
void FillOutline(const DeviceContext& dc, Bitmap& target, const Outline& outline, ColourAt colourAt) {
  const PixelSet visible = dc.Visible();
  if (visible.IsEmpty()) return;
  const PixelSet pixels = PixelSet::Intersect(FillCoverage(outline, ALTERNATE, visible.Bounds()), visible);
  for (const RECT& r : pixels.Rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      for (LONG x = r.left; x < r.right; ++x) target.Set(x, y, target.ValueOf(colourAt(x, y)));
    }
  }
}

BYTE Channel(double value) { return static_cast<BYTE>(std::fmin(std::fmax(value, 0.0), 255.0)); }

void FillTriangle(const DeviceContext& dc, Bitmap& target, const Corner& a, const Corner& b, const Corner& c) {
  const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (area == 0) return;
  const Outline outline{{a.x, a.y, PT_MOVETO}, {b.x, b.y, PT_LINETO}, {c.x, c.y, PT_LINETO}};
  FillOutline(dc, target, outline, [&](LONG x, LONG y) {
    // The weights of b and c at the pixel; a takes the rest.
    const double wb = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / area;
    const double wc = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / area;
    BYTE rgb[3];
    for (int i = 0; i < 3; ++i)
      rgb[i] = Channel(a.channel[i] + wb * (b.channel[i] - a.channel[i]) + wc * (c.channel[i] - a.channel[i]));
    return RGB(rgb[0], rgb[1], rgb[2]);
  });
}

// The rectangle between two corners, its colour running from the first corner's at its edge to
// the second's at the other, left to right or (vertical) top to bottom.
void FillRectangle(const DeviceContext& dc, Bitmap& target, const Corner& a, const Corner& b, bool vertical) {
  if (a.x == b.x || a.y == b.y) return;
  const double from = vertical ? a.y : a.x;
  const double span = (vertical ? b.y : b.x) - from;
  const Outline outline{{a.x, a.y, PT_MOVETO}, {b.x, a.y, PT_LINETO}, {b.x, b.y, PT_LINETO}, {a.x, b.y, PT_LINETO}};
  FillOutline(dc, target, outline, [&](LONG x, LONG y) {
    const double t = ((vertical ? y : x) - from) / span;
    BYTE rgb[3];
    for (int i = 0; i < 3; ++i) rgb[i] = Channel(a.channel[i] + t * (b.channel[i] - a.channel[i]));
    return RGB(rgb[0], rgb[1], rgb[2]);
  });
}

// The same rectangle for a vector surface: two shaded triangles whose far corners take the
// colour of the edge they lie on.
void ShadeRectangle(const DeviceContext& dc, VectorSurface& vector, const Corner& a, const Corner& b, bool vertical) {
  const auto shaded = [](double x, double y, const Corner& colour) {
    return VectorSurface::ShadedCorner{x, y, colour.channel[0] / 255.0, colour.channel[1] / 255.0,
                                       colour.channel[2] / 255.0};
  };
  const VectorSurface::ShadedCorner topRight = shaded(b.x, a.y, vertical ? a : b);
  const VectorSurface::ShadedCorner bottomLeft = shaded(a.x, b.y, vertical ? b : a);
  const VectorSurface::ShadedCorner first[3] = {shaded(a.x, a.y, a), topRight, shaded(b.x, b.y, b)};
  const VectorSurface::ShadedCorner second[3] = {shaded(a.x, a.y, a), shaded(b.x, b.y, b), bottomLeft};
  vector.ShadeTriangle(dc, first);
  vector.ShadeTriangle(dc, second);
}

BOOL FillRectangles(DeviceContext& dc, const TRIVERTEX* vertices, ULONG vertexCount, const GRADIENT_RECT* rects,
                    ULONG count, bool vertical) {
  for (ULONG i = 0; i < count; ++i) {
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    const Corner a = CornerOf(dc, vertices[rects[i].UpperLeft]);
    const Corner b = CornerOf(dc, vertices[rects[i].LowerRight]);
    if (VectorSurface* vector = dc.Vector()) ShadeRectangle(dc, *vector, a, b, vertical);
    else FillRectangle(dc, *dc.Target(), a, b, vertical);
  }
  return TRUE;
}

}  // namespace

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode) {
  auto dc = Find<DeviceContext>(hdc);
  Bitmap* target = dc ? dc->Target() : nullptr;
  VectorSurface* vector = dc ? dc->Vector() : nullptr;
  if ((!target && !vector) || !vertices || !mesh || mode > GRADIENT_FILL_TRIANGLE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (mode != GRADIENT_FILL_TRIANGLE)
    return FillRectangles(*dc, vertices, vertexCount, static_cast<const GRADIENT_RECT*>(mesh), meshCount,
                          mode == GRADIENT_FILL_RECT_V);
  const auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
  for (ULONG t = 0; t < meshCount; ++t) {
    const GRADIENT_TRIANGLE& g = triangles[t];
    if (g.Vertex1 >= vertexCount || g.Vertex2 >= vertexCount || g.Vertex3 >= vertexCount) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (vector != nullptr) {
      VectorSurface::ShadedCorner corners[3];
      const ULONG indexes[3] = {g.Vertex1, g.Vertex2, g.Vertex3};
      for (int i = 0; i < 3; ++i) {
        const Corner c = CornerOf(*dc, vertices[indexes[i]]);
        corners[i] = {c.x, c.y, c.channel[0] / 255.0, c.channel[1] / 255.0, c.channel[2] / 255.0};
      }
      vector->ShadeTriangle(*dc, corners);
      continue;
    }
    FillTriangle(*dc, *target, CornerOf(*dc, vertices[g.Vertex1]), CornerOf(*dc, vertices[g.Vertex2]),
                 CornerOf(*dc, vertices[g.Vertex3]));
  }
  return TRUE;
}
