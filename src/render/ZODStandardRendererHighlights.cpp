// Translucent highlights on the screen renderer: highlighter markups, blockout areas and the
// highlighted regions of the views. A shape tints the back buffer through a mask; without a
// back buffer it falls back to a mask-pen raster operation, and in highlight mode it is drawn
// with XOR so that drawing it again removes it.
#include <algorithm>

#include "geometry/PixelCentreRuns.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueGdiObject.h"
#include "raster/ColorRasterImage.h"
#include "render/ScopedDCObjects.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Without a view, quadrilaterals are taken on a grid this far each way from the origin.
constexpr LONG kUnviewedGridSide = 1 << 15;

// Needs at least one point, since the first one seeds the box. The right and bottom values are the
// largest coordinates themselves, not one past them.
RECT BoundsOf(const POINT* points, int count) {
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  return box;
}

// Region of four points, or null when it cannot be made.
HRGN QuadRegion(const POINT* quad) { return CreatePolygonRgn(quad, 4, ALTERNATE); }

}  // namespace

// The part of the back buffer that the view covers, counted from 0,0. Without a view or a raster
// it is empty, and PrepareHighlightMask then refuses to make a mask.
RECT ZODStandardRenderer::GetVisibleDeviceArea() const {
  RECT area{0, 0, 0, 0};
  if (viewState_ == nullptr || targetRaster_ == nullptr) return area;
  const RECT& view = viewState_->GetDeviceRect();
  area.right = std::min<LONG>(view.right - view.left, targetRaster_->GetWidth());
  area.bottom = std::min<LONG>(view.bottom - view.top, targetRaster_->GetHeight());
  return area;
}

// Keeps the mask between calls and makes it anew only when the visible size changes.
bool ZODStandardRenderer::PrepareHighlightMask(const RECT& area, const RECT& box) {
  if (area.right <= 0 || area.bottom <= 0) return false;
  if (utilityRaster_.GetWidth() != area.right || utilityRaster_.GetHeight() != area.bottom ||
      utilityRaster_.GetMemoryDC() == nullptr) {
    if (!utilityRaster_.Create(area.right, area.bottom)) return false;
  }
  // Only the box is cleared. The rest of the mask may still hold earlier shapes, so the blend that
  // follows must be limited to the same box.
  utilityRaster_.ClearRect(box);
  return true;
}

// Picks one of three ways to draw: XOR in highlight mode, a mask-pen fill without a colour back
// buffer, or a tint through the mask. The callback may be run on the target or on the mask, so it
// should just draw the shape in device pixels with the pen and brush it finds there.
void ZODStandardRenderer::FillHighlightShape(const DevicePainter& paint, const RECT& shapeBounds, uint8_t red,
                                             uint8_t green, uint8_t blue, const RECT* rect) {
  if (state_.highlightMode) {
    if (targetDC_ == nullptr) return;
    // XOR: the same highlight drawn again removes itself.
    const bool light = IsLightBackground();
    ScopedDCObjects scope(targetDC_);
    scope.SelectBorrowed(GetStockObject(NULL_PEN));
    // XOR gives the wanted colour on the expected page: on white, 255 XOR (255 - red) is red, and
    // on black, 0 XOR red is red.
    scope.SelectMade(CreateSolidBrush(light ? RGB(255 - red, 255 - green, 255 - blue) : RGB(red, green, blue)));
    scope.SetRop(R2_XORPEN);
    paint(targetDC_);
    return;
  }
  auto* backBuffer = dynamic_cast<CColorRasterImage*>(targetRaster_);
  if (backBuffer == nullptr) {
    if (targetDC_ == nullptr) return;
    // Without a back buffer the page shows through a colour lightened halfway to white.
    ScopedDCObjects scope(targetDC_);
    scope.SelectBorrowed(GetStockObject(NULL_PEN));
    // R2_MASKPEN joins brush and page with a bitwise AND. Pure red becomes 255,127,127, which
    // shows unchanged on white, while black text stays black.
    scope.SelectMade(CreateSolidBrush(RGB((red + 255) / 2, (green + 255) / 2, (blue + 255) / 2)));
    scope.SetRop(R2_MASKPEN);
    paint(targetDC_);
    return;
  }
  const RECT area = GetVisibleDeviceArea();
  RECT box = rect != nullptr ? *rect : shapeBounds;
  // A caller's rectangle takes the place of the shape's bounds, and either one is held to the
  // visible area. A shape wholly outside ends with equal edges and is dropped before the mask is
  // touched.
  box.left = std::clamp<LONG>(box.left, 0, area.right);
  box.right = std::clamp<LONG>(box.right, 0, area.right);
  box.top = std::clamp<LONG>(box.top, 0, area.bottom);
  box.bottom = std::clamp<LONG>(box.bottom, 0, area.bottom);
  if (box.left >= box.right || box.top >= box.bottom || !PrepareHighlightMask(area, box)) return;
  HDC mask = utilityRaster_.GetMemoryDC();
  {
    // The mask gets white where the shape is, on the freshly cleared box. The inner block ends the
    // scope before the blend reads the mask.
    ScopedDCObjects scope(mask);
    scope.SelectBorrowed(GetStockObject(NULL_PEN));
    scope.SelectBorrowed(GetStockObject(WHITE_BRUSH));
    scope.SetRop(R2_COPYPEN);
    paint(mask);
  }
  backBuffer->BlendColorThroughMask(utilityRaster_, red, green, blue, box, lightTranslucency_ ? 64 : 128);
}

