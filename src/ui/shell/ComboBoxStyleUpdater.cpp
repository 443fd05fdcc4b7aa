/*
 * Alters the style bits of a window while it is being created. Register queues a record for the
 * calling thread and hooks that thread if it has no hook yet; the hook sees WM_CREATE before the
 * window's own procedure does, and ApplyOnCreate then takes the first matching record and applies
 * it. Queue and hooks are shared by the threads under one mutex. A ComboStyleScope has to be
 * constructed before the windows it is meant for, on the thread that creates them.
 */
#include "ui/shell/ComboBoxStyleUpdater.h"

#include <algorithm>

#include "platform/kernel/threads.h"

namespace OXU {

ComboBoxStyleUpdater& ComboBoxStyleUpdater::Instance() {
  static ComboBoxStyleUpdater instance;
  return instance;
}

ComboBoxStyleUpdater::~ComboBoxStyleUpdater() {
  std::lock_guard<std::mutex> guard(lock_);
  for (const auto& [thread, hook] : hooks_) UnhookWindowsHookEx(hook);
  hooks_.clear();
  pending_.clear();
}

uint64_t ComboBoxStyleUpdater::Register(const Record& record) {
  const DWORD thread = GetCurrentThreadId();
  std::lock_guard<std::mutex> guard(lock_);
  const uint64_t ticket = nextTicket_++;
  pending_.push_back(Pending{record, thread, ticket});
  if (hooks_.find(thread) == hooks_.end()) {
    // A hook that could not be set is not stored, so the next Register on this thread tries again.
    if (HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProcHook, nullptr, thread)) hooks_[thread] = hook;
  }
  return ticket;
}

void ComboBoxStyleUpdater::Withdraw(uint64_t ticket) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = std::find_if(pending_.begin(), pending_.end(), [ticket](const Pending& p) { return p.ticket == ticket; });
  if (found == pending_.end()) return;
  // Copied first, because the erase invalidates the iterator.
  const DWORD thread = found->thread;
  pending_.erase(found);
  ReleaseHookIfIdle(thread);
}

LRESULT ComboBoxStyleUpdater::CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && sent != nullptr && sent->message == WM_CREATE) Instance().ApplyOnCreate(sent->hwnd);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ComboBoxStyleUpdater::ApplyOnCreate(HWND window) {
  const DWORD thread = GetCurrentThreadId();
  const auto ownId = static_cast<int32_t>(GetWindowLongPtrW(window, GWLP_ID));
  HWND parent = GetParent(window);
  const auto parentId = parent != nullptr ? static_cast<int32_t>(GetWindowLongPtrW(parent, GWLP_ID)) : 0;
  Record record;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The search runs in order of registration, so two records for the same id go to the first and
    // the second window created with it.
    auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) {
      if (p.thread != thread) return false;
      // With controlId 40, matchParent 0 takes a window whose own id is 40; any other value takes
      // a window whose parent has id 40, whatever its own id.
      return p.record.matchParent == 0 ? p.record.controlId == ownId : p.record.controlId == parentId;
    });
    if (found == pending_.end()) return;
    record = found->record;
    pending_.erase(found);
    ReleaseHookIfIdle(thread);
  }
  // Outside the lock: the style change sends messages of its own.
  const auto style = static_cast<uint32_t>(GetWindowLongPtrW(window, GWL_STYLE));
  // Bits are cleared before others are set, so a bit in both masks ends up set: style 3 with
  // clearBits 1 and setBits 4 becomes 6.
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>((style & ~record.clearBits) | record.setBits));
}

void ComboBoxStyleUpdater::ReleaseHookIfIdle(DWORD thread) {
  // With two records waiting on a thread, using the first leaves the hook in place and using the
  // second removes it.
  if (std::any_of(pending_.begin(), pending_.end(), [thread](const Pending& p) { return p.thread == thread; })) return;
  auto hook = hooks_.find(thread);
  if (hook == hooks_.end()) return;
  UnhookWindowsHookEx(hook->second);
  hooks_.erase(hook);
}

size_t ComboBoxStyleUpdater::PendingCount() const {
  const DWORD thread = GetCurrentThreadId();
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(), [thread](const Pending& p) { return p.thread == thread; }));
}

bool ComboBoxStyleUpdater::IsHookInstalled() const {
  std::lock_guard<std::mutex> guard(lock_);
  return hooks_.find(GetCurrentThreadId()) != hooks_.end();
}

ComboStyleScope::ComboStyleScope(std::initializer_list<ComboBoxStyleUpdater::Record> records)
    : ComboStyleScope(std::vector<ComboBoxStyleUpdater::Record>(records)) {}

ComboStyleScope::ComboStyleScope(const std::vector<ComboBoxStyleUpdater::Record>& records) {
  for (const auto& record : records) tickets_.push_back(ComboBoxStyleUpdater::Instance().Register(record));
}

ComboStyleScope::~ComboStyleScope() {
  for (uint64_t ticket : tickets_) ComboBoxStyleUpdater::Instance().Withdraw(ticket);
}

}  // namespace OXU
