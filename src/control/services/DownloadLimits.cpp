#include "control/services/DownloadLimits.h"

#include "displaylist/elements/ZODPageBudget.h"
#include "foundation/Settings.h"

namespace OXU {

net::TransferLimits DownloadLimitsFromSettings(CSettings& settings, net::TransferLimits limits) {
  auto apply = [&](int32_t key, long& bound) {
    const int value = settings.GetInt(kSettingsSectionLoadOptions, key);
    if (value > 0) bound = value;
  };
  apply(kKeyDownloadMaxSeconds, limits.totalSeconds);
  apply(kKeyDownloadMinBytesPerSecond, limits.minBytesPerSecond);
  apply(kKeyDownloadSlowSeconds, limits.slowSeconds);
  return limits;
}

}  // namespace OXU
