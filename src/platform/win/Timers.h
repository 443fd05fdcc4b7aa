// Timers of a thread: WM_TIMER is made when a timer is due and nothing else waits.
#pragma once

#include <optional>

#include "platform/win/Messaging.h"

namespace oxu::win {

// The first due timer matching the filter as a WM_TIMER; with `remove` it is due again a period
// from now, so at most one WM_TIMER per timer is ever pending.
bool TakeDueTimer(ThreadQueue& queue, const MessageFilter& filter, bool remove, MSG* out);
// When the thread's next timer is due, on the tick clock.
std::optional<ULONGLONG> NextTimerDue(ThreadQueue& queue);
void KillWindowTimers(HWND hwnd);

}  // namespace oxu::win
