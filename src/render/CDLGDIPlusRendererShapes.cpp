// The anti-aliased renderer's shapes: circles, markup shapes, the page background, vertex-shaded
// gradient triangles and glyph outlines.
#include <algorithm>
#include <cmath>

#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "platform/gdi/Gdi.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/ZODRendererFonts.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Markup fills are faint so that what they cover stays readable.
constexpr uint8_t kMarkupFillAlpha = 64;
// Used for glyph outlines in place of the state's miter limit, so the drawing's line settings do
// not reach the text.
constexpr float kGlyphMiterLimit = 10.0f;

// Each side is cut toward zero: centre 10.5 with radius 3 gives 7 and 13.
DLRect TruncatedSquare(float cx, float cy, float radius) {
  return DLRect::FromBounds(static_cast<float>(static_cast<int>(cx - radius)),
                            static_cast<float>(static_cast<int>(cy - radius)),
                            static_cast<float>(static_cast<int>(cx + radius)),
                            static_cast<float>(static_cast<int>(cy + radius)));
}

// Point codes of glyph outlines as path point types.
BYTE PathPointTypeOf(uint8_t code) {
  // The codes follow GDI's path points: the low bit closes the figure, so 3, 5 and 7 are 2, 4 and
  // 6 with the close flag added.
  switch (code) {
    case 2: return PathPointTypeLine;
    case 3: return PathPointTypeLine | PathPointTypeCloseSubpath;
    case 4: return PathPointTypeBezier;
    case 5: return PathPointTypeBezier | PathPointTypeCloseSubpath;
    case 6: return PathPointTypeStart;
    case 7: return PathPointTypeStart | PathPointTypeCloseSubpath;
    // Other codes pass through unchanged, so 0 and 1 keep their GDI+ meaning of start and line.
    default: return code;
  }
}

// The shift binds tighter than the mask: 0x80FF4020 with shift 16 gives 0xFF.
uint8_t Channel(ARGB colour, int shift) { return static_cast<uint8_t>(colour >> shift & 0xFFu); }

}  // namespace

// Pass throughView as false when the points are in device coordinates already, or they would be
// transformed twice. The radius is measured after the transform, so it carries the view's scale.
void CDLGDIPlusRenderer::DrawCircle(GpPen* pen, GpBrush* brush, const DLPoint& centre, const DLPoint& rim,
                                    bool throughView, DLRect* bounds) {
  const GpPointF c = throughView ? ToDevice(centre) : GpPointF{centre.x, centre.y};
  const GpPointF r = throughView ? ToDevice(rim) : GpPointF{rim.x, rim.y};
  const float radius = DLPoint(c.X, c.Y).Distance(DLPoint(r.X, r.Y));
  if (graphics_) {
    GpGraphics* graphics = graphics_.get();
    const float x = c.X - radius;
    const float y = c.Y - radius;
    const float d = 2.0f * radius;
    FillWithBrush(brush, [&] { GdipFillEllipse(graphics, brush, x, y, d, d); });
    if (pen != nullptr) GdipDrawEllipse(graphics, pen, x, y, d, d);
  }
  if (bounds != nullptr) *bounds = TruncatedSquare(c.X, c.Y, radius);
}

// In the anti-aliased path, false means that nothing was drawn. Each refusal therefore comes
// before the first drawing call, and the caller can still draw the arc another way.
bool CDLGDIPlusRenderer::DrawEllipse(CEvaluatableElipticalArcSegment* arc, bool fill, bool stroke) {
  if (!active_) return ZODStandardRenderer::DrawEllipse(arc, fill, stroke);
  if (arc == nullptr) return false;
  if (stroke && state_.linestyleIndex != kLinestyleSolid) return false;
  if (fill && state_.brushKind != kBrushSolid && state_.brushKind != kBrushNull) return false;
  if (!IsWholeCircle(*arc)) return false;
  const DLMatrix& m = arc->GetArcMatrix();
  const GpPointF centre = ToDevice(DLPoint(static_cast<float>(m.m20()), static_cast<float>(m.m21())));
  // The matrix's last row is the centre, and the length of its second row is the radius: (3, 4)
  // gives 5. This holds because IsWholeCircle has already accepted the arc.
  float radius = static_cast<float>(std::hypot(m.m10(), m.m11()));
  if (viewState_ != nullptr) radius = viewState_->GetPageToDevice().TransformLength(radius);
  GpBrush* brush = fill ? RealizeGdiPlusBrush() : nullptr;
  GpPen* pen = stroke ? RealizeGdiPlusPen() : nullptr;
  // The rim point is made up, one radius to the right of the centre. Both points are in device
  // coordinates, hence throughView is false.
  DrawCircle(pen, brush, DLPoint(centre.X, centre.Y), DLPoint(centre.X + radius, centre.Y), false, nullptr);
  return true;
}

