// Cutting the line primitives by burn areas. Lines are cut piece by piece, filled shapes as
// regions; what remains outside the areas stays in the page, in the element itself or in new
// elements inserted before it.
#include <memory>
#include <vector>

#include "displaylist/elements/ZODAreaCutting.h"
#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDrawEllipse.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawPointRun.h"
#include "displaylist/elements/ZODElementGroup.h"
#include "displaylist/elements/ZODPageContext.h"
#include "geometry/AreaCutting.h"
#include "geometry/CEvaluatablePolyLineSegment.h"
#include "geometry/CSimplePathifier.h"

namespace OXU {

namespace {

// An empty result means that nothing of the segment survives; the callers take that as removal.
std::vector<DLDoubleSegment> PiecesOutside(const DLPoint& start, const DLPoint& end, const ZODBurnAreas& areas) {
  std::vector<DLDoubleSegment> pieces;
  ClipSegmentWithRectangles(start, end, areas.corners, areas.primaryCount, areas.secondaryCount, pieces);
  return pieces;
}

DLPoint ToPoint(const DLDoublePoint& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// The loop starts out closed, as an area cut needs; a caller that wants an open line must clear
// that on the loop afterwards.
CEvaluatableLoopList ClosedLoopOf(std::unique_ptr<CEvaluatableSegment> segment) {
  CEvaluatableLoop loop;
  loop.SetClosed(true);
  loop.AddSegment(std::move(segment));
  CEvaluatableLoopList list;
  list.GetLoops().push_back(std::move(loop));
  return list;
}

CEvaluatableLoopList ClosedPolygonLoop(const std::vector<DLPoint>& points) {
  std::vector<float> xy;
  for (const DLPoint& p : points) xy.insert(xy.end(), {p.x, p.y});
  auto polyline = std::make_unique<CEvaluatablePolyLineSegment>();
  polyline->SetPoints(xy.data(), static_cast<int32_t>(points.size()), 0.0f);
  return ClosedLoopOf(std::move(polyline));
}

// The points of a polyline, closed ones ending back at their first point.
std::vector<DLPoint> EdgePoints(const std::vector<DLPoint>& points, bool closed) {
  std::vector<DLPoint> edges = points;
  // Points A, B, C become A, B, C, A. Two points are left as they are, since a closing edge would
  // only retrace the one between them.
  if (closed && points.size() > 2) edges.push_back(points.front());
  return edges;
}

void CutEdges(const std::vector<DLPoint>& points, const ZODBurnAreas& areas, ZODPageContext* page) {
  ClipPolylineWithRectangles(points.data(), static_cast<int32_t>(points.size()), areas.corners, areas.primaryCount,
                             areas.secondaryCount, areas.bounds, page);
}

}  // namespace

// The first surviving piece stays in this element and each further one becomes a new element
// before it. If 0..10 is left as 0..4 and 6..10, this line becomes 0..4, a new one holds 6..10 and
// the answer is kClipOutInserted. With a single piece the answer is kClipOutUnchanged even if the
// end points moved.
int ZODDrawLineSegment::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                          const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  // The stored size is cleared ahead of the early returns, so no path keeps a size from before the
  // cut.
  StoreRecordSize(0);
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, false);
  // Any answer other than kCutFurther is already the final result for this element.
  if (precheck != kCutFurther) return precheck;
  const std::vector<DLDoubleSegment> pieces = PiecesOutside(start_, end_, areas);
  if (pieces.empty()) return kClipOutRemove;
  int answer = kClipOutUnchanged;
  for (size_t i = 1; i < pieces.size(); ++i) {
    auto* piece = new ZODDrawLineSegment();
    piece->SetPoints(ToPoint(pieces[i].start), ToPoint(pieces[i].end));
    InsertBeforeCursor(piece, page);
    answer = kClipOutInserted;
  }
  SetPoints(ToPoint(pieces[0].start), ToPoint(pieces[0].end));
  return answer;
}

