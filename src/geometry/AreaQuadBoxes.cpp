/*
 * Judges quadrilaterals by their axis-parallel bounding boxes alone, so a slanted area answers as
 * the whole box around it; the three queries share one scan that stops at the first match.
 */
#include <algorithm>

#include "geometry/AreaCutting.h"

namespace OXU {

namespace {

template <typename Test>
bool AnyQuadBox(const DLPoint* quads, int32_t count, Test test) {
  if (!quads) return false;
  // An incomplete last group is skipped: with a count of 10, the groups at 0 and 4 are tested.
  for (int32_t q = 0; q + 4 <= count; q += 4)
    if (test(QuadBounds(quads + q))) return true;
  return false;
}

}  // namespace

DLRect QuadBounds(const DLPoint* quad) {
  DLRect box(quad[0]);
  for (int i = 1; i < 4; ++i) box.AddPoint(quad[i]);
  return box;
}

bool AnyQuadBoxContains(const DLPoint* quads, int32_t count, const DLRect& r) {
  return AnyQuadBox(quads, count, [&r](const DLRect& box) { return box.ContainsRect(r, 0.0f); });
}

bool AnyQuadBoxOverlaps(const DLPoint* quads, int32_t count, const DLRect& r) {
  return AnyQuadBox(quads, count, [&r](const DLRect& box) { return box.Overlaps(r); });
}

bool AnyQuadBoxHolds(const DLPoint* quads, int32_t count, const DLPoint& p) {
  return AnyQuadBox(quads, count, [&p](const DLRect& box) { return box.ContainsPoint(p); });
}

}  // namespace OXU
