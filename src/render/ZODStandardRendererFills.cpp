// The screen renderer's area fills: polygons, triangle strips and block-array tiles. GDI leaves
// the right and bottom edges of a filled shape unpainted; solid fills get a one-pixel outline in
// their own colour so that neighbouring fills meet without a gap.
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// The first point seeds the box, so the origin does not slip into it. A null extents or an empty
// point list leaves the caller's rectangle untouched.
void StoreBox(DLRect* extents, const POINT* points, int count) {
  if (extents == nullptr || count < 1) return;
  DLRect box(DLPoint(static_cast<float>(points[0].x), static_cast<float>(points[0].y)));
  for (int i = 1; i < count; ++i) box.AddPoint(DLPoint(static_cast<float>(points[i].x), static_cast<float>(points[i].y)));
  *extents = box;
}

// Looks for neighbours that fell on the same device pixel after mapping, such as 5,5 followed by
// 5,5. The step from the last point back to the first is not compared.
bool HasDegenerateEdge(const POINT* points, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    if (points[i].x == points[i + 1].x && points[i].y == points[i + 1].y) return true;
  }
  return false;
}

// x mod m keeping the sign of x.
int ModKeepingSign(int x, int m) { return m != 0 ? x % m : 0; }

}  // namespace

// Returns a pen that the caller has to deselect and delete. A null pen comes back when no outline
// is wanted or the brush is not solid, since a one-colour line would show around a hatch or
// pattern. The modes are tested in the same order as in RealizeBrush, so the outline matches the
// fill.
HPEN ZODStandardRenderer::CreateFillOutlinePen(bool outline) const {
  if (!outline || state_.brushKind != kBrushSolid) return CreatePen(PS_NULL, 0, 0);
  if (stippleMode_) {
    const LOGBRUSH solid{BS_SOLID, state_.collisionColor.ToColorRef(), 0};
    return ExtCreatePen(PS_ALTERNATE, 1, &solid, 0, nullptr);
  }
  if (fixedColorMode_) return CreatePen(PS_SOLID, 1, fixedColor_.ToColorRef());
  return CreatePen(PS_SOLID, 1, ResolveGdiColor(state_.brushColor));
}

// With an outline, the realised pen draws the edge. Without one, or with an invisible linestyle, a
// temporary pen takes its place for this one call.
void ZODStandardRenderer::DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) {
  if (targetDC_ == nullptr || points == nullptr || count < 2) return;
  if (outline) RealizePen();
  RealizeBrush();
  POINT* device = MapPoints(points, count);
  HPEN temporary = nullptr;
  HGDIOBJ replaced = nullptr;
  if (!outline || state_.linestyleIndex == kLinestyleInvisible) {
    // Outlining solid fills is limited to copy mode and to outlineSolidFills_. A shape with
    // collapsed points gets its outline in other raster modes as well, because a very thin shape
    // may otherwise fill no pixel.
    const bool edge = HasDegenerateEdge(device, count) || (state_.ropCode == R2_COPYPEN && outlineSolidFills_);
    temporary = CreateFillOutlinePen(edge);
    replaced = SelectObject(targetDC_, temporary);
  }
  Polygon(targetDC_, device, count);
  if (temporary != nullptr) {
    // Putting the former pen back keeps the context in step with pen_ and penDirty_; the temporary
    // pen can be deleted only after that.
    SelectObject(targetDC_, replaced);
    DeleteObject(temporary);
  }
  if (IsInsideHitRegion()) {
    RealizeHitMapBrush();
    // The line width counts in the hit map only for an outlined polygon; a bare fill gets the
    // thinnest pen.
    RealizeHitMapPen(outline);
    Polygon(hitMapDC_, device, count);
  }
  // The box is taken from the mapped points, so it must be stored before the scratch buffers that
  // hold them are released.
  StoreBox(extents, device, count);
  ReleaseScratchBuffers();
}

