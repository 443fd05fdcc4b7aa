// Text ranges against the document's text: candidates outside the region limit or already
// redacted dropped, and hits with the words around them.
#include <algorithm>

#include "displaylist/document/ZODDocument.h"
#include "geometry/CPointList.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "displaylist/document/ZODTextIndex.h"
#include "markup/model/IRedlineableDocument.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

namespace {

// Whether first..last lies inside one of the page's (first, last) pairs.
bool InsideOne(const std::vector<int32_t>& pairs, int32_t first, int32_t last) {
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (first >= pairs[i] && first <= pairs[i + 1] && last >= pairs[i] && last <= pairs[i + 1]) return true;
  return false;
}

// The region of the page that the limit (fractions of the page) stands for.
DLRect RegionOnPage(const DLRect& limit, const DLRect& page) {
  const float width = page.GetWidth(), height = page.GetHeight();
  DLRect region = DLRect(DLPoint(page.minX + width * limit.minX, page.minY + height * limit.minY));
  region.AddPoint(DLPoint(page.minX + width * limit.maxX, page.minY + height * limit.maxY));
  return region;
}

}  // namespace

void ZODRedlineableController::LimitRangesToRegion(std::vector<ZODTextHighlight>& ranges) {
  ZODDocument* document = GetDocument();
  if (GetView() == nullptr || document == nullptr || redlineableView_ == nullptr ||
      regionLimit_.GetWidth() == 0 || regionLimit_.GetHeight() == 0)
    return;
  // The outline of a range on each text element it touches: for a rectangular region all of
  // its characters lie inside exactly when every corner of those outlines does.
  auto outside = [&](const ZODTextHighlight& range) {
    DLRect extents;
    if (!document->LoadPage(range.page) || !document->GetPageExtents(extents, range.page)) return true;
    const DLRect region = RegionOnPage(regionLimit_, extents);
    CPointList corners;
    if (document->ForwardPageCall(corners, range.page, range.first, range.last) <= 0) return true;
    for (int i = 0; i < corners.GetCount(); ++i)
      if (!region.ContainsPoint(corners.GetPoints()[i])) return true;
    return false;
  };
  ranges.erase(std::remove_if(ranges.begin(), ranges.end(), outside), ranges.end());
}

void ZODRedlineableController::RemoveRedactedRanges(int, std::vector<ZODTextHighlight>& ranges, int& flagged) {
  IRedlineableDocument* layer = MarkupLayer();
  if (layer == nullptr || ranges.empty()) return;
  std::vector<std::vector<int32_t>> redacted;
  layer->CollectRedactionRanges(redacted);
  auto dropped = [&](const ZODTextHighlight& range) {
    if (range.page < 0 || static_cast<size_t>(range.page) >= redacted.size() ||
        !InsideOne(redacted[range.page], range.first, range.last))
      return false;
    if (range.flag != 0) ++flagged;
    return true;
  };
  ranges.erase(std::remove_if(ranges.begin(), ranges.end(), dropped), ranges.end());
}

int ZODRedlineableController::GetTextContext(const std::vector<ZODTextHighlight>& hits, int wordsBefore,
                                             int wordsAfter, DLString& before, DLString& hit, DLString& after) {
  ZODDocument* document = GetDocument();
  if (GetView() == nullptr || document == nullptr) return 0;
  int given = 0;
  for (const ZODTextHighlight& range : hits)
    if (document->GetTextIndex()->GetHitContext(range.page, range.first, range.last, wordsBefore, wordsAfter, before,
                                                hit, after))
      ++given;
  return given;
}

}  // namespace OXU
