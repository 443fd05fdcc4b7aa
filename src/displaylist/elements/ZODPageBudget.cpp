/*
 * Loads the page limits from the settings, keeps them in a process-wide store, and charges a
 * page's elements, points and pixels against the copy its budget took at construction, so a later
 * SetPageLimits leaves a running budget unchanged.
 */
#include "displaylist/elements/ZODPageBudget.h"

namespace OXU {

ZODPageLimits PageLimitsFromSettings(CSettings& settings) {
  const ZODPageLimits defaults;
  ZODPageLimits limits;
  limits.inflatedBytes = LoadOptionLimit(settings, kKeyPageMaxInflatedBytes, defaults.inflatedBytes);
  limits.elements = LoadOptionLimit(settings, kKeyPageMaxElements, defaults.elements);
  limits.points = LoadOptionLimit(settings, kKeyPageMaxPoints, defaults.points);
  limits.rasterPixels = LoadOptionLimit(settings, kKeyPageMaxRasterPixels, defaults.rasterPixels);
  return limits;
}

ZODPageLimits GetPageLimits() { return ProcessLimits<ZODPageLimits>::Get(); }

void SetPageLimits(const ZODPageLimits& limits) {
  ProcessLimits<ZODPageLimits>::Set(limits);
  SetRasterPixelLimit(limits.rasterPixels);
}

bool ZODPageBudget::ChargeElement() { return ChargeWithin(elements_, 1, limits_.elements); }

bool ZODPageBudget::ChargePoints(int64_t count) { return ChargeWithin(points_, count, limits_.points); }

bool ZODPageBudget::ChargePixels(int64_t width, int64_t height) {
  // A side above the limit is refused before the multiplication: with the other side at least 1
  // the area would exceed it anyway, and the product stays at most the limit squared.
  if (width < 1 || height < 1 || width > limits_.rasterPixels || height > limits_.rasterPixels) return false;
  return ChargeWithin(pixels_, width * height, limits_.rasterPixels);
}

}  // namespace OXU
