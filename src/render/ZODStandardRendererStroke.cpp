// Styled (dashed, dotted, cloud) lines of the screen renderer: the line stroker cuts them into
// runs drawn with the pen selected into the device context.
#include "render/CLineStroker.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

void ZODStandardRenderer::StrokeStyledPolyline(HDC dc, const POINT* points, int count) {
  if (dc == nullptr || points == nullptr || count < 2) return;
  const float zoom = viewState_ != nullptr ? viewState_->GetScale() : 1.0f;
  const RECT* deviceRect = viewState_ != nullptr ? &viewState_->GetDeviceRect() : nullptr;
  StrokeStyledPolylineOnDC(dc, points, count, LineStrokeStyle::FromState(state_, markupHint_), GetEffectivePenWidth(),
                           zoom, deviceRect, lineStyles_);
}

}  // namespace OXU
