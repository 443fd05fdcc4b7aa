/*
 * Takes flattened page points and builds two copies of the path in step: device floats in the
 * renderer's device path and integer grid points in a GDI path on the hit map's DC. BeginPath has
 * to come first, because it fetches the matrix without which points are only counted. CloseFigure
 * and AddPoint pass newFigure_ between them, which decides whether the next point moves or draws.
 * EndPath then picks clip, highlight or pen and brush, lets FinishPath draw and empty the device
 * path, and finishes the hit map's copy last.
 */
#include "render/CGDIPlusPathifier.h"

#include "platform/gdi/Gdi.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/GdiPlusDevicePath.h"
#include "render/PathifierGdiSteps.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr uint8_t kHighlightAlpha = 128;

}  // namespace

void CGDIPlusPathifier::SetTarget(CDLGDIPlusRenderer* renderer) {
  renderer_ = renderer;
  matrix_ = nullptr;
  bounds_ = nullptr;
  pointCount_ = 0;
}

// The answer is worked out anew at each step, so the hit region and drawHitMap_ must stay as they
// are from BeginPath to EndPath. Otherwise the GDI path opened on the DC is not ended by the
// matching call.
bool CGDIPlusPathifier::MirrorsHitMap() const {
  return drawHitMap_ && renderer_ != nullptr && renderer_->IsHitMapActive() && renderer_->GetHitMapDC() != nullptr &&
         renderer_->IsInsideHitRegion();
}

void CGDIPlusPathifier::BeginPath(RECT* bounds, bool clipToDevice) {
  if (renderer_ == nullptr) return;
  ZODViewState* view = renderer_->GetViewState();
  matrix_ = view != nullptr ? &view->GetPageToDevice() : nullptr;
  GdiPlusDevicePath& path = renderer_->GetDevicePath();
  const CDLGDIPlusRenderer::DeviceBounds& device = renderer_->GetDeviceBounds();
  path.SetDeviceRect(device.xMin, device.xMax, device.yMin, device.yMax);
  path.SetClipToDevice(clipToDevice);
  path.Clear();
  bounds_ = bounds;
  newFigure_ = true;
  pointCount_ = 0;
  if (MirrorsHitMap()) ::BeginPath(renderer_->GetHitMapDC());
}

void CGDIPlusPathifier::AddPoint(const DLPoint& p) {
  // Counted ahead of the guard, so GetPointCount includes points that reach no path when there is
  // no matrix.
  ++pointCount_;
  if (matrix_ == nullptr || renderer_ == nullptr) return;
  const GpPointF device = renderer_->ToDevice(p);
  // The hit map and the bounds are on the device grid, clamped into the device limits.
  const POINT grid = renderer_->ToDevicePoint(p);
  HDC hitMap = MirrorsHitMap() ? renderer_->GetHitMapDC() : nullptr;
  GdiPlusDevicePath& path = renderer_->GetDevicePath();
  if (newFigure_) {
    path.PathMoveTo(device.X, device.Y);
    newFigure_ = false;
    if (hitMap != nullptr) MoveToEx(hitMap, grid.x, grid.y, nullptr);
    if (bounds_ != nullptr) *bounds_ = RECT{grid.x, grid.y, grid.x, grid.y};
    return;
  }
  path.PathLineTo(device.X, device.Y);
  if (hitMap != nullptr) LineTo(hitMap, grid.x, grid.y);
  if (bounds_ != nullptr) GrowDeviceBounds(bounds_, grid);
}

void CGDIPlusPathifier::CloseFigure(bool close) {
  // Only an open figure closes: a second close, or one before any point, adds nothing.
  if (close && IsFigureOpen()) {
    renderer_->GetDevicePath().PathCloseFigure();
    if (MirrorsHitMap()) ::CloseFigure(renderer_->GetHitMapDC());
  }
  newFigure_ = true;
}

void CGDIPlusPathifier::AbortPath() {
  if (renderer_ != nullptr && renderer_->GetHitMapDC() != nullptr) ::AbortPath(renderer_->GetHitMapDC());
}