void CDLGDIPlusRenderer::DrawMarkupPolyline(const DLPoint* points, int count, bool closed, bool filled,
                                            const DLColor* outline, const DLColor* fill, float penWidth,
                                            DLRect* extents) {
  if (!active_) {
    return ZODStandardRenderer::DrawMarkupPolyline(points, count, closed, filled, outline, fill, penWidth, extents);
  }
  // A fill colour is required only when the shape is filled.
  if (points == nullptr || count < 2 || outline == nullptr || (filled && fill == nullptr)) return;
  if (filled) {
    const GdiPlusBrush brush = MakeSolidBrush(ResolveOverlayColor(fill), kMarkupFillAlpha);
    // The fill is closed even when the outline is open, so the edge from last point to first
    // bounds the fill without being stroked. Extents come from the outline call below, which has
    // the same points.
    DrawPointList(nullptr, brush.get(), points, count, true, false, nullptr);
  }
  // The width is cut to a whole number: 2.7 draws as 2.
  const GdiPlusPen pen = CreateSolidPen(static_cast<float>(static_cast<int>(penWidth)),
                                        MakeArgb(255, ResolveOverlayColor(outline)), kRoundCap, kRoundCap, kRoundJoin,
                                        state_.miterLimit);
  // Markup outlines are solid; the state's pen gets its pattern back when it is next built.
  ClearDashPattern();
  // Without this mark the next stroke could reuse the state's pen with its pattern gone, and a
  // dashed line would come out solid.
  MarkGdiPlusPenDirty();
  DrawPointList(pen.get(), nullptr, points, count, closed, fillWinding_, extents);
}

void CDLGDIPlusRenderer::DrawMarkupCircle(const DLPoint* centre, const DLPoint* onCircle, bool filled,
                                          const DLColor* outline, const DLColor* fill, int unused, DLRect* extents) {
  if (!active_) {
    return ZODStandardRenderer::DrawMarkupCircle(centre, onCircle, filled, outline, fill, unused, extents);
  }
  if (centre == nullptr || onCircle == nullptr || outline == nullptr || (filled && fill == nullptr)) return;
  const GdiPlusBrush brush = filled ? MakeSolidBrush(ResolveOverlayColor(fill), kMarkupFillAlpha) : nullptr;
  // The outline is always one unit wide; the unused argument matters only to the base class call
  // above.
  const GdiPlusPen pen = CreateSolidPen(1.0f, MakeArgb(255, ResolveOverlayColor(outline)), kRoundCap, kRoundCap,
                                        kRoundJoin, state_.miterLimit);
  DrawCircle(pen.get(), brush.get(), *centre, *onCircle, true, extents);
}

void CDLGDIPlusRenderer::EraseBackground(bool outsidePage, const DLRect* page) {
  if (!active_) return ZODStandardRenderer::EraseBackground(outsidePage, page);
  const COLORREF paper = state_.backgroundColor.ToColorRef();
  if (targetRaster_ != nullptr) {
    // The raster's memory is written directly: the graphics must not hold pixels meanwhile.
    ScopedGdiSection section(*this);
    // With outsidePage the whole raster first takes the system's shadow colour, and the page is
    // painted over it below. Otherwise the paper colour fills everything and the work ends here.
    targetRaster_->Fill(outsidePage ? GetSysColor(COLOR_BTNSHADOW) : paper);
  }
  if (!outsidePage || page == nullptr) return;
  // The corners run around the rectangle in page coordinates; DrawPointList takes them through the
  // view. The GDI section has ended by then, so the graphics may be used again.
  const DLPoint corners[4] = {DLPoint(page->minX, page->maxY), DLPoint(page->maxX, page->maxY),
                              DLPoint(page->maxX, page->minY), DLPoint(page->minX, page->minY)};
  const GdiPlusBrush brush = MakeSolidBrush(paper, 255);
  DrawPointList(nullptr, brush.get(), corners, 4, true, false, nullptr);
}

