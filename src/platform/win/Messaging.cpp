// Sending, posting and taking messages.
#include "platform/win/Messaging.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/kernel/last_error.h"
#include "platform/kernel/threads.h"
#include "platform/win/Hooks.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/PaintingWait.h"
#include "platform/win/Timers.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"

namespace oxu::win {
namespace {

constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;

std::function<IdleAnswer(ThreadQueue&)>& IdleHandler() {
  static auto* handler = new std::function<IdleAnswer(ThreadQueue&)>;
  return *handler;
}

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  return w ? w->queue : nullptr;
}

// The first answer wins: once ReplyMessage has answered, the procedure's own result is ignored.
// `done` changes under the sender's lock because AwaitAnswer tests it there; a call nobody waits
// for has no sender.
void Complete(const std::shared_ptr<SentCall>& call, LRESULT result) {
  if (!call->sender) return;
  std::lock_guard hold(call->sender->lock);
  if (!call->done) {
    call->result = result;
    call->done = true;
  }
  call->sender->Notify();
}

// Calls nest when a procedure sends a message and serves others while it waits, so the outer call
// is put back afterwards for InSendMessage and ReplyMessage.
void RunSentCall(ThreadQueue& q, const std::shared_ptr<SentCall>& call) {
  std::shared_ptr<SentCall> outer = std::move(q.serving);
  q.serving = call;
  LRESULT result = call->run();
  q.serving = std::move(outer);
  Complete(call, result);
}

// Waits for `call` to be answered, serving calls sent to this thread meanwhile. False when the
// deadline passed first.
bool AwaitAnswer(ThreadQueue& me, const std::shared_ptr<SentCall>& call,
                 std::optional<std::chrono::steady_clock::time_point> deadline) {
  // Serving incoming calls here prevents a deadlock: if A sends to B and B's procedure sends back
  // to A, A runs that call while it still waits. The answer and the queue are tested under the
  // same lock the wait releases, so no notification falls between test and wait.
  for (;;) {
    std::shared_ptr<SentCall> incoming;
    {
      std::unique_lock hold(me.lock);
      if (call->done) return true;
      if (me.sent.empty()) {
        if (deadline) {
          if (me.wake.wait_until(hold, *deadline) == std::cv_status::timeout && !call->done && me.sent.empty()) {
            return false;
          }
        } else {
          me.wake.wait(hold);
        }
        continue;
      }
      incoming = me.sent.front();
      me.sent.pop_front();
    }
    RunSentCall(me, incoming);
  }
}

// Queues `call` on another thread's queue; null when that thread is gone.
std::shared_ptr<SentCall> Enqueue(ThreadQueue& target, std::function<LRESULT()> run, bool waited) {
  auto call = std::make_shared<SentCall>();
  call->run = std::move(run);
  call->waited = waited;
  if (waited) call->sender = CurrentQueueShared();
  std::lock_guard hold(target.lock);
  if (target.dead) return nullptr;
  target.sent.push_back(call);
  target.Notify();
  return call;
}

MSG Stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{hwnd, message, wParam, lParam, Ticks(), {}, 0};
  GetCursorPos(&msg.pt);
  return msg;
}

bool TakePosted(ThreadQueue& q, const MessageFilter& filter, bool remove, MSG* out) {
  std::lock_guard hold(q.lock);
  auto it = std::find_if(q.posted.begin(), q.posted.end(), [&](const MSG& m) { return filter.Matches(m); });
  if (it == q.posted.end()) return false;
  *out = *it;
  if (remove) q.posted.erase(it);
  return true;
}

// Raw input is cooked once and kept in cookedInput. Cooking sends messages and may activate
// windows, so looks with PM_NOREMOVE must find the finished message instead of repeating that. A
// message the filter refuses stays for a later call.
bool TakeInput(ThreadQueue& q, const MessageFilter& filter, bool remove, MSG* out) {
  for (;;) {
    if (!q.cookedInput) {
      QueuedInput raw;
      {
        std::lock_guard hold(q.lock);
        if (q.input.empty()) return false;
        raw = q.input.front();
        q.input.pop_front();
      }
      MSG cooked;
      // Cooking runs without the queue's lock, which LeaveTracking takes itself. After eaten input
      // the loop goes on to the next entry.
      if (!CookInput(q, raw, &cooked)) continue;
      q.cookedInput = cooked;
    }
    if (!filter.Matches(*q.cookedInput)) return false;
    *out = *q.cookedInput;
    if (remove) q.cookedInput.reset();
    return true;
  }
}

// Quit is a flag, not a queued message, and TakeMessage looks at it last, so whatever else the
// filter lets through is handed out first. The filter does not apply to the quit itself.
bool TakeQuit(ThreadQueue& q, bool remove, MSG* out) {
  std::lock_guard hold(q.lock);
  if (!q.quit) return false;
  *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, Ticks(), {}, 0};
  if (remove) q.quit = false;
  return true;
}

