/*
 * Draws against a clock. Begin clears the work counter and turns the duration of the last full
 * drawing into a size threshold, so the time budget has to be set before it. The drawing overrides
 * add their cost to the counter and hand over to the base class. IsCulled reads the counter, looks
 * at the clock when enough work has gathered, and sets the state that culls everything afterwards
 * until the next Begin.
 */
#include "render/ZODStandardQuickRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "render/ScopedDCObjects.h"
#include "render/ZODViewState.h"

namespace OXU {

void ZODStandardQuickRenderer::Begin(HDC dc, CRasterImage* target, HDC hitMapDC, CRasterImage* hitMapRaster,
                                     ZODViewState* view, ZODLayerVisibilityTable* layers,
                                     ZODRendererFontManager* fonts, CDisplayListAppServices* app) {
  // Reset at the start rather than at the end of a drawing, so IsQuick still answers for the last
  // drawing after it has finished.
  timedOut_ = false;
  workCount_ = 0;
  ZODStandardRenderer::Begin(dc, target, hitMapDC, hitMapRaster, view, layers, fonts, app);
  // Elements below 5 device pixels are skipped after a full drawing of 100 ms, below 20 after
  // one of 400 ms or more: the further the last drawing was from 100 ms, the coarser.
  const float pixel = viewState_ != nullptr ? viewState_->GetDeviceToPage().TransformLength(1.0f) : 1.0f;
  // The limits are five and twenty device pixels converted to page units, because IsCulled
  // compares them with page extents.
  const float lo = 5.0f * pixel;
  const float hi = 20.0f * pixel;
  // The wide signed type keeps durations under 100 ms from wrapping around. The distance counts
  // both ways: 250 ms gives 150 and a limit of 12.5 pixels, 40 ms gives 60 and a limit of 8.
  const float distance = static_cast<float>(std::abs(static_cast<long long>(lastDrawTime_) - 100));
  smallExtent_ = std::clamp(distance / 300.0f * (hi - lo) + lo, lo, hi);
}

bool ZODStandardQuickRenderer::IsCulled(const DLRect* extents, const DLPoint* a, const DLPoint* b, bool /*testLayer*/) {
  if (timedOut_) return true;
  // Reading the clock for each element would cost time itself. One raster brings the counter to
  // exactly 100, which is not yet enough; a line segment after it makes 102 and triggers the
  // check.
  if (workCount_ > kWorkPerTimeCheck) {
    workCount_ = 0;
    // Unsigned subtraction gives the right elapsed time even if the tick count wraps to zero
    // during the drawing.
    if (static_cast<DWORD>(ticks_() - startTick_) > quitTime_) {
      timedOut_ = true;
      return true;
    }
  }
  // Both sides must be under the limit, so a long thin rule stays visible. The two points count
  // only when there are no extents.
  if (extents != nullptr) {
    if (smallExtent_ > extents->GetWidth() && smallExtent_ > extents->GetHeight()) return true;
  } else if (a != nullptr && b != nullptr) {
    if (smallExtent_ > std::fabs(a->x - b->x) && smallExtent_ > std::fabs(a->y - b->y)) return true;
  }
  return ZODStandardRenderer::IsCulled(extents, a, b, true);
}

float ZODStandardQuickRenderer::GetCurveTolerance(const DLRect* extents) {
  // At the usual third of a device pixel this allows about 3.3 pixels of deviation.
  return ZODStandardRenderer::GetCurveTolerance(extents) * 10.0f;
}

void ZODStandardQuickRenderer::DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) {
  workCount_ += 2;
  ZODStandardRenderer::DrawLineSegment(from, to, extents);
}

void ZODStandardQuickRenderer::DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) {
  workCount_ += count;
  ZODStandardRenderer::DrawLineGroup(pairs, count, extents);
}

void ZODStandardQuickRenderer::DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) {
  workCount_ += count;
  ZODStandardRenderer::DrawPolyLine(points, count, closed, extents);
}

void ZODStandardQuickRenderer::DrawTriStrip(const DLPoint* points, int count, DLRect* extents) {
  workCount_ += count;
  ZODStandardRenderer::DrawTriStrip(points, count, extents);
}

void ZODStandardQuickRenderer::DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) {
  workCount_ += count;
  ZODStandardRenderer::DrawPolygon(points, count, outline, extents);
}

void ZODStandardQuickRenderer::DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color,
                                          float opacity, uint32_t rop, const DLString* /*name*/) {
  workCount_ += 100;
  ZODStandardRenderer::DrawRaster(image, placement, color, opacity, rop, nullptr);
}

void ZODStandardQuickRenderer::SetPenWidth(float /*width*/) { ZODStandardRenderer::SetPenWidth(0.0f); }

void ZODStandardQuickRenderer::SetLinestylePattern(const DLLinestyle* /*pattern*/) {
  state_.linestyleIndex = kLinestyleSolid;
  state_.linestylePattern = nullptr;
  // The state is written directly here, so the pen must be marked for rebuilding or the old dash
  // pattern would stay in use.
  penDirty_ = true;
}

void ZODStandardQuickRenderer::DrawTextRun(const DLString* text, const DLPoint* origin, const float* advances,
                                           bool /*showCaret*/, int /*caretIndex*/, bool /*opaque*/,
                                           const DLColor* /*background*/, DLRect* /*extents*/) {
  if (text == nullptr || text->GetLength() == 0 || origin == nullptr || targetDC_ == nullptr) return;
  const int count = text->GetLength();
  std::vector<float> measured;
  if (advances == nullptr) {
    measured.resize(static_cast<size_t>(count));
    GetCharAdvances(text->GetData(), measured.data(), count);
    advances = measured.data();
  }
  const double angle = state_.textOrientation;
  // Advances are running totals from the origin, so the last one is the width of the whole run.
  const double total = advances[count - 1];
  const double up = 0.666 * state_.textHeight;
  const DLPoint along(static_cast<float>(origin->x + total * std::cos(angle)),
                      static_cast<float>(origin->y + total * std::sin(angle)));
  // The box rises at a right angle to the baseline. With angle 0 and height 12 the offset is about
  // (0, 8).
  const float upX = static_cast<float>(up * std::cos(angle + kPi / 2));
  const float upY = static_cast<float>(up * std::sin(angle + kPi / 2));
  // Polyline does not close a figure, so the origin is repeated as the fifth point.
  const POINT box[5] = {ToDevicePoint(*origin), ToDevicePoint(along), ToDevicePoint(DLPoint(along.x + upX, along.y + upY)),
                        ToDevicePoint(DLPoint(origin->x + upX, origin->y + upY)), ToDevicePoint(*origin)};
  ScopedDCObjects scope(targetDC_);
  scope.SelectMade(CreatePen(PS_SOLID, 1, ResolveGdiColor(state_.textColor)));
  Polyline(targetDC_, box, 5);
}

}  // namespace OXU
