/*
 * Counts what a markup file asks for and refuses it once a limit is passed. Each public charge
 * goes through Charge with its own counter, limit and wording, and the first failure stores a
 * reason. That reason is also the refused state, so later charges of every kind fail and
 * WarnRefused has its text.
 */
#include "markup/model/ZODMarkupBudget.h"

#include "foundation/LoadOptionLimits.h"
#include "foundation/WarningList.h"

namespace OXU {

namespace {

// The warning of a markup document that cannot be read.
constexpr int kWarningBadDocument = 12;

}  // namespace

// Each default doubles as the fallback for its key. measureCategories has no key here and keeps
// 10000.
ZODMarkupLimits MarkupLimitsFromSettings(CSettings& settings) {
  const ZODMarkupLimits defaults;
  ZODMarkupLimits limits;
  limits.pointsPerMarkup = LoadOptionLimit(settings, kKeyMarkupMaxPoints, defaults.pointsPerMarkup);
  limits.markupsPerPage = LoadOptionLimit(settings, kKeyMarkupMaxPerPage, defaults.markupsPerPage);
  limits.imageBytes = LoadOptionLimit(settings, kKeyMarkupMaxImageBytes, defaults.imageBytes);
  return limits;
}

ZODMarkupLimits GetMarkupLimits() { return ProcessLimits<ZODMarkupLimits>::Get(); }

void SetMarkupLimits(const ZODMarkupLimits& limits) { ProcessLimits<ZODMarkupLimits>::Set(limits); }

// The first reason stands, because a refused budget returns before Format. StartPage and
// StartPoints reset counters but leave the refusal. With markupsPerPage at 100000 the reason reads
// "more than 100000 markups on one page".
bool ZODMarkupBudget::Charge(int64_t& spent, int64_t amount, int64_t limit, const char16_t* what) {
  if (IsRefused()) return false;
  if (ChargeWithin(spent, amount, limit)) return true;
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

bool ZODMarkupBudget::ChargeMeasureCategory() {
  return Charge(measureCategories_, 1, limits_.measureCategories, u"measure categories");
}

void ZODMarkupBudget::WarnRefused(const DLString& fileName) const {
  DLString message;
  message.Format(u"Markup file beyond its budget (%s): %s", reason_.GetData(), fileName.GetData());
  GetWarningList().AddWarning(kWarningBadDocument, message);
}

}  // namespace OXU