void ZODStandardRenderer::BlendEllipse(int left, int top, int right, int bottom, uint8_t red, uint8_t green,
                                       uint8_t blue, const RECT* rect) {
  const RECT bounds{left, top, right, bottom};
  FillHighlightShape([&](HDC dc) { Ellipse(dc, left, top, right, bottom); }, bounds, red, green, blue, rect);
}

void ZODStandardRenderer::BlendPolygon(const POINT* points, int count, uint8_t red, uint8_t green, uint8_t blue,
                                       const RECT* rect) {
  // BoundsOf reads the first point unconditionally, so an empty list has to be turned away here.
  if (points == nullptr || count < 1) return;
  FillHighlightShape([&](HDC dc) { Polygon(dc, points, count); }, BoundsOf(points, count), red, green, blue, rect);
}

// Expects a finished path on targetDC_. It does nothing in highlight mode, and without a back
// buffer or a rectangle it fills the path directly with the lightened colour.
void ZODStandardRenderer::BlendCurrentPath(uint8_t red, uint8_t green, uint8_t blue, const RECT* rect) {
  if (state_.highlightMode || targetDC_ == nullptr) return;
  if (targetRaster_ == nullptr || rect == nullptr) {
    ScopedDCObjects scope(targetDC_);
    scope.SelectBorrowed(GetStockObject(NULL_PEN));
    scope.SelectMade(CreateSolidBrush(RGB((red + 255) / 2, (green + 255) / 2, (blue + 255) / 2)));
    scope.SetRop(R2_MASKPEN);
    FillPath(targetDC_);
    return;
  }
  // Curves are turned into line segments first, so the bounds below follow the outline itself and
  // not distant control points.
  FlattenPath(targetDC_);
  // With a size of 0, GetPath only reports the number of points. An error gives -1, which leaves
  // together with the empty path.
  const int count = GetPath(targetDC_, nullptr, nullptr, 0);
  if (count <= 0) return;
  POINT* points = count < kFixedBufferSize ? pointBuffer_ : GetLargePointBuffer(count);
  BYTE* types = GetPathTypeBuffer(count);
  GetPath(targetDC_, points, types, count);
  // The path lives on the target; it is replayed into the mask, every vertex of it.
  const RECT bounds = BoundsOf(points, count);
  FillHighlightShape(
      [&](HDC dc) {
        BeginPath(dc);
        for (int i = 0; i < count; ++i) {
          // The close flag may be combined with a line or curve type, so it is masked off before
          // comparing.
          const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
          if (kind == PT_MOVETO) {
            MoveToEx(dc, points[i].x, points[i].y, nullptr);
          } else if (kind == PT_BEZIERTO && i + 2 < count) {
            PolyBezierTo(dc, points + i, 3);
            // A curve uses three points; two are skipped here and the loop adds the third. The
            // index then stands on the curve's last point, the one that carries the close flag
            // tested below.
            i += 2;
          } else {
            LineTo(dc, points[i].x, points[i].y);
          }
          if (types[i] & PT_CLOSEFIGURE) CloseFigure(dc);
        }
        EndPath(dc);
        FillPath(dc);
      },
      bounds, red, green, blue, rect);
  // The callback reads points and types while FillHighlightShape runs, so the buffers can be
  // released only after it returns.
  ReleaseScratchBuffers();
}

