/*
 * Stores text properties on windows and records window events in a process-wide journal. The
 * properties live in the Window object and are reached under the tree lock, while the journal has
 * its own mutex, so recording an event does not take the tree lock. The two are independent:
 * setting a property here records no event.
 */
#include "platform/win/Accessibility.h"

#include <mutex>

#include "platform/win/Win.h"
#include "platform/win/Window.h"

namespace oxu::win {
namespace {

struct Journal {
  std::mutex lock;
  std::vector<WinEvent> events;
};

Journal& TheJournal() {
  // Never destroyed, so events raised while static objects are torn down still find it.
  static auto* journal = new Journal;
  return *journal;
}

// Tests read the journal; a long-running program must not grow it without end.
constexpr size_t kJournalLimit = 4096;

}  // namespace

bool SetAccessibleProperty(HWND hwnd, const std::u16string& name, const std::u16string& value) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return false;
  w->accessible[name] = value;
  return true;
}

bool ClearAccessibleProperty(HWND hwnd, const std::u16string& name) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  return w && w->accessible.erase(name) > 0;
}

std::u16string AccessibleProperty(HWND hwnd, const std::u16string& name) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return {};
  auto it = w->accessible.find(name);
  return it == w->accessible.end() ? std::u16string() : it->second;
}

std::vector<WinEvent> WinEventJournal() {
  std::lock_guard hold(TheJournal().lock);
  return TheJournal().events;
}

void ClearWinEventJournal() {
  std::lock_guard hold(TheJournal().lock);
  TheJournal().events.clear();
}

}  // namespace oxu::win

void NotifyWinEvent(DWORD event, HWND hwnd, LONG object, LONG child) {
  auto& journal = oxu::win::TheJournal();
  std::lock_guard hold(journal.lock);
  // At 4096 entries the oldest one goes, so the journal holds the latest events in order.
  if (journal.events.size() >= oxu::win::kJournalLimit) journal.events.erase(journal.events.begin());
  journal.events.push_back(oxu::win::WinEvent{event, hwnd, object, child});
}