// Each point from the third on forms a triangle with the two before it, so 5 points give 3
// triangles. Fewer than 3 points draw nothing.
void ZODStandardRenderer::DrawTriStrip(const DLPoint* points, int count, DLRect* extents) {
  if (targetDC_ == nullptr || points == nullptr || count < 3) return;
  RealizeBrush();
  POINT* device = MapPoints(points, count);
  HPEN outline = CreateFillOutlinePen(true);
  HGDIOBJ replaced = SelectObject(targetDC_, outline);
  // Neighbouring triangles overlap on their shared edge, so no cracks show.
  for (int i = 0; i + 2 < count; ++i) Polygon(targetDC_, device + i, 3);
  SelectObject(targetDC_, replaced);
  DeleteObject(outline);
  if (IsInsideHitRegion()) {
    RealizeHitMapBrush();
    RealizeHitMapPen(false);
    for (int i = 0; i + 2 < count; ++i) Polygon(hitMapDC_, device + i, 3);
  }
  StoreBox(extents, device, count);
  ReleaseScratchBuffers();
}

// Makes one tile at its final device size, turns it into a pattern brush and lets a single Polygon
// call repeat it over the quad.
void ZODStandardRenderer::FillWithRasterTile(CRasterImage* image, const DLMatrix* placement, const DLPoint* quad,
                                             const DLPoint* origin) {
  if (targetDC_ == nullptr || image == nullptr || placement == nullptr || quad == nullptr || origin == nullptr ||
      viewState_ == nullptr) {
    return;
  }
  DLMatrix m;
  DLMatrix::Multiply(m, *placement, viewState_->GetPageToDevice());
  const double w = image->GetWidth();
  const double h = image->GetHeight();
  // The tile size is the device length of the image's transformed sides. A width of 16 with m00 =
  // 3 and m01 = 4 gives the vector 48,64 and so 80 pixels. At least one pixel is kept, which also
  // keeps the later remainders away from zero.
  const int tileWidth = std::max(1, static_cast<int>(std::hypot(w * m.m00(), w * m.m01()) + 0.5));
  const int tileHeight = std::max(1, static_cast<int>(std::hypot(h * m.m10(), h * m.m11()) + 0.5));

  CColorRasterImageDC tile;
  tile.Create(tileWidth, tileHeight);
  auto* colour = dynamic_cast<CColorRasterImage*>(image);
  if (colour != nullptr && image->GetBytesPerPixel() != 0) {
    if (tileWidth < 3 || tileHeight < 3) {
      // A cell of a few pixels shows only its average colour.
      uint8_t rgb[3] = {0, 0, 0};
      colour->GetAverageColor(rgb);
      tile.Fill(DLColor(rgb[0], rgb[1], rgb[2]).ToColorRef());
    } else {
      tile.CopyFrom(*colour, true);
    }
  }
  // The bitmap is obtained from tile, a local that lives until the end of the method, past the
  // last use of the brush. Without a bitmap the quad is filled solid black.
  HBITMAP bitmap = tile.GetCompatibleBitmap(targetDC_);
  const LOGBRUSH description = bitmap != nullptr ? LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)}
                                                 : LOGBRUSH{BS_SOLID, 0, 0};
  HBRUSH brush = CreateBrushIndirect(&description);
  HPEN pen = CreatePen(PS_NULL, 0, 0);
  HGDIOBJ savedBrush = SelectObject(targetDC_, brush);
  HGDIOBJ savedPen = SelectObject(targetDC_, pen);

  const DLPoint o = viewState_->GetPageToDevice().TransformPoint(*origin);
  const int ox = static_cast<int>(o.x);
  const int oy = static_cast<int>(o.y);
  POINT previousOrigin{0, 0};
  // Shifts the pattern so that a tile begins exactly at the origin point. For ox = 37 and a width
  // of 16 the brush origin is 5 - 16 = -11, and three tiles later comes 37. Whole tiles do not
  // change the phase, so the origin can stay near zero.
  SetBrushOrgEx(targetDC_, ModKeepingSign(ox, tileWidth) - tileWidth, ModKeepingSign(oy, tileHeight) - tileHeight,
                &previousOrigin);
  const POINT corners[4] = {ToDevicePoint(quad[0]), ToDevicePoint(quad[1]), ToDevicePoint(quad[2]),
                            ToDevicePoint(quad[3])};
  Polygon(targetDC_, corners, 4);
  // The brush origin belongs to the context and would shift later pattern fills if it were left
  // changed.
  SetBrushOrgEx(targetDC_, previousOrigin.x, previousOrigin.y, nullptr);

  // Both objects must be out of the context before they are deleted.
  SelectObject(targetDC_, savedBrush);
  SelectObject(targetDC_, savedPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace OXU