// One look at everything the thread could take, in the order the system gives it.
bool TakeMessage(ThreadQueue& q, const MessageFilter& filter, bool remove, MSG* out) {
  // Posted messages come before input, so the WM_CHAR that TranslateMessage posts is taken before
  // the next key. WM_PAINT is not stored in a queue; it is made here while a window needs
  // painting.
  if (TakePosted(q, filter, remove, out)) return true;
  if (TakeInput(q, filter, remove, out)) return true;
  if (TakeTrackingMessage(q, filter, out)) return true;
  if (HWND hwnd = WindowNeedingPaint(q.threadId, filter)) {
    *out = Stamped(hwnd, WM_PAINT, 0, 0);
    return true;
  }
  if (TakeDueTimer(q, filter, remove, out)) return true;
  return TakeQuit(q, remove, out);
}

// The thread's key states move only with messages handed out, so they match the message being
// handled and not the keys as they are now.
void Remember(ThreadQueue& q, const MSG& msg) {
  q.lastMessage = msg;
  NoteTakenInput(q, msg);
}

// Blocks until something may have arrived since `seen`, or until the deadline.
void WaitForWork(ThreadQueue& q, unsigned seen, std::optional<std::chrono::steady_clock::time_point> deadline) {
  // `seen` has to be read before the caller looked for messages: whatever arrived since then has
  // changed the serial, and the wait ends at once. The condition also absorbs spurious wake-ups.
  std::unique_lock hold(q.lock);
  auto arrived = [&] { return q.serial != seen || !q.sent.empty(); };
  if (deadline) {
    q.wake.wait_until(hold, *deadline, arrived);
  } else {
    q.wake.wait(hold, arrived);
  }
}

// Under the real clock, when the next timer or hover is due.
std::optional<std::chrono::steady_clock::time_point> NextDue(ThreadQueue& q) {
  if (kernel::IsClockVirtual()) return std::nullopt;
  std::optional<ULONGLONG> due = NextTimerDue(q);
  std::optional<ULONGLONG> hover = NextHoverDue(q);
  if (hover && (!due || *hover < *due)) due = hover;
  if (!due) return std::nullopt;
  ULONGLONG now = GetTickCount64();
  // Due at 1040 with the clock at 1005 waits 35 ms. An overdue time gives 0, where the unsigned
  // subtraction would wrap to a huge value.
  auto wait = std::chrono::milliseconds(*due > now ? *due - now : 0);
  return std::chrono::steady_clock::now() + wait;
}

// The loop behind GetMessageW and PeekMessageW: serve sent calls, look once for a message, then
// either give up or wait and start over. With `wait` it returns only once it has a message.
bool Retrieve(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags, bool wait) {
  ThreadQueue& q = CurrentQueue();
  const MessageFilter filter(hwnd, first, last);
  const bool remove = (flags & PM_REMOVE) != 0;
  for (;;) {
    unsigned seen;
    {
      std::lock_guard hold(q.lock);
      seen = q.serial;
    }
    ServeSentCalls(q);
    FlushOverduePresentation();
    MSG found{};
    if (TakeMessage(q, filter, remove, &found)) {
      if (remove || wait) Remember(q, found);
      *msg = found;
      return true;
    }
    FlushPresentation();
    if (!wait) return false;
    // Asked only when the thread is about to sleep. If the handler acted, the queues are looked at
    // again first; otherwise its time can shorten the wait but not lengthen it.
    IdleAnswer answer = IdleHandler() ? IdleHandler()(q) : IdleAnswer{};
    if (answer.acted) continue;
    auto deadline = NextDue(q);
    if (answer.waitUntil && (!deadline || *answer.waitUntil < *deadline)) deadline = answer.waitUntil;
    WaitForWork(q, seen, deadline);
  }
}

}  // namespace

// The accepted windows are fixed here, so Matches needs no tree lock later; TakePosted calls it
// with the queue's lock held. A handle of -1 selects messages without a window, and null selects
// all.
MessageFilter::MessageFilter(HWND filter, UINT first, UINT last) : filter_(filter), first_(first), last_(last) {
  if (filter && filter != reinterpret_cast<HWND>(-1)) {
    auto hold = LockTree();
    accepted_ = Subtree(filter);
  }
}

