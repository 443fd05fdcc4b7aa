/*
 * Finds text under quads as ranges of the running character index and erases text by such ranges.
 * RedactTextUnderAreas joins the two steps: it collects the ranges under the primary quads, takes
 * away those under the secondary quads and erases the rest. CloseErasedRuns is a separate step
 * that the caller runs afterwards.
 */
#include "displaylist/document/ZODPageTextRedaction.h"

#include <algorithm>

#include "displaylist/document/SubtractRangeSets.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/DLRect.h"

namespace OXU {

namespace {
constexpr int kQuadPoints = 4;
}  // namespace

void FindTextInQuads(ZODDisplayList& list, const DLPoint* corners, int pointCount, std::vector<int>& starts,
                     std::vector<int>& ends) {
  // Points left over after the last full group of four are ignored: 10 points make two quads.
  for (int q = 0; q + kQuadPoints <= pointCount; q += kQuadPoints) {
    DLRect bounds(corners[q]);
    for (int i = 1; i < kQuadPoints; ++i) bounds.AddPoint(corners[q + i]);
    // Each quad walks the whole list again, so numbering restarts at 0.
    int runningIndex = 0;
    list.FindTextInPolygon(corners + q, kQuadPoints, bounds, runningIndex, starts, ends);
  }
}

void EraseTextRange(ZODDisplayList& list, int first, int last) {
  if (first > last) std::swap(first, last);
  int runningIndex = 0;
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) {
    ZODElement* element = *it;
    if (!element || element->GetTypeCode() != TypeCode::kTruetypeText) continue;
    // Shadow copies are left to the areas (they erase what lies under them), so that a range
    // never reaches a run merely taken for a copy of the text erased.
    const auto* text = dynamic_cast<const ZODDrawTruetypeText*>(element);
    // A skipped shadow does not advance runningIndex, which agrees with ZODPageTextOrder, where
    // shadows take no numbers.
    if (text == nullptr || !text->IsShadow()) element->EraseTextRange(runningIndex, first, last);
  }
}

bool CloseErasedRuns(ZODDisplayList& list) {
  bool closed = false;
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) {
    ZODElement* element = *it;
    if (element != nullptr && element->GetTypeCode() == TypeCode::kTruetypeText)
      closed = static_cast<ZODDrawTruetypeText*>(element)->CloseErasedRuns() || closed;
  }
  return closed;
}

// Both counts are in points, and the secondary quads follow the primary ones in `corners`.
void RedactTextUnderAreas(ZODDisplayList& list, const DLPoint* corners, int primaryCount, int secondaryCount) {
  std::vector<int> coveredStarts, coveredEnds, keptStarts, keptEnds;
  FindTextInQuads(list, corners, primaryCount, coveredStarts, coveredEnds);
  if (coveredStarts.empty()) return;
  FindTextInQuads(list, corners + primaryCount, secondaryCount, keptStarts, keptEnds);
  std::vector<int> starts, ends;
  SubtractRangeSets(coveredStarts, coveredEnds, keptStarts, keptEnds, starts, ends);
  // The ranges were all found before the first erasure, so this loop relies on erased characters
  // keeping their numbers.
  for (size_t i = 0; i < starts.size(); ++i) EraseTextRange(list, starts[i], ends[i]);
}

}  // namespace OXU
