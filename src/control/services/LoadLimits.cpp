/*
 * Turns the load options into page, markup and download limits and installs them for the whole
 * process.
 */
#include "control/services/LoadLimits.h"

#include "displaylist/elements/ZODPageBudget.h"
#include "foundation/LoadOptionLimits.h"
#include "foundation/Settings.h"
#include "markup/model/ZODMarkupBudget.h"

namespace OXU {

net::TransferLimits DownloadLimitsFromSettings(CSettings& settings) {
  const net::TransferLimits defaults;
  net::TransferLimits limits = net::GetTransferLimits();
  // The fallback is the built-in default, not the current limit, so applying the settings again
  // after a value was cleared restores the default.
  limits.totalSeconds = LoadOptionLimit(settings, kKeyDownloadMaxSeconds, defaults.totalSeconds);
  limits.minBytesPerSecond = LoadOptionLimit(settings, kKeyDownloadMinBytesPerSecond, defaults.minBytesPerSecond);
  limits.slowSeconds = LoadOptionLimit(settings, kKeyDownloadSlowSeconds, defaults.slowSeconds);
  return limits;
}

// Settings changed later have no effect until this runs again.
void ApplyLoadLimits(CSettings& settings) {
  SetPageLimits(PageLimitsFromSettings(settings));
  SetMarkupLimits(MarkupLimitsFromSettings(settings));
  net::SetTransferLimits(DownloadLimitsFromSettings(settings));
}

}  // namespace OXU
