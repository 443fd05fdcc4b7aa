// Blocking work that leaves the caller's windows drawn: a synchronous download on the thread of
// a host's window must not leave that window blank (or frozen over whatever covered it) until
// the download ends.
#pragma once

#include <functional>

namespace oxu::win {

// Runs `work` on a thread of its own and returns when it has ended. Meanwhile the calling
// thread paints its windows and serves what other threads send to it; posted messages, input
// and timers stay queued for the caller's own loop, so nothing but painting reenters it.
void RunWhilePainting(const std::function<void()>& work);

}  // namespace oxu::win
