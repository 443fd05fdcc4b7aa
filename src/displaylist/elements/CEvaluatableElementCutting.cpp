// Cutting a path by burn areas: filled loops under the areas are cut as regions and come back
// as rectangles; outlines are cut as lines.
#include <algorithm>
#include <vector>

#include "displaylist/elements/CEvaluatableElement.h"
#include "displaylist/elements/ZODAreaCutting.h"
#include "geometry/AreaCutting.h"
#include "geometry/CSimplePathifier.h"

namespace OXU {

namespace {

DLRect QuadBox(const DLPoint* quad) {
  DLRect box(quad[0]);
  for (int i = 1; i < 4; ++i) box.AddPoint(quad[i]);
  return box;
}

struct AreaBoxes {
  std::vector<DLRect> primary;
  // Only primary quadrilaterals that are their own bounding box may remove a loop whole: a box
  // around a slanted area reaches beyond it.
  std::vector<bool> primaryIsBox;
  std::vector<DLRect> secondary;
};

AreaBoxes CollectBoxes(const DLPoint* corners, int primaryCount, int secondaryCount) {
  AreaBoxes boxes;
  for (int q = 0; q + 4 <= primaryCount; q += 4) {
    DLRect exact;
    boxes.primary.push_back(QuadBox(corners + q));
    boxes.primaryIsBox.push_back(IsAxisAlignedRectangle(corners + q, 4, exact));
  }
  for (int q = 0; q + 4 <= secondaryCount; q += 4) boxes.secondary.push_back(QuadBox(corners + primaryCount + q));
  return boxes;
}

bool AnyContains(const std::vector<DLRect>& boxes, const DLRect& r) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const DLRect& box) { return box.ContainsRect(r, 0.0f); });
}

bool AnyOverlaps(const std::vector<DLRect>& boxes, const DLRect& r) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const DLRect& box) { return box.Overlaps(r); });
}

// Each loop flattened and cut edge by edge; the pieces outside the areas come back as lines.
void CutOutlinesAsLines(const CEvaluatableLoopList& loops, const DLRect& extents, const DLPoint* corners,
                        int primaryCount, int secondaryCount, const DLRect& bounds, ZODPageContext* page) {
  const float tolerance = std::min(0.1f, extents.GetWidth() * extents.GetHeight() * 0.0001f);
  for (const CEvaluatableLoop& loop : loops.GetLoops()) {
    CSimplePathifier points;
    loop.Emit(points, tolerance);
    points.EndFigure(loop.IsClosed());
    ClipPolylineWithRectangles(points.GetPoints(), points.GetCount(), corners, primaryCount, secondaryCount, bounds,
                               page);
  }
}

}  // namespace

int CEvaluatableElement::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                           const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  if (clip_ || !corners) return kClipOutUnchanged;
  if (primaryCount == 4 && secondaryCount == 0 && bounds.ContainsRect(extents_, 0.0f)) return kClipOutRemove;
  if (!extents_.Overlaps(bounds)) return kClipOutUnchanged;
  const AreaBoxes boxes = CollectBoxes(corners, primaryCount, secondaryCount);
  if (AnyContains(boxes.secondary, extents_)) return kClipOutUnchanged;
  if (filled_) return CutAsArea(corners, primaryCount, secondaryCount, bounds, page);
  CutOutlinesAsLines(loops_, extents_, corners, primaryCount, secondaryCount, bounds, page);
  return kClipOutRemove;
}

int CEvaluatableElement::CutAsArea(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                                   ZODPageContext* page) {
  const AreaBoxes boxes = CollectBoxes(corners, primaryCount, secondaryCount);
  CEvaluatableLoopList cut;
  size_t removed = 0;
  for (CEvaluatableLoop& loop : loops_.GetLoops()) {
    DLRect box;
    loop.GetExtents(box);
    if (AnyContains(boxes.secondary, box)) continue;
    bool insidePrimary = false;
    for (size_t i = 0; i < boxes.primary.size() && !insidePrimary; ++i)
      insidePrimary = boxes.primaryIsBox[i] && boxes.primary[i].ContainsRect(box, 0.0f);
    // A loop that reaches a secondary area keeps the spot under it, so it is cut even when a
    // primary area covers it whole.
    if (insidePrimary && !AnyOverlaps(boxes.secondary, box)) {
      loop = CEvaluatableLoop();
      ++removed;
    } else if (AnyOverlaps(boxes.primary, box) || AnyOverlaps(boxes.secondary, box)) {
      cut.GetLoops().push_back(std::move(loop));
      loop = CEvaluatableLoop();
    }
  }
  int answer = removed == loops_.GetLoops().size() ? kClipOutRemove : kClipOutUnchanged;
  if (cut.GetLoops().empty()) return answer;

  // The pieces are filled rectangles; drawing their edges would draw seams across the shape,
  // so the outline of what was cut is cut as lines of its own.
  CEvaluatableLoopList pieces;
  ClipPolygonWithRectangles(corners, primaryCount, secondaryCount, bounds, cut, pieces);
  EmitLoopsAsElements(pieces, page, false, true);
  if (stroked_) CutOutlinesAsLines(cut, extents_, corners, primaryCount, secondaryCount, bounds, page);
  return answer | kClipOutInserted;
}

}  // namespace OXU
