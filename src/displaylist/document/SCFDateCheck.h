// The date checks of a secure container, made before any password is asked for: a container
// whose record names a start date, an expiry or an online time check is opened only when the
// time is right and the local clock was not set back.
//
// These checks are advisory: the local clock and the last-seen file belong to the machine's
// user, and SNTP answers are not authenticated.
#pragma once

#include <cstdint>

#include "displaylist/document/SCFClock.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/SCFLastSeenStore.h"

namespace OXU {

enum class SCFDateCheck {
  kPassed,
  kExpired,         // the expiry lies behind the time
  kNotYetViewable,  // the start date lies ahead of the time
  kClockAdjusted,   // the local clock lags behind the last-seen date or the network time, or
                    // the record asks for an online check that no server answered
};

// The time is the network's when a server answered, else the local clock's. Records without
// a start date, an expiry or an online check pass without asking the clock. A passed check
// moves the last-seen date forward to the time.
SCFDateCheck CheckContainerDates(const CSCFDataSecurity& record, CSCFClock& clock, CSCFLastSeenStore& lastSeen,
                                 int64_t toleranceSeconds);

}  // namespace OXU