bool MessageFilter::Matches(HWND hwnd) const {
  if (!filter_) return true;
  if (filter_ == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
  return std::find(accepted_.begin(), accepted_.end(), hwnd) != accepted_.end();
}

bool MessageFilter::Matches(const MSG& message) const {
  if ((first_ || last_) && (message.message < first_ || message.message > last_)) return false;
  return Matches(message.hwnd);
}

DWORD Ticks() { return GetTickCount(); }

// Must be called on the window's thread, as nothing here switches threads. The procedure is
// fetched under the tree lock but called without it, since it may send messages or destroy
// windows.
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    proc = w->proc;
  }
  RunCallWndProcHooks(hwnd, message, wParam, lParam);
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// Blocks until the other thread has answered, serving calls sent to this thread meanwhile. A
// thread that is gone gives 0, which the caller cannot tell from a real answer of 0.
LRESULT RunOnThread(ThreadQueue& queue, std::function<LRESULT()> call) {
  if (queue.threadId == GetCurrentThreadId()) return call();
  auto queued = Enqueue(queue, std::move(call), true);
  if (!queued) return 0;
  AwaitAnswer(CurrentQueue(), queued, std::nullopt);
  return queued->result;
}

// Nobody waits for the call, so whatever it captures must stay valid until it runs. Even for the
// current thread it is queued and not run at once.
bool CallLater(ThreadQueue& queue, std::function<void()> call) {
  return Enqueue(queue, [call = std::move(call)] { call(); return LRESULT{0}; }, false) != nullptr;
}

bool PostToQueue(ThreadQueue& queue, const MSG& message) {
  std::lock_guard hold(queue.lock);
  if (queue.dead) return false;
  queue.posted.push_back(message);
  queue.Notify();
  return true;
}

void ServeSentCalls(ThreadQueue& q) {
  for (;;) {
    std::shared_ptr<SentCall> call;
    {
      std::lock_guard hold(q.lock);
      if (q.sent.empty()) return;
      call = q.sent.front();
      q.sent.pop_front();
    }
    RunSentCall(q, call);
  }
}

void SetIdleHandler(std::function<IdleAnswer(ThreadQueue&)> handler) { IdleHandler() = std::move(handler); }

void WakeAllQueues() {
  for (auto& q : AllQueues()) {
    std::lock_guard hold(q->lock);
    q->Notify();
  }
}

}  // namespace oxu::win

using namespace oxu::win;

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = QueueOfWindow(hwnd);
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // On the window's own thread a send is a plain nested call: no queue is involved, and what
  // InSendMessage reports does not change.
  if (queue->threadId == GetCurrentThreadId()) return CallProcedure(hwnd, message, wParam, lParam);
  return RunOnThread(*queue, [=] { return CallProcedure(hwnd, message, wParam, lParam); });
}

LRESULT SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            DWORD_PTR* result) {
  auto queue = QueueOfWindow(hwnd);
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LRESULT answer;
  if (queue->threadId == GetCurrentThreadId()) {
    answer = CallProcedure(hwnd, message, wParam, lParam);
  } else {
    auto call = Enqueue(*queue, [=] { return CallProcedure(hwnd, message, wParam, lParam); }, true);
    if (!call) return 0;
    // After a timeout the call stays queued and may still run, so memory that lParam points to
    // must outlive the timeout. On the window's own thread the timeout is not applied.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    if (!AwaitAnswer(CurrentQueue(), call, deadline)) {
      SetLastError(1460);  // ERROR_TIMEOUT
      return 0;
    }
    answer = call->result;
  }
  if (result) *result = static_cast<DWORD_PTR>(answer);
  return 1;
}

BOOL SendNotifyMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = QueueOfWindow(hwnd);
  if (!queue) return FALSE;
  if (queue->threadId == GetCurrentThreadId()) {
    CallProcedure(hwnd, message, wParam, lParam);
    return TRUE;
  }
  return Enqueue(*queue, [=] { return CallProcedure(hwnd, message, wParam, lParam); }, false) ? TRUE : FALSE;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> tops;
    {
      auto hold = LockTree();
      // Copied first because each post takes the tree lock itself. The broadcast returns TRUE even
      // if single posts fail.
      tops = TopLevels();
    }
    for (HWND top : tops) PostMessageW(top, message, wParam, lParam);
    return TRUE;
  }
  auto queue = QueueOfWindow(hwnd);
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  MSG msg{hwnd, message, wParam, lParam, Ticks(), {}, 0};
  GetCursorPos(&msg.pt);
  return PostToQueue(*queue, msg) ? TRUE : FALSE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = threadId == GetCurrentThreadId() ? CurrentQueueShared() : QueueOf(threadId);
  if (!queue) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  MSG msg{nullptr, message, wParam, lParam, Ticks(), {}, 0};
  GetCursorPos(&msg.pt);
  return PostToQueue(*queue, msg) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
  ThreadQueue& q = CurrentQueue();
  std::lock_guard hold(q.lock);
  q.quit = true;
  q.quitCode = exitCode;
  q.Notify();
}

// Also true while a call nobody waits for is served, although ReplyMessage then fails for want of
// a sender.
BOOL InSendMessage() { return CurrentQueue().serving ? TRUE : FALSE; }

