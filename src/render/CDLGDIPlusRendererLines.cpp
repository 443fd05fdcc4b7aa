// The anti-aliased renderer's lines and fills: point lists (polygons and polylines, long ones as
// one path), segments, line groups, triangle strips, highlight fills and halo outlines.
#include <algorithm>
#include <cmath>

#include "render/CDLGDIPlusRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Longer point lists go to the drawing interface as one path instead of polygon and line calls.
constexpr int kLongestPointCall = 1000;
constexpr uint8_t kHighlightAlpha = 128;

// Needs at least one point, because the box starts from points[0]. Coordinates are cut toward
// zero, not rounded: 10.9 gives 10 and -0.5 gives 0. Pen width plays no part in the result.
DLRect TruncatedBox(const GpPointF* points, int count) {
  auto truncated = [](const GpPointF& p) {
    return DLPoint(static_cast<float>(static_cast<int>(p.X)), static_cast<float>(static_cast<int>(p.Y)));
  };
  DLRect box(truncated(points[0]));
  for (int i = 1; i < count; ++i) box.AddPoint(truncated(points[i]));
  return box;
}

}  // namespace

// Without a view state the point is taken as device coordinates already. The result stays
// fractional, which anti-aliased drawing needs.
GpPointF CDLGDIPlusRenderer::ToDevice(const DLPoint& p) const {
  if (viewState_ == nullptr) return GpPointF{p.x, p.y};
  const DLPoint d = viewState_->GetPageToDevice().TransformPoint(p);
  return GpPointF{d.x, d.y};
}

// One buffer serves all callers, so a second call may move the storage and the caller before it
// loses both pointer and contents. Growth adds the old size to the need: a buffer of 100 asked for
// 101 becomes 201.
GpPointF* CDLGDIPlusRenderer::GetPointBuffer(int count) {
  const size_t need = static_cast<size_t>(std::max(count, 0));
  if (need > pointBuffer_.size()) pointBuffer_.resize(need + pointBuffer_.size());
  return pointBuffer_.data();
}

// Entries keep what an earlier call left in them, so the caller must write each type it hands to
// GDI+.
BYTE* CDLGDIPlusRenderer::GetTypeBuffer(int count) {
  constexpr size_t kGrowth = 100;
  const size_t need = static_cast<size_t>(std::max(count, 0));
  if (need > typeBuffer_.size()) typeBuffer_.resize(need + kGrowth);
  return typeBuffer_.data();
}

