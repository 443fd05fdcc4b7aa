/*
 * Looks up a limit as an int, so only the fallback can lie beyond the int range.
 */
#include "foundation/LoadOptionLimits.h"

#include "foundation/Settings.h"

namespace OXU {

int64_t LoadOptionLimit(CSettings& settings, int32_t key, int64_t fallback) {
  const int value = settings.GetInt(kSettingsSectionLoadOptions, key);
  return value > 0 ? value : fallback;
}

}  // namespace OXU
