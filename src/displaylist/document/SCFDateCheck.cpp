/*
 * Decides from the record's rights and dates, the clock and the last time seen whether a container
 * may be viewed now.
 */
#include "displaylist/document/SCFDateCheck.h"

#include <algorithm>

namespace OXU {

SCFDateCheck CheckContainerDates(const CSCFDataSecurity& record, CSCFClock& clock, CSCFLastSeenStore& lastSeen,
                                 int64_t toleranceSeconds) {
  const uint32_t rights = record.GetRightFlags();
  const bool expires = (rights & kSCFRightExpires) != 0;
  const bool online = (rights & kSCFRightOnlineForExpireCheck) != 0;
  const int64_t start = record.GetStartTime();
  if (!expires && !online && start == 0) return SCFDateCheck::kPassed;

  const std::optional<int64_t> network = clock.NetworkTime();
  const int64_t local = clock.LocalTime();
  const int64_t seen = lastSeen.Load();
  // Only a lagging local clock counts: with 10000 seen and a tolerance of 3600, 6400 passes and
  // 6399 does not.
  if ((seen != 0 && local < seen - toleranceSeconds) || (network && local < *network - toleranceSeconds) ||
      (online && !network))
    return SCFDateCheck::kClockAdjusted;
  const int64_t now = network.value_or(local);
  if (start != 0 && start > now) return SCFDateCheck::kNotYetViewable;
  if (expires && now > record.GetExpirationTime()) return SCFDateCheck::kExpired;
  // Saved only when later, so the stored time never moves back.
  if (now > seen) lastSeen.Save(now);
  return SCFDateCheck::kPassed;
}

}  // namespace OXU