BOOL ReplyMessage(LRESULT result) {
  ThreadQueue& q = CurrentQueue();
  if (!q.serving || !q.serving->sender) return FALSE;
  Complete(q.serving, result);
  return TRUE;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT first, UINT last) {
  Retrieve(msg, hwnd, first, last, PM_REMOVE, true);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  return Retrieve(msg, hwnd, first, last, remove, false) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg || !msg->hwnd) {
    if (msg && msg->message == WM_TIMER && msg->lParam) {
      reinterpret_cast<TIMERPROC>(msg->lParam)(nullptr, WM_TIMER, msg->wParam, Ticks());
    }
    return 0;
  }
  if (msg->message == WM_TIMER && msg->lParam) {
    if (!IsWindow(msg->hwnd)) return 0;
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, Ticks());
    return 0;
  }
  WNDPROC proc;
  {
    auto hold = LockTree();
    Window* w = Lookup(msg->hwnd);
    if (!w || w->threadId != GetCurrentThreadId()) return 0;
    proc = w->proc;
  }
  // Called directly and not through CallProcedure, so WH_CALLWNDPROC hooks see sent messages but
  // not dispatched ones.
  LRESULT result = proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
  if (msg->message == WM_PAINT) ClearInternalPaint(msg->hwnd);
  return result;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) || msg->lPrivate == 0) {
    return FALSE;
  }
  UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  MSG typed = *msg;
  typed.message = charMessage;
  // An 'a', 0x61, is carried as 0x62, and 0 means the key types nothing. The copy keeps the key's
  // lParam and time.
  typed.wParam = msg->lPrivate - 1;
  typed.lPrivate = 0;
  PostToQueue(CurrentQueue(), typed);
  return TRUE;
}

void oxu::win::WaitForMessages(std::chrono::steady_clock::time_point deadline) {
  ThreadQueue& q = CurrentQueue();
  unsigned seen;
  {
    std::lock_guard hold(q.lock);
    seen = q.serial;
  }
  MSG msg;
  if (Retrieve(&msg, nullptr, 0, 0, PM_NOREMOVE, false)) return;
  auto due = NextDue(q);
  WaitForWork(q, seen, due && *due < deadline ? *due : deadline);
}

BOOL WaitMessage() {
  ThreadQueue& q = CurrentQueue();
  MSG msg;
  if (Retrieve(&msg, nullptr, 0, 0, PM_NOREMOVE, false)) return TRUE;
  unsigned seen;
  {
    std::lock_guard hold(q.lock);
    seen = q.serial;
  }
  WaitForWork(q, seen, NextDue(q));
  return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
  ThreadQueue& q = CurrentQueue();
  DWORD status = 0;
  {
    std::lock_guard hold(q.lock);
    if (!q.posted.empty()) status |= QS_POSTMESSAGE;
    if (!q.sent.empty()) status |= QS_SENDMESSAGE;
    for (const QueuedInput& in : q.input) status |= in.kind == QueuedInput::Kind::Key ? QS_KEY : QS_MOUSEBUTTON;
  }
  if (q.cookedInput) status |= QS_INPUT;
  if (WindowNeedingPaint(q.threadId, MessageFilter(nullptr))) status |= QS_PAINT;
  std::optional<ULONGLONG> due = NextTimerDue(q);
  if (due && *due <= GetTickCount64()) status |= QS_TIMER;
  status &= flags;
  // Both halves carry the same bits: a due timer, QS_TIMER or 0x10, gives 0x00100010.
  return (status << 16) | status;
}

LONG GetMessageTime() { return static_cast<LONG>(CurrentQueue().lastMessage.time); }

DWORD GetMessagePos() {
  const POINT& pt = CurrentQueue().lastMessage.pt;
  // x is in the low word and y in the high one: (100, 50) gives 0x00320064. Negative positions
  // keep their low 16 bits and must be read back as signed.
  return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

LPARAM GetMessageExtraInfo() { return static_cast<LPARAM>(CurrentQueue().lastExtraInfo); }

// Runs the work on a second thread while this one goes on painting and answering sent calls, so
// the work may send messages to this thread's windows without a deadlock. It returns only after
// the work has ended. An exception leaving the work would terminate the process.
void oxu::win::RunWhilePainting(const std::function<void()>& work) {
  const std::shared_ptr<ThreadQueue> caller = CurrentQueueShared();
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    // Set before the wake-up, so the caller finds it true when it looks again.
    done = true;
    // Wakes the caller's wait below: an empty call that its next look at the queue runs.
    CallLater(*caller, [] {});
  });
  for (;;) {
    unsigned seen;
    {
      std::lock_guard hold(caller->lock);
      seen = caller->serial;
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
    if (done) break;
    WaitForWork(*caller, seen, std::nullopt);
  }
  // The worker uses `done` and `work` by reference, so it must have ended before they go out of
  // scope.
  worker.join();
}