void CGDIPlusPathifier::EndPath(bool fill, bool stroke, bool asClip, bool highlight, uint8_t red, uint8_t green,
                                uint8_t blue, ClipOperation clipMode) {
  if (renderer_ == nullptr) return;
  CDLGDIPlusRenderer& r = *renderer_;
  const bool winding = r.IsFillWinding();
  if (asClip) {
    r.MutableState().clipActive = clipMode != ClipOperation::Clear;
    FinishPath(nullptr, nullptr, winding, true, clipMode);
    // A global clip still limits drawing after ClipOperation::Clear, so clipActive returns to true
    // even though the line above may just have set it to false.
    if (r.GetGlobalClip() != nullptr) {
      r.IntersectClipRegion();
      r.MutableState().clipActive = true;
    }
  } else if (highlight) {
    GdiPlusBrush brush = CDLGDIPlusRenderer::MakeSolidBrush(RGB(red, green, blue), kHighlightAlpha);
    FinishPath(nullptr, brush.get(), winding, false, clipMode);
  } else if (stroke || fill) {
    GpPen* pen = nullptr;
    if (stroke) {
      pen = r.RealizeGdiPlusPen();
    } else if (r.GetRenderState().brushKind == kBrushSolid && !r.GetDevicePath().IsSpeck()) {
      pen = r.RealizeSeamPen();
    }
    GpBrush* brush = fill ? r.RealizeGdiPlusBrush() : nullptr;
    // This goes through CloseFigure so that the hit map's figure is closed together with the
    // device path. It must precede FinishPath, which empties the device path.
    if (stroke && fill && IsFigureOpen()) CloseFigure(true);
    FinishPath(pen, brush, winding, false, clipMode);
  }
  if (MirrorsHitMap()) EndHitMapPath(fill, stroke, asClip, clipMode);
}

void CGDIPlusPathifier::FinishPath(GpPen* pen, GpBrush* brush, bool winding, bool asClip, ClipOperation clipMode) {
  CDLGDIPlusRenderer& r = *renderer_;
  GdiPlusDevicePath& devicePath = r.GetDevicePath();
  GpGraphics* graphics = r.GetGraphics();
  if (graphics != nullptr && !devicePath.IsEmpty()) {
    GpPath* made = nullptr;
    GdipCreatePath2(devicePath.GetPoints(), devicePath.GetTypes(), devicePath.GetCount(),
                    winding ? FillModeWinding : FillModeAlternate, &made);
    GdiPlusPath path(made);
    if (asClip) {
      r.ClipToPath(path.get(), static_cast<int>(clipMode));
    } else {
      // The fill comes before the pen so that the outline lies on top of the filled area.
      if (brush != nullptr) r.FillWithBrush(brush, [&] { GdipFillPath(graphics, brush, path.get()); });
      if (pen != nullptr) {
        if (r.IsDashActive()) {
          StrokeFiguresDashed(pen);
        } else {
          GdipDrawPath(graphics, pen, path.get());
        }
      }
    }
  }
  // Emptied on every route, including without a graphics, so no points carry over into the next
  // path.
  devicePath.Clear();
}

void CGDIPlusPathifier::StrokeFiguresDashed(GpPen* pen) {
  const GdiPlusDevicePath& path = renderer_->GetDevicePath();
  const GpPointF* points = path.GetPoints();
  const BYTE* types = path.GetTypes();
  const int count = path.GetCount();
  // Each figure runs from one start point to the next.
  int start = 0;
  for (int i = 1; i <= count; ++i) {
    // The mask strips flags such as the close flag before the type is compared. The extra pass at
    // i == count ends the last figure: with types start, line, line, start, line, the cuts fall at
    // 3 and 5 and give figures of 3 and 2 points. A figure of a single point is passed over.
    if (i < count && (types[i] & PathPointTypePathTypeMask) != PathPointTypeStart) continue;
    if (i - start > 1) renderer_->StrokeDashed(pen, points + start, i - start);
    start = i;
  }
}

void CGDIPlusPathifier::EndHitMapPath(bool fill, bool stroke, bool asClip, ClipOperation clipMode) {
  CDLGDIPlusRenderer& r = *renderer_;
  HDC hitMap = r.GetHitMapDC();
  ::EndPath(hitMap);
  if (asClip) {
    r.SelectClipPathWithGlobal(hitMap, RegionCombineModeOf(clipMode));
    return;
  }
  r.RealizeHitMapPen(stroke);
  r.RealizeHitMapBrush();
  if (stroke && fill) {
    // One call does both, because GDI discards the path once it has been filled and a separate
    // stroke would find none.
    StrokeAndFillPath(hitMap);
  } else if (stroke) {
    StrokePath(hitMap);
  } else if (fill) {
    FillPath(hitMap);
  }
}

}  // namespace OXU
