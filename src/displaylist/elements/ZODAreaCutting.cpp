#include "displaylist/elements/ZODAreaCutting.h"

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

namespace OXU {

namespace {

void InsertRecord(uint32_t typeCode, const void* record, ZODPageContext* page) {
  ZODElement* element = CreateDLElement(typeCode);
  if (!element) return;
  element->Initialize(record, DLMatrix(), page);
  ZODElementGroup& group = page->GetCurrentGroup();
  group.InsertAtCursor(element);
  group.Next();
}

void InsertLineSegment(const DLPoint& start, const DLPoint& end, ZODPageContext* page) {
  const DLInsertLineSegment record{start, end};
  InsertRecord(TypeCode::kLineSegment, &record, page);
}

bool StrictlyOverlaps(const DLRect& edge, const DLRect& bounds) {
  return edge.minX < bounds.maxX && edge.maxX > bounds.minX && edge.minY < bounds.maxY && edge.maxY > bounds.minY;
}

}  // namespace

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
        const std::vector<DLPoint> copy(polyline.GetPoints(), polyline.GetPoints() + polyline.GetCount());
        const DLInsertFlaggedPoints record{static_cast<uint8_t>(asPolygon && strokeEdge ? 1 : 0), polyline.GetCount(),
                                     copy.data()};
        InsertRecord(asPolygon ? TypeCode::kPolygon : TypeCode::kPolyLine, &record, page);
      }
    }
  }
}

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

}  // namespace OXU