int ZODDrawRun::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                                  ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  // The stored extents of a run stay empty; its two points are what it covers.
  const int precheck = PrecheckAreaCut(BoundsOf({start_, end_}), areas, true);
  if (precheck != kCutFurther) return precheck;
  const std::vector<DLDoubleSegment> pieces = PiecesOutside(start_, end_, areas);
  if (pieces.empty()) return kClipOutRemove;
  int answer = kClipOutUnchanged;
  for (size_t i = 1; i < pieces.size(); ++i) {
    // A new run takes over this run's colour and size, so the pieces look alike; only the end
    // points differ.
    const DLInsertRun record{ToPoint(pieces[i].start), ToPoint(pieces[i].end), {color_.red, color_.green, color_.blue},
                             size_};
    auto* piece = new ZODDrawRun();
    piece->Initialize(&record, DLMatrix(), page);
    InsertBeforeCursor(piece, page);
    answer = kClipOutInserted;
  }
  start_ = ToPoint(pieces[0].start);
  end_ = ToPoint(pieces[0].end);
  return answer;
}

int ZODDrawPoint::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                    const DLRect& bounds, ZODPageContext*, bool&, int, int) {
  StoreRecordSize(0);
  // Without areas, or outside their common bounds, the point stays and the quads need not be
  // searched.
  if (!corners || !bounds.ContainsPoint(position_)) return kClipOutUnchanged;
  // A point burns when a primary area holds it and no secondary area does; one inside both stays.
  // The secondary corners follow the primary ones in the same array, starting primaryCount points
  // in.
  const bool burnt = AnyQuadBoxHolds(corners, primaryCount, position_) &&
                     !AnyQuadBoxHolds(corners + primaryCount, secondaryCount, position_);
  return burnt ? kClipOutRemove : kClipOutUnchanged;
}

int ZODDrawPolyLine::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                       const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, true);
  if (precheck != kCutFurther) return precheck;
  // The element answers removal whatever the cut leaves, so the surviving parts have to reach the
  // page through this call. A set flag_ adds the closing edge to what is cut.
  CutEdges(EdgePoints(points_, flag_), areas, page);
  return kClipOutRemove;
}

// Points are taken in pairs, one line each. Lines clear of the bounds stay in the group, and the
// others leave it as separate segment elements, even if they come through the cut whole. Of three
// lines with one split in two, the group keeps four points and two new elements go in before it.
int ZODDrawLineGroup::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                        const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  if (points_.size() < 2) return kClipOutUnchanged;
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, true);
  if (precheck != kCutFurther) return precheck;
  int answer = kClipOutUnchanged;
  std::vector<DLPoint> kept;
  for (size_t i = 0; i + 1 < points_.size(); i += 2) {
    const DLPoint& start = points_[i];
    const DLPoint& end = points_[i + 1];
    if (!BoundsOf({start, end}).Overlaps(bounds)) {
      kept.insert(kept.end(), {start, end});
      continue;
    }
    for (const DLDoubleSegment& piece : PiecesOutside(start, end, areas)) {
      auto* line = new ZODDrawLineSegment();
      line->SetPoints(ToPoint(piece.start), ToPoint(piece.end));
      InsertBeforeCursor(line, page);
      // The answers combine as bits: when no line stays in the group but pieces were inserted, the
      // result holds both kClipOutInserted and kClipOutRemove.
      answer |= kClipOutInserted;
    }
  }
  points_ = std::move(kept);
  if (points_.empty()) return answer | kClipOutRemove;
  // The lines that left may have set the old bounds, so these are taken afresh from the ones kept.
  extents_ = BoundsOf(points_);
  return answer;
}

