#include "displaylist/elements/ZODPageBudget.h"

#include <mutex>

#include "foundation/Settings.h"

namespace OXU {

namespace {

std::mutex& LimitsLock() {
  static std::mutex lock;
  return lock;
}

ZODPageLimits& ProcessLimits() {
  static ZODPageLimits limits;
  return limits;
}

int64_t SettingOr(CSettings& settings, int32_t key, int64_t fallback) {
  const int value = settings.GetInt(kSettingsSectionLoadOptions, key);
  return value > 0 ? value : fallback;
}

bool Charge(int64_t& spent, int64_t amount, int64_t limit) {
  if (amount < 0 || amount > limit - spent) return false;
  spent += amount;
  return true;
}

}  // namespace

ZODPageLimits PageLimitsFromSettings(CSettings& settings) {
  const ZODPageLimits defaults;
  ZODPageLimits limits;
  limits.inflatedBytes = SettingOr(settings, kKeyPageMaxInflatedBytes, defaults.inflatedBytes);
  limits.elements = SettingOr(settings, kKeyPageMaxElements, defaults.elements);
  limits.points = SettingOr(settings, kKeyPageMaxPoints, defaults.points);
  limits.rasterPixels = SettingOr(settings, kKeyPageMaxRasterPixels, defaults.rasterPixels);
  return limits;
}

ZODPageLimits GetPageLimits() {
  std::lock_guard<std::mutex> hold(LimitsLock());
  return ProcessLimits();
}

void SetPageLimits(const ZODPageLimits& limits) {
  std::lock_guard<std::mutex> hold(LimitsLock());
  ProcessLimits() = limits;
}

bool ZODPageBudget::ChargeElement() { return Charge(elements_, 1, limits_.elements); }

bool ZODPageBudget::ChargePoints(int64_t count) { return Charge(points_, count, limits_.points); }

bool ZODPageBudget::ChargePixels(int64_t width, int64_t height) {
  if (width < 1 || height < 1 || width > limits_.rasterPixels || height > limits_.rasterPixels) return false;
  return Charge(pixels_, width * height, limits_.rasterPixels);
}

}  // namespace OXU