// Marks the shape in the hit map before tinting the screen. The same device box serves as the
// reported extents and as the limit of the tint.
void ZODStandardRenderer::FillHighlightPolygon(const DLPoint* points, int count, uint8_t red, uint8_t green,
                                               uint8_t blue, DLRect* extents) {
  if (points == nullptr || count < 1) return;
  POINT* device = MapPoints(points, count);
  if (IsInsideHitRegion()) {
    RealizeHitMapBrush();
    RealizeHitMapPen(false);
    Polygon(hitMapDC_, device, count);
  }
  const RECT box = BoundsOf(device, count);
  if (extents != nullptr) {
    *extents = DLRect::FromBounds(static_cast<float>(box.left), static_cast<float>(box.top),
                                  static_cast<float>(box.right), static_cast<float>(box.bottom));
  }
  BlendPolygon(device, count, red, green, blue, &box);
  ReleaseScratchBuffers();
}

// Starts a sequence: polygons are then gathered by AddHighlightPolygon and painted together by
// FillHighlightRegion, which also drops the region.
void ZODStandardRenderer::BeginHighlightRegion() {
  // A region left from an unfinished highlight is dropped with its handle.
  highlightRegion_.reset(nullptr);
}

void ZODStandardRenderer::AddHighlightPolygon(const DLPoint* points, int count) {
  if (points == nullptr || count < 1) return;
  POINT* device = MapPoints(points, count);
  HRGN polygon = CreatePolygonRgn(device, count, ALTERNATE);
  // The region holds its own copy of the shape, so the mapped points are no longer needed, even
  // when creating it failed.
  ReleaseScratchBuffers();
  if (polygon == nullptr) return;
  if (highlightRegion_.get() == nullptr) {
    // The first polygon's handle becomes the collecting region and is owned by it from here on;
    // later polygons are merged into it and deleted.
    highlightRegion_.reset(polygon);
    return;
  }
  // Merging makes overlapping polygons count once. Painted one by one, they would cancel each
  // other under XOR where they overlap.
  CombineRgn(highlightRegion_.get(), highlightRegion_.get(), polygon, RGN_OR);
  DeleteObject(polygon);
}

void ZODStandardRenderer::FillHighlightRegion(uint8_t red, uint8_t green, uint8_t blue, bool xorFill) {
  if (highlightRegion_.get() == nullptr || targetDC_ == nullptr) return;
  const bool light = IsLightBackground();
  HBRUSH brush;
  int rop;
  if (xorFill) {
    brush = CreateSolidBrush(light ? RGB(255 - red, 255 - green, 255 - blue) : RGB(red, green, blue));
    rop = R2_XORPEN;
  } else if (light) {
    // On a light page the AND with the plain colour turns white into that colour and keeps dark
    // text dark.
    brush = CreateSolidBrush(RGB(red, green, blue));
    rop = R2_MASKPEN;
  } else {
    // On a dark page the complement of each colour's partners lightens it towards the colour.
    brush = CreateSolidBrush(RGB(255 - (green + blue) / 2, 255 - (red + blue) / 2, 255 - (red + green) / 2));
    // R2_MERGEPEN is a bitwise OR, which can only lighten. Pure red gives the brush 255,128,128,
    // so black becomes light red and white stays white.
    rop = R2_MERGEPEN;
  }
  {
    ScopedDCObjects scope(targetDC_);
    scope.SetRop(rop);
    FillRgn(targetDC_, highlightRegion_.get(), brush);
  }
  DeleteObject(brush);
  // The region is used up, so a second fill draws nothing until polygons are added again.
  highlightRegion_.reset(nullptr);
}

