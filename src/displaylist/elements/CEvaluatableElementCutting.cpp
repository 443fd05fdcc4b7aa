// Cutting a path by burn areas: filled loops under the areas are cut as regions and come back
// as rectangles; outlines are cut as lines.
#include <vector>

#include "displaylist/elements/CEvaluatableElement.h"
#include "displaylist/elements/ZODAreaCutting.h"
#include "geometry/AreaCutting.h"

namespace OXU {

namespace {

// Only primary quadrilaterals that are their own bounding box may remove a loop whole: a box
// around a slanted area reaches beyond it.
bool InsideAxisAlignedPrimary(const ZODBurnAreas& areas, const DLRect& box) {
  for (int q = 0; q + 4 <= areas.primaryCount; q += 4) {
    DLRect exact;
    if (IsAxisAlignedRectangle(areas.corners + q, 4, exact) && QuadBounds(areas.corners + q).ContainsRect(box, 0.0f))
      return true;
  }
  return false;
}

}  // namespace

int CEvaluatableElement::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                           const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  if (clip_) return kClipOutUnchanged;
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, true);
  if (precheck != kCutFurther) return precheck;
  if (filled_) return CutAsArea(areas, page);
  CutLoopsAsLines(loops_, LineCutTolerance(extents_), areas, page);
  return kClipOutRemove;
}

int CEvaluatableElement::CutAsArea(const ZODBurnAreas& areas, ZODPageContext* page) {
  const DLPoint* secondary = areas.Secondary();
  CEvaluatableLoopList cut;
  size_t removed = 0;
  for (CEvaluatableLoop& loop : loops_.GetLoops()) {
    DLRect box;
    loop.GetExtents(box);
    if (AnyQuadBoxContains(secondary, areas.secondaryCount, box)) continue;
    const bool reachesSecondary = AnyQuadBoxOverlaps(secondary, areas.secondaryCount, box);
    // A loop that reaches a secondary area keeps the spot under it, so it is cut even when a
    // primary area covers it whole.
    if (!reachesSecondary && InsideAxisAlignedPrimary(areas, box)) {
      loop = CEvaluatableLoop();
      ++removed;
    } else if (reachesSecondary || AnyQuadBoxOverlaps(areas.corners, areas.primaryCount, box)) {
      cut.GetLoops().push_back(std::move(loop));
      loop = CEvaluatableLoop();
    }
  }
  const int answer = removed == loops_.GetLoops().size() ? kClipOutRemove : kClipOutUnchanged;
  if (cut.GetLoops().empty()) return answer;

  // The pieces are filled rectangles; drawing their edges would draw seams across the shape,
  // so the outline of what was cut is cut as lines of its own.
  EmitLoopsAsElements(CutLoopsAsArea(cut, areas), page, false, true);
  if (stroked_) CutLoopsAsLines(cut, LineCutTolerance(extents_), areas, page);
  return answer | kClipOutInserted;
}

}  // namespace OXU
