// Link detection on a page's text (see LinkDetection.h for what reads as an address).
#include <vector>

#include "displaylist/document/LinkDetection.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/DLHyperLinkEntry.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CPointList.h"

namespace OXU {

namespace {

constexpr int32_t kUrlLinkType = 1;

DLPoint QuadCentre(const DLPoint* quad) {
  return DLPoint{(quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4.0f,
                 (quad[0].y + quad[1].y + quad[2].y + quad[3].y) / 4.0f};
}

// One covered centre is enough to drop the whole detected link: an address broken over two lines
// gets no new record even if an existing link lies on just one of them.
bool UnderExistingLink(const std::vector<DLHyperLinkEntry>& links, const CPointList& corners, int quads) {
  for (int q = 0; q < quads; ++q) {
    const DLPoint centre = QuadCentre(corners.GetPoints() + 4 * q);
    for (const DLHyperLinkEntry& link : links) {
      if (link.extents.ContainsPoint(centre)) return true;
    }
  }
  return false;
}

}  // namespace

void ZODPage::ScanHyperlinks() {
  // A host that defers the text lines wants the page without laying out its text now.
  if (AreTextLinesDeferred()) return;
  DLString text;
  GetText(text);
  const std::vector<DetectedLink> found = FindLinksInText(std::u16string_view(text.GetData(), text.GetLength()));
  if (found.empty()) return;
  std::vector<DLHyperLinkEntry> existing;
  // Collected once before the loop, so records inserted below are not compared with links found
  // later in the same scan.
  GetDisplayList().CollectHyperLinks(existing, nullptr);
  for (const DetectedLink& link : found) {
    CPointList corners;
    const int quads = GetTextRectangles(link.first, link.last, corners);
    if (quads <= 0 || UnderExistingLink(existing, corners, quads)) continue;
    // The last index is inclusive: first 5 and last 9 give 9 - 5 + 1 = 5 characters.
    const DLString label = text.Mid(link.first, link.last - link.first + 1);
    // Each quadrilateral gets its own record, and all of them carry the full label and target, so
    // every piece of a broken address leads to the same place.
    for (int q = 0; q < quads; ++q) {
      const DLPoint* c = corners.GetPoints() + 4 * q;
      // The first corner is repeated to close the outline, hence five points.
      const DLPoint outline[5] = {c[0], c[1], c[2], c[3], c[0]};
      DLInsertHyperLink record{5, outline, label.GetData(), link.target.GetData(), kUrlLinkType};
      InsertRecordBeforeEnd(TypeCode::kHyperLink, &record);
    }
  }
}

}  // namespace OXU
