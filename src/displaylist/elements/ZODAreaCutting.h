// The element side of cutting content by burn areas: what remains of a cut outline or line
// comes back into the page as new line and polygon records, inserted at the cursor of the
// page's current group so that the pass doing the cutting does not visit them.
#pragma once

#include <cstdint>

#include "geometry/CEvaluatableLoop.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODElement;
class ZODPageContext;

// The burn areas one cut is asked for: `primaryCount` points of primary quadrilaterals, then
// `secondaryCount` points of secondary ones, and the bounds of all of them.
struct ZODBurnAreas {
  const DLPoint* corners;
  int primaryCount;
  int secondaryCount;
  const DLRect& bounds;

  const DLPoint* Secondary() const { return corners + primaryCount; }
};

// What the checks every cut drawable makes first decide: remove it whole (a single primary area
// holds its extents), keep it (there are no areas, it misses every primary one, or, with
// `spareInSecondary`, a secondary area holds it), or neither (kCutFurther).
constexpr int kCutFurther = -1;
int PrecheckAreaCut(const DLRect& extents, const ZODBurnAreas& areas, bool spareInSecondary);

// Inserts a new element before the cursor of the page's current group and steps back onto the
// element being cut, so that the pass does not visit the new one.
void InsertBeforeCursor(ZODElement* element, ZODPageContext* page);

// One element per line or polyline segment of the loops: a line segment record, or a polygon
// (asPolygon, with strokeEdge as its stroke-edge flag) or an open polyline. Other segment kinds
// are skipped.
void EmitLoopsAsElements(const CEvaluatableLoopList& loops, ZODPageContext* page, bool strokeEdge, bool asPolygon);

// One line segment record per edge of the polyline, or per piece of an edge that remains
// outside the areas; edges that miss `bounds` come back whole. The polyline itself is left to
// its caller.
void ClipPolylineWithRectangles(const DLPoint* points, int32_t count, const DLPoint* areas, int32_t a, int32_t b,
                                const DLRect& bounds, ZODPageContext* page);

// Outlines cut as lines are flattened this finely: never coarser than 0.1, finer for small shapes.
float LineCutTolerance(const DLRect& extents);

// Each loop flattened with the tolerance (closed loops back to their first point) and cut edge
// by edge; the pieces outside the areas come back as line segment records.
void CutLoopsAsLines(const CEvaluatableLoopList& loops, float tolerance, const ZODBurnAreas& areas,
                     ZODPageContext* page);

// The filled outline of the loops minus the areas, as rectangular loops.
CEvaluatableLoopList CutLoopsAsArea(const CEvaluatableLoopList& loops, const ZODBurnAreas& areas);

}  // namespace OXU
