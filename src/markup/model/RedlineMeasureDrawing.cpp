// Drawing of the measurement markups: each draws its pick shape first, then, with pick drawing
// stopped, its outline, leader, vertex markers and label in its category's colour.
#include <cmath>

#include "markup/model/CMeasureCategory.h"
#include "markup/model/RedlineDeviceBounds.h"
#include "markup/model/RedlineMeasureElements.h"
#include "render/ZODRenderer.h"

namespace OXU {

const DLColor* CRedlineMeasurePointsElement::DrawingColor(ZODRenderer* renderer) const {
  if (renderer == nullptr || renderer->GetViewState() == nullptr || measureCategory_ == nullptr ||
      !measureCategory_->IsVisible())
    return nullptr;
  return &measureCategory_->GetColor();
}

void CRedlineMeasurePointsElement::DrawLeaderAndVertices(ZODRenderer& renderer, const DLColor& color) {
  if (GetLeaderVisible()) {
    const DLPoint leader[2] = {leaderAnchor_, leaderPoint_};
    renderer.DrawMarkupPolyline(leader, 2, false, false, &color, &color, 1.0f, nullptr);
  }
  const DLMatrix toDevice = Concatenate(elementToWorld_.Get(), GetLastViewMatrix());
  for (int i = 0; i < pointCount_; ++i) {
    const DLPoint p = toDevice.TransformPoint(points_[i]);
    const LONG x = static_cast<LONG>(p.x), y = static_cast<LONG>(p.y);
    const RECT square{x - 2, y - 2, x + 2, y + 2};
    renderer.DrawCrossMarker(nullptr, &square, IsSelected());
  }
}

void CRedlineMeasurePointsElement::DrawMeasuredOutline(ZODRenderer& renderer, float scale, const DLColor& color,
                                                       bool closed) {
  bool unset = true;
  DLString label;
  bool filled = false;
  if (closed) {
    label = GetAreaText(unset);
    filled = pointCount_ > 2 && !unset && HasAreaCategory();
  }
  renderer.SetPenWidth(0.0f);
  renderer.HitMapPolygon(points_.get(), pointCount_, !filled, closed);
  renderer.SuspendHitMap();
  SetupRenderer(renderer, scale);
  const DLColor fill = AreaFillColor(color);
  DLRect drawn;
  renderer.DrawMarkupPolyline(points_.get(), pointCount_, closed, filled, &color, &fill, 1.0f, &drawn);
  deviceBounds_ = DeviceRectOf(drawn);
  DrawLeaderAndVertices(renderer, color);
  if (GetLeaderVisible()) {
    if (!closed || !HasAreaCategory()) label = GetLengthText();
    renderer.DrawCenteredLabel(&color, &leaderPoint_, &label);
  }
  renderer.ResumeHitMap();
}

void CRedlineMeasureLineElement::Draw(ZODRenderer* renderer, float scale) {
  const DLColor* color = DrawingColor(renderer);
  if (color == nullptr || pointCount_ < 2 || points_[0].IsEqual(points_[1])) return;
  DrawMeasuredOutline(*renderer, scale, *color, false);
}

void CRedlineMeasurePolylineElement::Draw(ZODRenderer* renderer, float scale) {
  const DLColor* color = DrawingColor(renderer);
  if (color == nullptr || pointCount_ < 1) return;
  DrawMeasuredOutline(*renderer, scale, *color, false);
}

void CRedlineMeasurePolygonElement::Draw(ZODRenderer* renderer, float scale) {
  const DLColor* color = DrawingColor(renderer);
  if (color == nullptr || pointCount_ < 1) return;
  DrawMeasuredOutline(*renderer, scale, *color, true);
}

void CRedlineMeasureCircleElement::Draw(ZODRenderer* renderer, float scale) {
  const DLColor* color = DrawingColor(renderer);
  if (color == nullptr || pointCount_ < 2) return;
  bool unset = true;
  const DLString areaText = GetAreaText(unset);
  const bool filled = !unset && HasAreaCategory();
  const DLMatrix toDevice = Concatenate(elementToWorld_.Get(), GetLastViewMatrix());
  const float radius = toDevice.TransformPoint(points_[0]).Distance(toDevice.TransformPoint(points_[1]));
  renderer->SetPenWidth(0.0f);
  renderer->HitMapEllipse(&points_[0], radius, radius, !filled);
  renderer->SuspendHitMap();
  SetupRenderer(*renderer, scale);
  const DLColor fill = AreaFillColor(*color);
  DLRect drawn;
  renderer->DrawMarkupCircle(&points_[0], &points_[1], filled, color, &fill, 0, &drawn);
  deviceBounds_ = DeviceRectOf(drawn);
  DrawLeaderAndVertices(*renderer, *color);
  if (GetLeaderVisible()) {
    const DLString label = HasAreaCategory() ? areaText : GetLengthText();
    renderer->DrawCenteredLabel(color, &leaderPoint_, &label);
  }
  renderer->ResumeHitMap();
}

void CRedlineMeasureCountElement::Draw(ZODRenderer* renderer, float scale) {
  const DLColor* color = DrawingColor(renderer);
  if (color == nullptr || pointCount_ < 1) return;
  const float s = GetLastViewMatrix().TransformLength(1.0f);
  const DLPoint& p = points_[0];
  const DLPoint tick[3] = {DLPoint(p.x - 8 / s, p.y - 8 / s), p, DLPoint(p.x + 16 / s, p.y + 16 / s)};
  renderer->SetPenWidth(0.0f);
  renderer->HitMapPolygon(tick, 3, true, false);
  renderer->SuspendHitMap();
  SetupRenderer(*renderer, scale);
  DLRect drawn;
  renderer->DrawCheckMarker(&p, color, &drawn);
  deviceBounds_ = DeviceRectOf(drawn);
  renderer->ResumeHitMap();
}

}  // namespace OXU
