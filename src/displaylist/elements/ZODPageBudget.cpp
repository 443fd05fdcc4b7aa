#include "displaylist/elements/ZODPageBudget.h"

namespace OXU {

namespace {

bool Charge(int64_t& spent, int64_t amount, int64_t limit) {
  if (amount < 0 || amount > limit - spent) return false;
  spent += amount;
  return true;
}

}  // namespace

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

void SetPageLimits(const ZODPageLimits& limits) { ProcessLimits<ZODPageLimits>::Set(limits); }

bool ZODPageBudget::ChargeElement() { return Charge(elements_, 1, limits_.elements); }

bool ZODPageBudget::ChargePoints(int64_t count) { return Charge(points_, count, limits_.points); }

bool ZODPageBudget::ChargePixels(int64_t width, int64_t height) {
  if (width < 1 || height < 1 || width > limits_.rasterPixels || height > limits_.rasterPixels) return false;
  return Charge(pixels_, width * height, limits_.rasterPixels);
}

}  // namespace OXU
