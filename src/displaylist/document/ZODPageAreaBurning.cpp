#include "displaylist/document/ZODPageAreaBurning.h"

#include <algorithm>
#include <cmath>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageRecordKinds.h"
#include "displaylist/document/ZODPageTextRedaction.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/AreaCutting.h"
#include "geometry/DLRect.h"

namespace OXU {

namespace {

using namespace TypeCode;

// A block insert draws a definition that other inserts share, so it cannot be cut in place: one
// that reaches into the areas leaves the page whole, unless a secondary area keeps all of it.
int BurnBlockInsert(ZODElement& insert, const DLPoint* corners, int primaryCount, int secondaryCount,
                    const DLRect& bounds) {
  DLRect extents;
  if (!insert.GetExtents(extents, nullptr) || !extents.Overlaps(bounds)) return kClipOutUnchanged;
  return AnyQuadBoxContains(corners + primaryCount, secondaryCount, extents) ? kClipOutUnchanged : kClipOutRemove;
}

bool IsFinite(const DLPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// The page's extents and every corner of the areas are finite.
bool AreFinite(const ZODPage& page, const DLPoint* corners, int count) {
  const DLRect extents = page.GetExtents();
  if (!IsFinite(DLPoint{extents.minX, extents.minY}) || !IsFinite(DLPoint{extents.maxX, extents.maxY})) return false;
  return std::all_of(corners, corners + count, IsFinite);
}

}  // namespace

ZODBurnResult BurnAreas(ZODPage& page, const DLPoint* corners, int primaryCount, int secondaryCount,
                        uint32_t blankColorRef) {
  ZODBurnResult result;
  if (!corners || primaryCount < 4) return result;
  if (secondaryCount < 0 || !AreFinite(page, corners, primaryCount + secondaryCount)) {
    result.refused = true;
    return result;
  }
  // Cut pieces go where the pass stands: in the main list.
  page.CloseBlockDefinition();
  ZODDisplayList& list = page.GetDisplayList();
  RedactTextUnderAreas(list, corners, primaryCount, secondaryCount);

  DLRect bounds(corners[0]);
  for (int i = 1; i < primaryCount + secondaryCount; ++i) bounds.AddPoint(corners[i]);

  list.Rewind();
  while (list.Next()) {
    ZODElement* element = list.Current();
    if (IsClipRecord(*element)) continue;
    const uint32_t code = element->GetTypeCode();
    bool changed = false;
    const int answer = IsBlockInsert(code)
                           ? BurnBlockInsert(*element, corners, primaryCount, secondaryCount, bounds)
                           : element->ClipOutRectangles(corners, primaryCount, secondaryCount, bounds, &page,
                                                        changed, 0, static_cast<int>(blankColorRef));
    if (answer != kClipOutUnchanged || changed) {
      if (IsRasterRecord(code))
        result.rasterRemoved = true;
      else if (code != kTruetypeText)
        result.vectorRemoved = true;
    }
    if (answer & kClipOutRemove) {
      // Cutting leaves the cursor on the element; make sure before it goes.
      if (list.Current() != element) list.MoveTo(element);
      const bool first = list.GetCursorNode() == list.GetBeginNode();
      list.DeleteAt(list.GetCursorNode());
      // Deleting the first element leaves the cursor on its successor, which is still to come.
      if (first) list.Rewind();
    }
  }
  page.NoteBurntArea(corners, primaryCount, secondaryCount);
  return result;
}

}  // namespace OXU
