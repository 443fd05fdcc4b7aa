// What the line primitives share when they draw and when they are filled: whether a renderer
// draws an element at all, the decorated line ends, and the pen width by which a loading page
// in world-space widths widens the extents of stroked lines.
#pragma once

#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODPageContext;
class ZODRenderer;

// False on renderers that only follow the state, and for elements that the renderer culls by
// their extents, else by the two points (the current layer's visibility included).
bool ShouldDraw(ZODRenderer& renderer, const DLRect* extents, const DLPoint* a = nullptr,
                const DLPoint* b = nullptr);

// Draws the start and end decorations the renderer's cap styles ask for; the first and last
// points move back when a decoration says so (an arrow's tip). Nothing with plain caps.
void DrawLineEnds(ZODRenderer& renderer, DLPoint& first, const DLPoint& second, DLPoint& last,
                  const DLPoint& beforeLast);

// The current pen width of the page's loading context when it measures widths in page units
// (world space); 0 otherwise.
float WorldSpacePenWidth(ZODPageContext* page);
// The loading context's start cap style (round when there is none).
int LoadingStartCapStyle(ZODPageContext* page);

// The rectangle grown by `by` on every side.
void Widen(DLRect& rect, float by);

}  // namespace OXU
