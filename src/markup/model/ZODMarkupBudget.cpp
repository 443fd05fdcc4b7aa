#include "markup/model/ZODMarkupBudget.h"

#include <mutex>

#include "displaylist/elements/ZODPageBudget.h"
#include "foundation/Settings.h"
#include "foundation/WarningList.h"

namespace OXU {

namespace {

// The warning of a markup document that cannot be read.
constexpr int kWarningBadDocument = 12;

std::mutex& LimitsLock() {
  static std::mutex lock;
  return lock;
}

ZODMarkupLimits& ProcessLimits() {
  static ZODMarkupLimits limits;
  return limits;
}

int64_t SettingOr(CSettings& settings, int32_t key, int64_t fallback) {
  const int value = settings.GetInt(kSettingsSectionLoadOptions, key);
  return value > 0 ? value : fallback;
}

}  // namespace

ZODMarkupLimits MarkupLimitsFromSettings(CSettings& settings) {
  const ZODMarkupLimits defaults;
  ZODMarkupLimits limits;
  limits.pointsPerMarkup = SettingOr(settings, kKeyMarkupMaxPoints, defaults.pointsPerMarkup);
  limits.markupsPerPage = SettingOr(settings, kKeyMarkupMaxPerPage, defaults.markupsPerPage);
  limits.imageBytes = SettingOr(settings, kKeyMarkupMaxImageBytes, defaults.imageBytes);
  return limits;
}

ZODMarkupLimits GetMarkupLimits() {
  std::lock_guard<std::mutex> hold(LimitsLock());
  return ProcessLimits();
}

void SetMarkupLimits(const ZODMarkupLimits& limits) {
  std::lock_guard<std::mutex> hold(LimitsLock());
  ProcessLimits() = limits;
}

bool ZODMarkupBudget::Charge(int64_t& spent, int64_t amount, int64_t limit, const char16_t* what) {
  if (IsRefused()) return false;
  if (amount >= 0 && amount <= limit - spent) {
    spent += amount;
    return true;
  }
  reason_.Format(u"more than %I64d %s", static_cast<long long>(limit), what);
  return false;
}

bool ZODMarkupBudget::ChargeMarkup() { return Charge(markups_, 1, limits_.markupsPerPage, u"markups on one page"); }

bool ZODMarkupBudget::ChargePoints(int64_t count) {
  return Charge(points_, count, limits_.pointsPerMarkup, u"points in one markup");
}

bool ZODMarkupBudget::ChargeImageBytes(int64_t bytes) {
  return Charge(imageBytes_, bytes, limits_.imageBytes, u"bytes of embedded pictures");
}

void ZODMarkupBudget::WarnRefused(const DLString& fileName) const {
  DLString message;
  message.Format(u"Markup file beyond its budget (%s): %s", reason_.GetData(), fileName.GetData());
  GetWarningList().AddWarning(kWarningBadDocument, message);
}

}  // namespace OXU