// An open list ignores the brush. For a closed one the fill comes first, so that the pen's line
// lies on top of it. With no graphics or no points, bounds is left untouched.
void CDLGDIPlusRenderer::DrawPointList(GpPen* pen, GpBrush* brush, const DLPoint* points, int count, bool closed,
                                       bool winding, DLRect* bounds, bool seamPen) {
  if (!graphics_ || points == nullptr || count <= 0) return;
  GpGraphics* graphics = graphics_.get();
  // The spare slot is for the first point, repeated when a closed shape is dashed.
  GpPointF* device = GetPointBuffer(count + 1);
  for (int i = 0; i < count; ++i) device[i] = ToDevice(points[i]);
  const bool speck = closed && brush != nullptr && IsDeviceSpeck(device, count);
  // On a speck a line around the fill would swell the shape, so the seam pen is dropped here and
  // the brush's own edge is skipped below. A real outline pen is kept.
  if (speck && seamPen) pen = nullptr;
  const GpFillMode fillMode = winding ? FillModeWinding : FillModeAlternate;

  GdiPlusPath path;
  // A list of 1000 points still takes the direct calls; 1001 points make a path.
  if (count > kLongestPointCall) {
    BYTE* types = GetTypeBuffer(count + 1);
    types[0] = PathPointTypeStart;
    std::fill(types + 1, types + count, static_cast<BYTE>(PathPointTypeLine));
    // The flag is added to the last point's line type, so GDI+ joins it to the first and no
    // repeated point is needed.
    if (closed) types[count - 1] |= PathPointTypeCloseSubpath;
    GpPath* made = nullptr;
    GdipCreatePath2(device, types, count, fillMode, &made);
    path.reset(made);
  }
  // Picks the path if one was made. If its creation failed, path is empty and the direct calls
  // take over.
  auto outline = [&](GpPen* with) {
    if (path) {
      GdipDrawPath(graphics, with, path.get());
    } else if (closed) {
      GdipDrawPolygon(graphics, with, device, count);
    } else {
      GdipDrawLines(graphics, with, device, count);
    }
  };

  if (closed) {
    // Two points enclose no area, so they can only be stroked.
    if (count > 2 && brush != nullptr) {
      // An opaque fill is first outlined in its own brush, so that its anti-aliased edge meets
      // the neighbouring fill without a seam; a translucent one would show the overlap.
      if (!IsTranslucentSolidBrush(brush) && !speck) {
        GpPen* edge = nullptr;
        GdipCreatePen2(brush, 1.0f, UnitWorld, &edge);
        GdiPlusPen owned(edge);
        if (edge != nullptr) outline(edge);
      }
      FillWithBrush(brush, [&] {
        if (path) {
          GdipFillPath(graphics, brush, path.get());
        } else {
          GdipFillPolygon(graphics, brush, device, count, fillMode);
        }
      });
    }
    if (pen != nullptr) {
      if (IsDashActive()) {
        // The dash stroker walks an open list, so the closing edge needs the first point again: a
        // square's 4 corners go in as 5 points.
        device[count] = device[0];
        StrokeDashed(pen, device, count + 1);
      } else {
        outline(pen);
      }
    }
  } else if (pen != nullptr) {
    if (IsDashActive() && count >= 2) {
      StrokeDashed(pen, device, count);
    } else {
      outline(pen);
    }
  }
  if (bounds != nullptr) *bounds = TruncatedBox(device, count);
}

// Bounds are written even when there is no pen or graphics. They include the stretched end of a
// tiny segment: (10.2, 5.0) to (10.6, 5.3) is drawn to (11.2, 5.0) and reported as x 10 to 11, y
// 5.
void CDLGDIPlusRenderer::StrokeSegment(GpPen* pen, const DLPoint& from, const DLPoint& to, DLRect* bounds) {
  GpPointF ends[2] = {ToDevice(from), ToDevice(to)};
  if (graphics_ && pen != nullptr) {
    GpGraphics* graphics = graphics_.get();
    if (std::fabs(ends[1].X - ends[0].X) < 1.0f && std::fabs(ends[1].Y - ends[0].Y) < 1.0f) {
      // Shorter than a pixel both ways: a one-pixel mark to the right keeps it visible.
      ends[1] = GpPointF{ends[0].X + 1.0f, ends[0].Y};
      // Drawn solid even while dashing is active, so that the mark cannot vanish in a gap.
      GdipDrawLine(graphics, pen, ends[0].X, ends[0].Y, ends[1].X, ends[1].Y);
    } else if (IsDashActive()) {
      StrokeDashed(pen, ends, 2);
    } else {
      GdipDrawLine(graphics, pen, ends[0].X, ends[0].Y, ends[1].X, ends[1].Y);
    }
  }
  if (bounds != nullptr) *bounds = TruncatedBox(ends, 2);
}

void CDLGDIPlusRenderer::DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) {
  if (!active_) return ZODStandardRenderer::DrawLineSegment(from, to, extents);
  if (from == nullptr || to == nullptr) return;
  // The pen must be realized before the stroke, because building it also sets the dash pattern
  // that IsDashActive reports.
  StrokeSegment(RealizeGdiPlusPen(), *from, *to, extents);
  HitMapSegment(*from, *to);
}

// The count is of points, not segments. An odd last point is ignored: 5 points draw 0-1 and 2-3.
void CDLGDIPlusRenderer::DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) {
  if (!active_) return ZODStandardRenderer::DrawLineGroup(pairs, count, extents);
  if (pairs == nullptr || count < 2) return;
  GpPen* pen = RealizeGdiPlusPen();
  DLRect box;
  for (int i = 0; i + 1 < count; i += 2) {
    DLRect pairBox;
    StrokeSegment(pen, pairs[i], pairs[i + 1], &pairBox);
    HitMapSegment(pairs[i], pairs[i + 1]);
    // The first pair replaces the default box instead of joining it, so the default's own corners
    // never enter the extents.
    if (i == 0) {
      box = pairBox;
    } else {
      box.Union(pairBox);
    }
  }
  if (extents != nullptr) *extents = box;
}