int ZODDrawPolygon::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                      const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, true);
  if (precheck != kCutFurther) return precheck;
  // The edge becomes a closed polyline of its own behind the fill, made while points_ still holds
  // the uncut outline. Clearing flag_ then keeps this polygon from also drawing edges along the
  // cuts.
  if (flag_ && page) {
    const DLInsertFlaggedPoints record{1, GetPointCount(), points_.data()};
    auto* edge = new ZODDrawPolyLine();
    edge->Initialize(&record, DLMatrix(), page);
    page->GetCurrentGroup().InsertAfterCursor(edge);
    flag_ = false;
  }
  const CEvaluatableLoopList pieces = CutLoopsAsArea(ClosedPolygonLoop(points_), areas);
  const auto& loops = pieces.GetLoops();
  // One remaining loop made of a single polyline fits back into this polygon, which keeps its
  // place in the list. Several loops, none, or other segment kinds go out as new elements instead.
  if (loops.size() == 1 && loops.front().GetSegments().size() == 1 &&
      loops.front().GetSegments().front()->GetKind() == kPolyLineSegment) {
    const auto& outline = static_cast<const CEvaluatablePolyLineSegment&>(*loops.front().GetSegments().front());
    points_.assign(outline.GetPoints(), outline.GetPoints() + outline.GetCount());
    extents_ = BoundsOf(points_);
    return kClipOutUnchanged;
  }
  EmitLoopsAsElements(pieces, page, false, true);
  return kClipOutReplaced;
}

int ZODDrawTriStrip::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                       const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, true);
  if (precheck != kCutFurther) return precheck;
  // Every three consecutive points are one triangle, cut on its own; what remains goes on as
  // strips of one triangle each.
  std::vector<ShadedTriangle> remains;
  bool changed = false;
  // Five points give three triangles: 0-1-2, 1-2-3 and 2-3-4. Adding to i rather than subtracting
  // from the unsigned size keeps strips of fewer than three points out of the loop.
  for (size_t i = 0; i + 2 < points_.size(); ++i) {
    ShadedTriangle triangle{{points_[i], points_[i + 1], points_[i + 2]}, {}};
    const TriangleBurn burn = BurnTriangle(triangle, corners, primaryCount, secondaryCount);
    if (!burn.cut) {
      // Untouched triangles are collected too, because a cut in any one of them replaces the whole
      // strip.
      remains.push_back(triangle);
      continue;
    }
    changed = true;
    remains.insert(remains.end(), burn.outside.begin(), burn.outside.end());
    for (const std::vector<ShadedTriangle>& spot : burn.spots) remains.insert(remains.end(), spot.begin(), spot.end());
  }
  // Nothing has been inserted up to here, so an uncut strip stays as a single element. If every
  // triangle burns away entirely, the loop below adds nothing and the strip still goes.
  if (!changed) return kClipOutUnchanged;
  for (const ShadedTriangle& piece : remains) {
    const DLInsertPoints record{3, piece.corners};
    auto* strip = new ZODDrawTriStrip();
    strip->Initialize(&record, DLMatrix(), page);
    InsertBeforeCursor(strip, page);
  }
  return kClipOutReplaced;
}

int ZODDrawEllipse::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                      const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, true);
  if (precheck != kCutFurther) return precheck;
  // The cut works on a copy of the arc. Its loop is closed, so for a filled shape the ends of a
  // partial arc are joined into an area.
  CEvaluatableLoopList outline = ClosedLoopOf(arc_.Clone());
  if (filled_) {
    // The pieces are filled rectangles whose edges would draw seams across the shape: the
    // outline is cut as lines of its own.
    EmitLoopsAsElements(CutLoopsAsArea(outline, areas), page, false, true);
    if (stroked_) CutLoopsAsLines(outline, LineCutTolerance(extents_), areas, page);
    return kClipOutReplaced;
  }
  // A stroked arc that is not a full turn is drawn open.
  outline.GetLoops().front().SetClosed(IsFullTurn());
  // The tolerance is derived from the extents of the whole ellipse, not from those of a piece.
  CutLoopsAsLines(outline, LineCutTolerance(extents_), areas, page);
  return kClipOutRemove;
}

}  // namespace OXU