void CDLGDIPlusRenderer::DrawGradient(const DLPoint* points, const uint8_t* red, const uint8_t* green,
                                      const uint8_t* blue, int count, const uint32_t* triangles, int triangleCount,
                                      DLRect* extents) {
  if (!active_) {
    return ZODStandardRenderer::DrawGradient(points, red, green, blue, count, triangles, triangleCount, extents);
  }
  if (points == nullptr || red == nullptr || green == nullptr || blue == nullptr || triangles == nullptr ||
      count <= 0 || triangleCount <= 0) {
    return;
  }
  GpPointF* device = GetPointBuffer(count);
  for (int i = 0; i < count; ++i) {
    const GpPointF p = ToDevice(points[i]);
    // Snapped to the nearest whole pixel (10.5 gives 11, 10.4 gives 10). Each point is transformed
    // once, so triangles that share a corner meet exactly.
    device[i] = GpPointF{std::floor(p.X + 0.5f), std::floor(p.Y + 0.5f)};
  }
  const uint8_t alpha = GetAlphaByte();
  for (int t = 0; t < triangleCount; ++t) {
    GpPointF corners[3];
    ARGB colours[3];
    for (int k = 0; k < 3; ++k) {
      // A corner naming a point that does not exist takes the first point.
      const uint32_t named = triangles[3 * t + k];
      // The comparison is unsigned, so a huge index cannot turn negative and slip through. With 4
      // points, index 7 becomes 0.
      const int i = named < static_cast<uint32_t>(count) ? static_cast<int>(named) : 0;
      corners[k] = device[i];
      colours[k] = MakeArgb(alpha, RGB(red[i], green[i], blue[i]));
    }
    FillGradientTriangle(corners, colours, extents);
  }
}

void CDLGDIPlusRenderer::FillGradientTriangle(const GpPointF corners[3], const ARGB colours[3], DLRect* bounds) {
  DLRect box(DLPoint(corners[0].X, corners[0].Y));
  box.AddPoint(DLPoint(corners[1].X, corners[1].Y));
  box.AddPoint(DLPoint(corners[2].X, corners[2].Y));
  // The bounds describe the whole triangle, before it is cut to the device area, and are set even
  // without graphics.
  if (bounds != nullptr) {
    *bounds = DLRect::FromBounds(static_cast<float>(static_cast<int>(box.minX)),
                                 static_cast<float>(static_cast<int>(box.minY)),
                                 static_cast<float>(static_cast<int>(box.maxX)),
                                 static_cast<float>(static_cast<int>(box.maxY)));
  }
  if (!graphics_) return;
  GpPathGradient* made = nullptr;
  GdipCreatePathGradient(corners, 3, WrapModeClamp, &made);
  const GdiPlusBrush brush(made);
  if (made == nullptr) return;
  INT points = 0;
  GdipGetPathGradientPointCount(made, &points);
  if (points >= 3) {
    // GDI+ takes this count by pointer and may write to it, so it cannot be a constant.
    INT given = 3;
    GdipSetPathGradientSurroundColorsWithCount(made, colours, &given);
  }
  // The sum is made in int, so three bytes cannot overflow: 255, 0 and 0 give 85, shifted back to
  // its channel.
  auto mean = [&](int shift) {
    return static_cast<ARGB>((Channel(colours[0], shift) + Channel(colours[1], shift) + Channel(colours[2], shift)) / 3)
           << shift;
  };
  // The alpha is taken from the first corner only; DrawGradient gives all three the same one.
  GdipSetPathGradientCenterColor(made, (colours[0] & 0xFF000000u) | mean(16) | mean(8) | mean(0));
  GdipSetPathGradientWrapMode(made, WrapModeClamp);

  // The brush paints only inside the triangle: a rectangle over its visible part is enough.
  const DLRect view = DLRect::FromBounds(static_cast<float>(deviceBounds_.xMin), static_cast<float>(deviceBounds_.yMin),
                                         static_cast<float>(deviceBounds_.xMax), static_cast<float>(deviceBounds_.yMax));
  DLRect visible;
  // A triangle wholly off the device paints nothing, and the wrapper still frees the brush.
  if (!box.GetIntersection(view, visible)) return;
  // Half a pixel is added on each side before the cut to int: 10 to 20 becomes left 9 and right
  // 20, a width of 11.
  const int left = static_cast<int>(visible.minX - 0.5f);
  const int top = static_cast<int>(visible.minY - 0.5f);
  const int right = static_cast<int>(visible.maxX + 0.5f);
  const int bottom = static_cast<int>(visible.maxY + 0.5f);
  GdipFillRectangleI(graphics_.get(), made, left, top, right - left, bottom - top);
}