void CDLGDIPlusRenderer::DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) {
  if (!active_) return ZODStandardRenderer::DrawPolyLine(points, count, closed, extents);
  // No brush is passed, so a closed polyline stays hollow.
  DrawPointList(RealizeGdiPlusPen(), nullptr, points, count, closed, fillWinding_, extents);
  HitMapPolyline(points, count, false, closed);
}

void CDLGDIPlusRenderer::DrawTriStrip(const DLPoint* points, int count, DLRect* extents) {
  if (!active_) return ZODStandardRenderer::DrawTriStrip(points, count, extents);
  if (points == nullptr || count < 3) return;
  GpBrush* brush = RealizeGdiPlusBrush();
  // Neighbouring triangles share two points: 5 points give 0-1-2, 1-2-3 and 2-3-4.
  for (int k = 0; k + 2 < count; ++k) DrawPointList(nullptr, brush, points + k, 3, true, fillWinding_, extents);
  if (!IsInsideHitRegion()) return;
  RealizeHitMapPen(false);
  RealizeHitMapBrush();
  for (int k = 0; k + 2 < count; ++k) {
    const POINT corners[3] = {ToDevicePoint(points[k]), ToDevicePoint(points[k + 1]), ToDevicePoint(points[k + 2])};
    Polygon(hitMapDC_, corners, 3);
  }
}

void CDLGDIPlusRenderer::DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) {
  if (!active_) return ZODStandardRenderer::DrawPolygon(points, count, outline, extents);
  GpPen* pen = nullptr;
  // A solid fill without an outline gets the seam pen; other brush kinds without an outline get no
  // pen. The flag lets DrawPointList drop that pen on specks.
  const bool seam = !outline && state_.brushKind == kBrushSolid;
  if (outline) {
    pen = RealizeGdiPlusPen();
  } else if (seam) {
    pen = RealizeSeamPen();
  }
  GpBrush* brush = RealizeGdiPlusBrush();
  DrawPointList(pen, brush, points, count, true, fillWinding_, extents, seam);
  HitMapPolyline(points, count, true, true);
}

void CDLGDIPlusRenderer::FillHighlightPolygon(const DLPoint* points, int count, uint8_t red, uint8_t green,
                                              uint8_t blue, DLRect* extents) {
  if (!active_ || state_.highlightMode) {
    return ZODStandardRenderer::FillHighlightPolygon(points, count, red, green, blue, extents);
  }
  // A brush of its own leaves the state's brush and its dirty mark alone.
  const GdiPlusBrush brush = MakeSolidBrush(RGB(red, green, blue), kHighlightAlpha);
  DrawPointList(nullptr, brush.get(), points, count, true, false, extents);
  HitMapPolyline(points, count, true, true);
}

void CDLGDIPlusRenderer::DrawHaloPolygon(const DLPoint* points, int count, DLRect* extents) {
  if (!active_) return ZODStandardRenderer::DrawHaloPolygon(points, count, extents);
  // A thin white line on a darker border stays visible on any background.
  for (int width = 3; width >= 1; --width) {
    // Widths 3, 2 and 1 give greys 85, 127 and 255. The widest must be drawn first, or it would
    // cover the narrower, lighter lines.
    const auto grey = static_cast<uint8_t>(255 / width);
    const GdiPlusPen pen = CreateSolidPen(static_cast<float>(width), MakeArgb(255, RGB(grey, grey, grey)),
                                          kRoundCap, kRoundCap, kRoundJoin, state_.miterLimit);
    DrawPointList(pen.get(), nullptr, points, count, true, fillWinding_, extents);
    HitMapPolyline(points, count, true, true);
  }
}

}  // namespace OXU
