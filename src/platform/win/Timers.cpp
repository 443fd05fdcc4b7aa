/*
 * Keeps each thread's timers in its ThreadQueue and makes WM_TIMER from them only when asked, so
 * no timer message is ever stored. SetTimer adds or rearms an entry, TakeDueTimer turns the most
 * overdue match into a message, and NextTimerDue gives the earliest due time. The queue's lock
 * guards the list throughout. Setting and killing work on the calling thread's queue.
 */
#include "platform/win/Timers.h"

#include <algorithm>
#include <atomic>

#include "platform/win/Messaging.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"

namespace oxu::win {
namespace {

// Thread timers (no window) take numbers of their own, like the system's.
UINT_PTR NextThreadTimerId() {
  static std::atomic<UINT_PTR> next{0x7FFF0000};
  return next++;
}

}  // namespace

bool TakeDueTimer(ThreadQueue& q, const MessageFilter& filter, bool remove, MSG* out) {
  const ULONGLONG now = GetTickCount64();
  POINT cursor{};
  GetCursorPos(&cursor);
  std::lock_guard hold(q.lock);
  Timer* due = nullptr;
  for (Timer& t : q.timers) {
    // The earliest due time wins, and a tie goes to the timer set first.
    if (t.due <= now && filter.Matches(MSG{t.hwnd, WM_TIMER, 0, 0, 0, {}, 0}) && (!due || t.due < due->due)) due = &t;
  }
  if (!due) return false;
  *out = MSG{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(now), cursor, 0};
  // Counted from now, not from the missed time: a 100 ms timer due at 1000 but taken at 1250 is
  // next due at 1350, and the missed periods are dropped. A peek leaves it due.
  if (remove) due->due = now + due->period;
  return true;
}

std::optional<ULONGLONG> NextTimerDue(ThreadQueue& q) {
  std::lock_guard hold(q.lock);
  std::optional<ULONGLONG> next;
  for (const Timer& t : q.timers) {
    if (!next || t.due < *next) next = t.due;
  }
  return next;
}

void KillWindowTimers(HWND hwnd) {
  ThreadQueue& q = CurrentQueue();
  std::lock_guard hold(q.lock);
  std::erase_if(q.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace oxu::win

using namespace oxu::win;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT period, TIMERPROC proc) {
  if (hwnd) {
    auto window = FindWindowObject(hwnd);
    // The entry goes into the caller's own queue, so a window of another thread is refused.
    if (!window || window->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  period = std::clamp<UINT>(period, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  ThreadQueue& q = CurrentQueue();
  std::lock_guard hold(q.lock);
  if (!hwnd) {
    auto known = std::find_if(q.timers.begin(), q.timers.end(),
                              [id](const Timer& t) { return !t.hwnd && t.id == id; });
    // A thread timer keeps the caller's id only if it names an existing one, which is then
    // rearmed; otherwise a new number is given and returned.
    if (id == 0 || known == q.timers.end()) id = NextThreadTimerId();
  }
  auto it = std::find_if(q.timers.begin(), q.timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == q.timers.end()) it = q.timers.insert(q.timers.end(), Timer{hwnd, id, 0, 0, nullptr});
  it->period = period;
  it->due = GetTickCount64() + period;
  it->proc = proc;
  q.Notify();
  // 0 would read as failure, so a window timer with id 0 answers 1, though it stays stored under
  // 0.
  return hwnd && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  ThreadQueue& q = CurrentQueue();
  std::lock_guard hold(q.lock);
  auto removed = std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return removed ? TRUE : FALSE;
}
