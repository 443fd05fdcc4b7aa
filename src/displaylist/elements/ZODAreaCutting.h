// The element side of cutting content by burn areas: what remains of a cut outline or line
// comes back into the page as new line and polygon records, inserted at the cursor of the
// page's current group so that the pass doing the cutting does not visit them.
#pragma once

#include <cstdint>

#include "geometry/CEvaluatableLoop.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODPageContext;

// One element per line or polyline segment of the loops: a line segment record, or a polygon
// (asPolygon, with strokeEdge as its stroke-edge flag) or an open polyline. Other segment kinds
// are skipped.
void EmitLoopsAsElements(const CEvaluatableLoopList& loops, ZODPageContext* page, bool strokeEdge, bool asPolygon);

// One line segment record per edge of the polyline, or per piece of an edge that remains
// outside the areas; edges that miss `bounds` come back whole. The polyline itself is left to
// its caller.
void ClipPolylineWithRectangles(const DLPoint* points, int32_t count, const DLPoint* areas, int32_t a, int32_t b,
                                const DLRect& bounds, ZODPageContext* page);

}  // namespace OXU