// The point list holds the included quads first and the excluded ones after them, four points
// each; an incomplete last group is ignored. The hit map and the screen are handled separately,
// each leaving the holes out in its own way.
void ZODStandardRenderer::FillQuadRegion(const DLPoint* points, int included, int excluded, uint8_t red,
                                         uint8_t green, uint8_t blue, bool frame, uint8_t frameRed,
                                         uint8_t frameGreen, uint8_t frameBlue, DLRect* extents, bool blend) {
  if (points == nullptr || included < 4) return;
  const int total = included + excluded;
  POINT* device = MapPoints(points, total);
  if (IsInsideHitRegion()) {
    RealizeHitMapBrush();
    RealizeHitMapPen(false);
    // The holes are cut out of the hit map's clip before the quads are drawn, so the region's
    // colour cannot reach them.
    ResetClipToGlobal(hitMapDC_);
    for (int i = included; i + 4 <= total; i += 4) {
      HRGN hole = QuadRegion(device + i);
      if (hole == nullptr) continue;
      ExtSelectClipRgn(hitMapDC_, hole, RGN_DIFF);
      DeleteObject(hole);
    }
    for (int i = 0; i + 4 <= included; i += 4) Polygon(hitMapDC_, device + i, 4);
    // Removes the holes from the clip again; otherwise later shapes would be missing from the hit
    // map there.
    ResetClipToGlobal(hitMapDC_);
  }
  // Built from the included quads alone, since holes cannot enlarge the area.
  const RECT box = BoundsOf(device, included);
  if (extents != nullptr) {
    *extents = DLRect::FromBounds(static_cast<float>(box.left), static_cast<float>(box.top),
                                  static_cast<float>(box.right), static_cast<float>(box.bottom));
  }
  RECT covered{};
  // Starts from the page points and not from the rounded device points, so the pixels are chosen
  // by the exact position of the edges.
  UniqueRegion region = CoveredDevicePixels(points, included, excluded, covered);
  if (region.get() != nullptr)
    FillDeviceQuadRegion(blend, region.get(), covered, red, green, blue, frame, frameRed, frameGreen, frameBlue);
  ReleaseScratchBuffers();
}