void CDLGDIPlusRenderer::DrawGlyphPath(const DLPoint* points, const uint8_t* types, int count, bool strokeOnly) {
  if (!active_) return ZODStandardRenderer::DrawGlyphPath(points, types, count, strokeOnly);
  if (points == nullptr || types == nullptr || count < 1) return;
  const COLORREF colour = ResolveGdiColor(state_.textColor);
  const uint8_t alpha = GetAlphaByte();
  // Display-list fonts have no bold face: bold glyphs are outlined as well as filled.
  GdiPlusPen pen;
  if (strokeOnly || (state_.textWeight > 1.0f && IsEmbeddedFontName(state_.fontName))) {
    pen = CreateSolidPen(static_cast<float>(GetBoldStrokeWidth()), MakeArgb(alpha, colour), kRoundCap, kRoundCap,
                         kRoundJoin, kGlyphMiterLimit);
  }
  GdiPlusBrush brush;
  if (!strokeOnly) {
    // The clamp keeps the product within 0 to 255, since converting a float outside the byte's
    // range is undefined. An opacity of 0.5 gives 127.
    const float opacity = std::clamp(bannerTextStyle_.opacity, 0.0f, 1.0f);
    // While banners are drawn, their opacity replaces the usual alpha for the fill; the outline
    // pen keeps the usual alpha.
    brush = MakeSolidBrush(colour, drawingBanners_ ? static_cast<uint8_t>(opacity * 255.0f) : alpha);
  }
  if (!graphics_) return;
  GpPointF* device = GetPointBuffer(count);
  // Points and types live in separate buffers, so this call leaves the device pointer valid.
  BYTE* pathTypes = GetTypeBuffer(count);
  for (int i = 0; i < count; ++i) {
    device[i] = ToDevice(points[i]);
    pathTypes[i] = PathPointTypeOf(types[i]);
  }
  GpPath* made = nullptr;
  GdipCreatePath2(device, pathTypes, count, fillWinding_ ? FillModeWinding : FillModeAlternate, &made);
  const GdiPlusPath path(made);
  // Leaves before the compositing quality is touched, so there is nothing to restore.
  if (made == nullptr) return;
  // Glyphs are composed by their bytes, as anti-aliased text and the glyphs' pictures are: in
  // linear light the thin strokes of small letters would come out lighter than they are.
  GpCompositingQuality quality = CompositingQualityHighQuality;
  // The initial value stands in if the query fails, so the restore below has a valid setting
  // either way.
  GdipGetCompositingQuality(graphics_.get(), &quality);
  GdipSetCompositingQuality(graphics_.get(), CompositingQualityAssumeLinear);
  if (brush) GdipFillPath(graphics_.get(), brush.get(), made);
  if (pen) GdipDrawPath(graphics_.get(), pen.get(), made);
  // The graphics is shared with the other drawing calls, so the old quality must come back. Do not
  // add a return between the change and this line.
  GdipSetCompositingQuality(graphics_.get(), quality);
}

}  // namespace OXU
