/*
 * Cuts burn areas out of an element's geometry and puts what remains on the page as new elements.
 * PrecheckAreaCut settles the cases that bounding boxes can decide; for the others, loops are cut
 * either as lines, which go straight to the page, or as areas, whose pieces are returned and can
 * be emitted with EmitLoopsAsElements. New elements enter the page's current group through
 * InsertBeforeCursor.
 */
#include "displaylist/elements/ZODAreaCutting.h"

#include <algorithm>
#include <vector>

#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODElement.h"
#include "displaylist/elements/ZODElementGroup.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/AreaCutting.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatablePolyLineSegment.h"
#include "geometry/CSimplePathifier.h"

namespace OXU {

namespace {

void InsertRecord(uint32_t typeCode, const void* record, ZODPageContext* page) {
  ZODElement* element = CreateDLElement(typeCode);
  if (!element) return;
  element->Initialize(record, DLMatrix(), page);
  InsertBeforeCursor(element, page);
}

void InsertLineSegment(const DLPoint& start, const DLPoint& end, ZODPageContext* page) {
  const DLInsertLineSegment record{start, end};
  InsertRecord(TypeCode::kLineSegment, &record, page);
}

// Touching does not count: an edge lying on the border of bounds is outside. A horizontal edge at
// y 5 still overlaps bounds from 0 to 10, although its box has no height.
bool StrictlyOverlaps(const DLRect& edge, const DLRect& bounds) {
  return edge.minX < bounds.maxX && edge.maxX > bounds.minX && edge.minY < bounds.maxY && edge.maxY > bounds.minY;
}

}  // namespace

// The order of the tests matters. Removal is decided from bounds alone, so it is limited to a
// single primary quad; with several, bounds may also take in gaps where nothing is burnt.
int PrecheckAreaCut(const DLRect& extents, const ZODBurnAreas& areas, bool spareInSecondary) {
  if (!areas.corners) return kClipOutUnchanged;
  if (areas.primaryCount == 4 && areas.secondaryCount == 0 && areas.bounds.ContainsRect(extents, 0.0f))
    return kClipOutRemove;
  if (!extents.Overlaps(areas.bounds)) return kClipOutUnchanged;
  // Between the areas, inside their bounds, nothing is burnt: the element stays exact.
  if (!AnyQuadBoxOverlaps(areas.corners, areas.primaryCount, extents)) return kClipOutUnchanged;
  if (spareInSecondary && AnyQuadBoxContains(areas.Secondary(), areas.secondaryCount, extents))
    return kClipOutUnchanged;
  return kCutFurther;
}

// Takes over the element, deleting it when there is no page. Stepping the cursor on after each
// insertion keeps successive pieces in the order they were emitted.
void InsertBeforeCursor(ZODElement* element, ZODPageContext* page) {
  if (!page) {
    delete element;
    return;
  }
  ZODElementGroup& group = page->GetCurrentGroup();
  group.InsertAtCursor(element);
  group.Next();
}

void EmitLoopsAsElements(const CEvaluatableLoopList& loops, ZODPageContext* page, bool strokeEdge, bool asPolygon) {
  if (!page) return;
  for (const CEvaluatableLoop& loop : loops.GetLoops()) {
    for (const auto& segment : loop.GetSegments()) {
      if (segment->GetKind() == kLineSegment) {
        DLPoint start;
        DLPoint end;
        static_cast<const CEvaluatableLineSegment&>(*segment).GetEndPoints(start, end);
        InsertLineSegment(start, end, page);
      } else if (segment->GetKind() == kPolyLineSegment) {
        const auto& polyline = static_cast<const CEvaluatablePolyLineSegment&>(*segment);
        // The record only points at these points, so the copy has to outlive the InsertRecord
        // call.
        const std::vector<DLPoint> copy(polyline.GetPoints(), polyline.GetPoints() + polyline.GetCount());
        const DLInsertFlaggedPoints record{static_cast<uint8_t>(asPolygon && strokeEdge ? 1 : 0), polyline.GetCount(),
                                           copy.data()};
        InsertRecord(asPolygon ? TypeCode::kPolygon : TypeCode::kPolyLine, &record, page);
      }
    }
  }
}

// Each edge becomes line segments of its own. An edge clear of bounds keeps its exact end points,
// and one for which the clipping yields no pieces disappears.
void ClipPolylineWithRectangles(const DLPoint* points, int32_t count, const DLPoint* areas, int32_t a, int32_t b,
                                const DLRect& bounds, ZODPageContext* page) {
  if (!points || count < 2 || !page) return;
  for (int32_t i = 1; i < count; ++i) {
    const DLPoint& start = points[i - 1];
    const DLPoint& end = points[i];
    DLRect edge(start);
    edge.AddPoint(end);
    if (!StrictlyOverlaps(edge, bounds)) {
      InsertLineSegment(start, end, page);
      continue;
    }
    std::vector<DLDoubleSegment> pieces;
    ClipSegmentWithRectangles(start, end, areas, a, b, pieces);
    for (const DLDoubleSegment& piece : pieces) {
      InsertLineSegment({static_cast<float>(piece.start.x), static_cast<float>(piece.start.y)},
                        {static_cast<float>(piece.end.x), static_cast<float>(piece.end.y)}, page);
    }
  }
}

// Extents of 20 by 30 give 0.06; 100 by 100 would give 1 and is held to 0.1.
float LineCutTolerance(const DLRect& extents) {
  return std::min(0.1f, extents.GetWidth() * extents.GetHeight() * 0.0001f);
}

void CutLoopsAsLines(const CEvaluatableLoopList& loops, float tolerance, const ZODBurnAreas& areas,
                     ZODPageContext* page) {
  for (const CEvaluatableLoop& loop : loops.GetLoops()) {
    // A fresh pathifier for each loop keeps the end of one loop from being joined to the start of
    // the next.
    CSimplePathifier points;
    loop.Emit(points, tolerance);
    points.EndFigure(loop.IsClosed());
    ClipPolylineWithRectangles(points.GetPoints(), points.GetCount(), areas.corners, areas.primaryCount,
                               areas.secondaryCount, areas.bounds, page);
  }
}

CEvaluatableLoopList CutLoopsAsArea(const CEvaluatableLoopList& loops, const ZODBurnAreas& areas) {
  CEvaluatableLoopList pieces;
  ClipPolygonWithRectangles(areas.corners, areas.primaryCount, areas.secondaryCount, areas.bounds, loops, pieces);
  return pieces;
}

}  // namespace OXU