// Collects the pixels of the included quads into a region and takes those of the excluded quads
// away. Returns null when the included quads cover no pixel of the grid, in which case the box
// holds no meaningful values.
UniqueRegion ZODStandardRenderer::CoveredDevicePixels(const DLPoint* points, int included, int excluded,
                                                      RECT& box) const {
  // Held to the view (and a pixel around it): a page zoomed far in puts corners far outside it.
  RECT grid{-kUnviewedGridSide, -kUnviewedGridSide, kUnviewedGridSide, kUnviewedGridSide};
  if (viewState_ != nullptr) {
    const RECT& view = viewState_->GetDeviceRect();
    // Taking minimum and maximum copes with a view rectangle whose sides are swapped. The extra
    // pixel puts the cut edge of a larger shape outside the view, so the frame drawn along that
    // edge does not appear as a line in the picture.
    grid = RECT{std::min(view.left, view.right) - 1, std::min(view.top, view.bottom) - 1,
                std::max(view.left, view.right) + 1, std::max(view.top, view.bottom) + 1};
  }
  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  if (region.get() == nullptr) return region;
  bool any = false;
  // Starts inside out, so the first rectangle sets all four sides through the minimum and maximum
  // below.
  box = RECT{grid.right, grid.bottom, grid.left, grid.top};
  const auto combine = [&](int from, int to, int mode) {
    for (int q = from; q + 4 <= to; q += 4) {
      DLDoublePoint quad[4];
      for (int i = 0; i < 4; ++i) {
        const DLPoint& p = points[q + i];
        quad[i] = DLDoublePoint(viewState_ != nullptr ? viewState_->GetPageToDevice().TransformPoint(p) : p);
      }
      const std::vector<PixelRun> runs = PixelRunsInQuad(quad, grid.left, grid.top, grid.right, grid.bottom);
      // Rows of the same columns make one rectangle.
      for (size_t i = 0; i < runs.size();) {
        size_t j = i + 1;
        while (j < runs.size() && runs[j].y == runs[j - 1].y + 1 && runs[j].first == runs[i].first &&
               runs[j].last == runs[i].last)
          ++j;
        // Runs include their last column, while GDI rectangles end one past it. Rows 5 to 7 with
        // columns 10 to 19 become the rectangle 10,5,20,8, one region operation in place of three.
        const RECT rect{runs[i].first, runs[i].y, runs[i].last + 1, runs[j - 1].y + 1};
        HRGN piece = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
        if (piece != nullptr) {
          CombineRgn(region.get(), region.get(), piece, mode);
          DeleteObject(piece);
        }
        // Holes neither count as coverage nor shrink the box, so it may be larger than what
        // remains of the region.
        if (mode == RGN_OR) {
          any = true;
          box = RECT{std::min(box.left, rect.left), std::min(box.top, rect.top), std::max(box.right, rect.right),
                     std::max(box.bottom, rect.bottom)};
        }
        i = j;
      }
    }
  };
  // The order matters: a hole subtracted before a later included quad would be filled in again by
  // that quad.
  combine(0, included, RGN_OR);
  combine(included, included + excluded, RGN_DIFF);
  if (!any) region.reset();
  return region;
}

// Draws into the back buffer's memory context and does nothing without one. The fill is either a
// tint through the mask or an opaque colour, and the frame comes after it.
void ZODStandardRenderer::FillDeviceQuadRegion(bool blend, HRGN region, const RECT& covered, uint8_t red,
                                               uint8_t green, uint8_t blue, bool frame, uint8_t frameRed,
                                               uint8_t frameGreen, uint8_t frameBlue) {
  auto* backBuffer = dynamic_cast<CColorRasterImage*>(targetRaster_);
  if (backBuffer == nullptr || backBuffer->GetMemoryDC() == nullptr || region == nullptr) return;
  HDC dc = backBuffer->GetMemoryDC();
  if (blend) {
    const RECT area = GetVisibleDeviceArea();
    RECT box = covered;
    // Mask and blend need a box inside the visible area, whereas the region may reach a pixel
    // beyond the view.
    box.left = std::clamp<LONG>(box.left, 0, area.right);
    box.right = std::clamp<LONG>(box.right, 0, area.right);
    box.top = std::clamp<LONG>(box.top, 0, area.bottom);
    box.bottom = std::clamp<LONG>(box.bottom, 0, area.bottom);
    if (box.left < box.right && box.top < box.bottom && PrepareHighlightMask(area, box)) {
      // White marks the region in the cleared mask, so the holes stay unmarked and the blend
      // leaves them alone.
      FillRgn(utilityRaster_.GetMemoryDC(), region, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      backBuffer->BlendColorThroughMask(utilityRaster_, red, green, blue, box, blockoutOpacity_);
    }
  } else {
    HBRUSH brush = CreateSolidBrush(RGB(red, green, blue));
    FillRgn(dc, region, brush);
    DeleteObject(brush);
  }
  if (frame) {
    HBRUSH brush = CreateSolidBrush(RGB(frameRed, frameGreen, frameBlue));
    // Drawn last so that the fill does not cover it. The line is one pixel wide and follows the
    // borders of the region, including those around holes.
    FrameRgn(dc, region, brush, 1, 1);
    DeleteObject(brush);
  }
}

}  // namespace OXU
