#include "render/CWin32GDIPathifier.h"

#include "platform/gdi/Gdi.h"
#include "render/PathifierGdiSteps.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

void CWin32GDIPathifier::SetTarget(ZODStandardRenderer* renderer) {
  renderer_ = renderer;
  dc_ = nullptr;
  matrix_ = nullptr;
  bounds_ = nullptr;
  pointCount_ = 0;
}

bool CWin32GDIPathifier::MirrorsHitMap() const {
  return drawHitMap_ && renderer_ != nullptr && renderer_->IsInsideHitRegion();
}

void CWin32GDIPathifier::BeginPath(RECT* bounds) {
  if (renderer_ == nullptr) return;
  dc_ = renderer_->GetTargetDC();
  ZODViewState* view = renderer_->GetViewState();
  matrix_ = view != nullptr ? &view->GetPageToDevice() : nullptr;
  if (dc_ != nullptr) ::BeginPath(dc_);
  bounds_ = bounds;
  newFigure_ = true;
  pointCount_ = 0;
  if (MirrorsHitMap()) ::BeginPath(renderer_->GetHitMapDC());
}

void CWin32GDIPathifier::AddPoint(const DLPoint& p) {
  ++pointCount_;
  if (matrix_ == nullptr || dc_ == nullptr) return;
  current_ = renderer_->ToDevicePoint(p);
  HDC hitMap = MirrorsHitMap() ? renderer_->GetHitMapDC() : nullptr;
  if (newFigure_) {
    figureStart_ = current_;
    MoveToEx(dc_, current_.x, current_.y, nullptr);
    if (hitMap != nullptr) MoveToEx(hitMap, current_.x, current_.y, nullptr);
    if (bounds_ != nullptr) *bounds_ = RECT{current_.x, current_.y, current_.x, current_.y};
    newFigure_ = false;
    return;
  }
  LineTo(dc_, current_.x, current_.y);
  if (hitMap != nullptr) LineTo(hitMap, current_.x, current_.y);
  if (bounds_ != nullptr) GrowDeviceBounds(bounds_, current_);
}

void CWin32GDIPathifier::CloseFigure(bool close) {
  if (dc_ == nullptr || matrix_ == nullptr) return;
  HDC hitMap = MirrorsHitMap() ? renderer_->GetHitMapDC() : nullptr;
  for (HDC dc : {dc_, hitMap}) {
    if (dc == nullptr) continue;
    if (close) {
      LineTo(dc, figureStart_.x, figureStart_.y);
      ::CloseFigure(dc);
    } else {
      LineTo(dc, current_.x + 1, current_.y);
    }
  }
  newFigure_ = true;
}

void CWin32GDIPathifier::AbortPath() {
  if (dc_ != nullptr) ::AbortPath(dc_);
  if (renderer_ != nullptr && renderer_->GetHitMapDC() != nullptr) ::AbortPath(renderer_->GetHitMapDC());
}

void CWin32GDIPathifier::EndPath(bool fill, bool stroke, bool asClip, ClipOperation clipMode) {
  if (renderer_ == nullptr || dc_ == nullptr) return;
  ::EndPath(dc_);
  ZODStandardRenderer& r = *renderer_;
  if (asClip) {
    if (clipMode == ClipOperation::Clear) {
      r.state_.clipActive = false;
      r.ResetClipToGlobal(dc_);
    } else {
      r.state_.clipActive = true;
      r.SelectClipPathWithGlobal(dc_, RegionCombineModeOf(clipMode));
    }
  } else {
    r.RealizePen();
    r.RealizeBrush();
    if (!stroke) {
      if (fill) {
        // Thin filled shapes keep their outline: the fill's own one-pixel edge.
        HPEN outline = r.CreateFillOutlinePen(true);
        HGDIOBJ replaced = SelectObject(dc_, outline);
        StrokeAndFillPath(dc_);
        SelectObject(dc_, replaced);
        DeleteObject(outline);
      }
    } else if (r.HasDashes()) {
      StrokeDashedPath(fill);
    } else if (fill) {
      StrokeAndFillPath(dc_);
    } else {
      StrokePath(dc_);
    }
  }
  if (MirrorsHitMap()) EndHitMapPath(fill, stroke, asClip, clipMode);
}

void CWin32GDIPathifier::StrokeDashedPath(bool fill) {
  ZODStandardRenderer& r = *renderer_;
  FlattenPath(dc_);
  const int count = GetPath(dc_, nullptr, nullptr, 0);
  if (count <= 0) return;
  // One spare slot per figure for the closing point.
  POINT* points = count + 1 < ZODStandardRenderer::kFixedBufferSize ? r.pointBuffer_ : r.GetLargePointBuffer(count * 2);
  BYTE* types = r.GetPathTypeBuffer(count);
  GetPath(dc_, points, types, count);
  std::vector<POINT> figure;
  auto finishFigure = [&](bool closed) {
    if (figure.size() > 1) {
      if (fill) {
        HGDIOBJ replaced = SelectObject(dc_, r.GetStockNullPen());
        Polygon(dc_, figure.data(), static_cast<int>(figure.size()));
        SelectObject(dc_, replaced);
      }
      if (closed) figure.push_back(figure.front());
      r.StrokeStyledPolyline(dc_, figure.data(), static_cast<int>(figure.size()));
    }
    figure.clear();
  };
  bool closed = false;
  for (int i = 0; i < count; ++i) {
    if (types[i] == PT_MOVETO && !figure.empty()) finishFigure(closed);
    if (types[i] == PT_MOVETO) closed = false;
    figure.push_back(points[i]);
    if (types[i] & PT_CLOSEFIGURE) closed = true;
  }
  finishFigure(closed);
  r.ReleaseScratchBuffers();
}

void CWin32GDIPathifier::EndHitMapPath(bool fill, bool stroke, bool asClip, ClipOperation clipMode) {
  ZODStandardRenderer& r = *renderer_;
  HDC hitMap = r.GetHitMapDC();
  ::EndPath(hitMap);
  if (asClip) {
    SelectClipPath(hitMap, RegionCombineModeOf(clipMode));
    return;
  }
  r.RealizeHitMapPen(stroke);
  r.RealizeHitMapBrush();
  if (stroke) {
    if (fill) {
      StrokeAndFillPath(hitMap);
    } else {
      StrokePath(hitMap);
    }
  } else if (fill) {
    FillPath(hitMap);
  }
}

}  // namespace OXU
