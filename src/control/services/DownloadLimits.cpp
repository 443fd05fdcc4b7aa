/*
 * Builds transfer limits by laying three settings over the limits the process has now.
 */
#include "control/services/DownloadLimits.h"

#include "displaylist/elements/ZODPageBudget.h"
#include "foundation/Settings.h"

namespace OXU {

net::TransferLimits DownloadLimitsFromSettings(CSettings& settings) {
  const net::TransferLimits defaults;
  // Starting from the current limits keeps the members not set below.
  net::TransferLimits limits = net::GetTransferLimits();
  auto setting = [&](int32_t key, long fallback) -> long {
    const int value = settings.GetInt(kSettingsSectionLoadOptions, key);
    // Zero and negative values count as unset: -5 gives the fallback, 30 stays 30.
    return value > 0 ? value : fallback;
  };
  limits.totalSeconds = setting(kKeyDownloadMaxSeconds, defaults.totalSeconds);
  limits.minBytesPerSecond = setting(kKeyDownloadMinBytesPerSecond, defaults.minBytesPerSecond);
  limits.slowSeconds = setting(kKeyDownloadSlowSeconds, defaults.slowSeconds);
  return limits;
}

}  // namespace OXU
