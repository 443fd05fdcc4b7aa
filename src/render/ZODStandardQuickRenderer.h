// The screen renderer of fast redraws while the user pans and zooms a view whose last full
// drawing was slow. It trades quality for time: elements smaller than a few device pixels are
// skipped, lines are solid and thin, curves are flattened coarsely, TrueType text is drawn as
// boxes, rasters are sampled without smoothing, there is no hit map, and the rest of the page is
// abandoned once the time budget is spent. IsQuick tells afterwards whether it was.
#pragma once

#include <functional>

#include "platform/kernel/clock.h"
#include "render/ZODStandardRenderer.h"

namespace OXU {

class ZODStandardQuickRenderer : public ZODStandardRenderer {
 public:
  // Work units drawn between two looks at the clock.
  static constexpr int kWorkPerTimeCheck = 100;

  // The view sets the budget before each quick drawing: milliseconds allowed, the tick count
  // when the view started drawing and the duration of its last full drawing.
  void SetTimeBudget(DWORD quitTime, DWORD startTick, DWORD lastDrawTime) {
    quitTime_ = quitTime;
    startTick_ = startTick;
    lastDrawTime_ = lastDrawTime;
  }
  // The clock the budget is measured on: the system's tick count unless replaced.
  void SetTickSource(std::function<DWORD()> ticks) { ticks_ = std::move(ticks); }
  float GetSmallExtent() const { return smallExtent_; }

  void Begin(HDC dc, CRasterImage* target, HDC hitMapDC, CRasterImage* hitMapRaster, ZODViewState* view,
             ZODLayerVisibilityTable* layers, ZODRendererFontManager* fonts, CDisplayListAppServices* app) override;
  // True when the last quick drawing was cut short.
  bool IsQuick() override { return timedOut_; }
  void ResumeHitMap() override { hitMapActive_ = false; }
  // The budget and small elements first (also while culling is disabled), then the base test
  // with the layer test always on.
  bool IsCulled(const DLRect* extents, const DLPoint* a, const DLPoint* b, bool testLayer) override;
  float GetCurveTolerance(const DLRect* extents) override;
  void DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect* extents) override;
  void DrawLineGroup(const DLPoint* pairs, int count, DLRect* extents) override;
  void DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect* extents) override;
  void DrawTriStrip(const DLPoint* points, int count, DLRect* extents) override;
  void DrawPolygon(const DLPoint* points, int count, bool outline, DLRect* extents) override;
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color, float opacity, uint32_t rop,
                  const DLString* name) override;
  // Every pen is the thinnest.
  void SetPenWidth(float width) override;
  // Every line is solid.
  void SetLinestylePattern(const DLLinestyle* pattern) override;
  bool IsQuickRenderer() override { return true; }
  // The outline of the text's box instead of its characters.
  void DrawTextRun(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret, int caretIndex,
                   bool opaque, const DLColor* background, DLRect* extents) override;

 private:
  bool timedOut_ = false;
  DWORD quitTime_ = 0;
  DWORD startTick_ = 0;
  DWORD lastDrawTime_ = 0;
  int workCount_ = 0;
  float smallExtent_ = 0.0f;
  std::function<DWORD()> ticks_ = [] { return GetTickCount(); };
};

}  // namespace OXU
