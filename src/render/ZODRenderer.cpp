/*
 * Carries a renderer through its passes: it binds device, rasters and view, resets or swaps the
 * drawing state, and keeps the page-space rectangle used for culling. Begin comes first, since it
 * supplies the view and the paper colours; BeginDraw and EndDraw then bracket a pass. PushMatrix
 * and PopMatrix change the view's transform and derive the culling rectangle anew, and IsCulled
 * tests against it.
 */
#include "render/ZODRenderer.h"

#include <algorithm>
#include <cmath>

#include "render/ZODLayerVisibilityTable.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// page / tile, truncated; at least 1, also for sizes that give no count at all.
unsigned TileCount(float page, float tile) {
  const float count = page / tile;
  // The negated test also catches NaN from 0 / 0, and isfinite the infinity of a zero tile, so
  // neither reaches the cast. 1000 / 300 gives 3.
  if (!(count >= 1.0f) || !std::isfinite(count)) return 1;
  return static_cast<unsigned>(count);
}

}  // namespace

void ZODRenderer::Begin(HDC dc, CRasterImage* target, HDC hitMapDC, CRasterImage* hitMapRaster, ZODViewState* view,
                        ZODLayerVisibilityTable* layers, ZODRendererFontManager* fonts, CDisplayListAppServices* app) {
  layerTable_ = layers;
  targetRaster_ = target;
  viewState_ = view;
  if (dc != nullptr) targetDC_ = dc;
  app_ = app;
  if (app_ != nullptr) BindDisplayListApp(app_);

  hitMapDC_ = hitMapDC;
  hitMapRaster_ = hitMapRaster;
  redrawRequested_ = false;
  colorPairLocked_ = false;
  printOverlayPass_ = false;
  outputScale_ = 1.0f;
  colorCollisionEnabled_ = true;
  hideMode_ = false;
  fontManager_ = fonts;
  alternateSetSelected_ = alternateSetCurrent_ = 0;
  watermarkColumns_ = watermarkRows_ = 1;
  textDrawingEnabled_ = true;

  if (viewState_ != nullptr) {
    deviceViewRect_ = viewState_->GetDeviceRect();
    cullRect_ = baseCullRect_ = viewState_->GetVisiblePageRect();
  }
  state_.Reset();
  // Reset leaves these two colours alone, so they are set here and outlast the resets in BeginDraw
  // and EndDraw.
  state_.backgroundColor = DLColor(255, 255, 255);
  state_.collisionColor = DLColor(0, 0, 0);
}

void ZODRenderer::BeginDraw(HDC) {
  currentFont_ = ZODFontRef();
  alternateSetSelected_ = alternateSetCurrent_ = 0;
  state_.Reset();
  fontDirty_ = true;
}

void ZODRenderer::EndDraw(HDC) {
  currentFont_ = ZODFontRef();
  alternateSetSelected_ = alternateSetCurrent_ = 0;
  state_.Reset();
  fontDirty_ = true;
}

void ZODRenderer::SetState(const ZODRenderState* in) {
  // The incoming state may name another font, so the current one counts as stale.
  fontDirty_ = true;
  state_ = *in;
}

bool ZODRenderer::IsCulled(const DLRect* extents, const DLPoint* a, const DLPoint* b, bool testLayer) {
  // Turning culling off also lets hidden layers through this test.
  if (cullingDisabled_) return false;
  if (testLayer && !state_.layerVisible) return true;
  const DLRect& cull = cullRect_;
  if (extents != nullptr) {
    // Touching along an edge is not overlapping.
    return extents->minX >= cull.maxX || cull.minX >= extents->maxX || extents->minY >= cull.maxY ||
           cull.minY >= extents->maxY;
  }
  if (a != nullptr && b != nullptr) {
    // Culls only when both ends lie beyond the same side. With a rectangle from 0 to 10, the
    // segment (-5, 5) to (5, 20) misses it but is kept.
    return (a->x < cull.minX && b->x < cull.minX) || (a->x > cull.maxX && b->x > cull.maxX) ||
           (a->y < cull.minY && b->y < cull.minY) || (a->y > cull.maxY && b->y > cull.maxY);
  }
  return false;
}

RECT ZODRenderer::CullingDeviceRect() const { return viewState_->GetDeviceRect(); }

void ZODRenderer::UpdateCullingRect() {
  if (viewState_ == nullptr) return;
  const RECT d = CullingDeviceRect();
  const DLMatrix& toPage = viewState_->GetDeviceToPage();
  // All four corners are needed: under a rotated transform, two opposite ones would not bound the
  // view.
  DLRect cull(toPage.TransformPoint(DLPoint(static_cast<float>(d.left), static_cast<float>(d.top))));
  cull.AddPoint(toPage.TransformPoint(DLPoint(static_cast<float>(d.right), static_cast<float>(d.top))));
  cull.AddPoint(toPage.TransformPoint(DLPoint(static_cast<float>(d.left), static_cast<float>(d.bottom))));
  cull.AddPoint(toPage.TransformPoint(DLPoint(static_cast<float>(d.right), static_cast<float>(d.bottom))));
  cullRect_ = baseCullRect_ = cull;
}

void ZODRenderer::WidenCullRect(float by) {
  // Starting from the base rectangle keeps calls from adding up: 2 then 5 widens by 5, not 7.
  cullRect_ = baseCullRect_;
  cullRect_.minX -= by;
  cullRect_.minY -= by;
  cullRect_.maxX += by;
  cullRect_.maxY += by;
}

void ZODRenderer::PushMatrix(const DLMatrix* m, int replace, int keepScale) {
  if (viewState_ == nullptr) return;
  viewState_->PushMatrix(m, replace != 0, keepScale != 0);
  // Recomputing also drops any widening made by WidenCullRect.
  if (!cullingDisabled_) UpdateCullingRect();
}

void ZODRenderer::PopMatrix() {
  if (viewState_ == nullptr) return;
  viewState_->PopMatrix();
  if (!cullingDisabled_) UpdateCullingRect();
}

void ZODRenderer::SetWatermarkTiling(float pageWidth, float pageHeight, float tileWidth, float tileHeight) {
  watermarkColumns_ = TileCount(pageWidth, tileWidth);
  watermarkRows_ = TileCount(pageHeight, tileHeight);
}

void ZODRenderer::SetMonoRasterBackground(bool override, const DLColor* color) {
  overrideMonoRasterBackground_ = override;
  if (color != nullptr) monoRasterBackgroundColor_ = *color;
}

void ZODRenderer::ModifyClipRegion(int, int, const DLPoint*) {
  // The outline is ignored here; only the flag is kept, until the state is reset or replaced.
  if (SetsMatch()) state_.clipActive = true;
}

}  // namespace OXU
