/*
 * Helpers that read the render state on behalf of line elements. The drawing ones take the
 * renderer directly, while the loading ones go through the page and fall back to a fixed answer
 * when it has no loading renderer.
 */
#include "displaylist/elements/ZODLineDrawing.h"

#include "displaylist/elements/ZODPageContext.h"
#include "geometry/DLVector.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kLastPenCap = 2;  // FLAT, SQUARE and ROUND are the pen's own caps
constexpr int kRoundCap = 2;
constexpr int kWorldSpace = 1;

}  // namespace

bool ShouldDraw(ZODRenderer& renderer, const DLRect* extents, const DLPoint* a, const DLPoint* b) {
  return renderer.IsDrawingEnabled() && !renderer.IsCulled(extents, a, b, true);
}

void DrawLineEnds(ZODRenderer& renderer, DLPoint& first, const DLPoint& second, DLPoint& last,
                  const DLPoint& beforeLast) {
  const ZODRenderState& state = renderer.GetRenderState();
  // One decorated end is enough to send both ends to the marker call, each with its own cap style.
  if (state.endcapStart <= kLastPenCap && state.endcapEnd <= kLastPenCap) return;
  // Directions point outward, from the neighbour to the end: (0, 0) followed by (10, 0) gives
  // (-10, 0).
  const DLVector startDirection(first.x - second.x, first.y - second.y);
  renderer.DrawLineEndMarker(state.endcapStart, &first, &startDirection);
  const DLVector endDirection(last.x - beforeLast.x, last.y - beforeLast.y);
  renderer.DrawLineEndMarker(state.endcapEnd, &last, &endDirection);
}

float WorldSpacePenWidth(ZODPageContext* page) {
  ZODRenderer* loading = page ? page->GetLoadingRenderer() : nullptr;
  if (!loading || loading->GetRenderState().linestyleScaleMethod != kWorldSpace) return 0.0f;
  return loading->GetRenderState().penWidth;
}

int LoadingStartCapStyle(ZODPageContext* page) {
  ZODRenderer* loading = page ? page->GetLoadingRenderer() : nullptr;
  return loading ? loading->GetRenderState().endcapStart : kRoundCap;
}

// Growing 0..10 by 2 gives -2..12, so the width rises by twice the amount.
void Widen(DLRect& rect, float by) {
  rect.minX -= by;
  rect.minY -= by;
  rect.maxX += by;
  rect.maxY += by;
}

}  // namespace OXU
