#include "foundation/WarningList.h"

#include <utility>

namespace {

// How many DLDiscardedWarnings live on this thread.
thread_local int discardingScopes = 0;

}  // namespace

DLDiscardedWarnings::DLDiscardedWarnings() { ++discardingScopes; }

DLDiscardedWarnings::~DLDiscardedWarnings() { --discardingScopes; }

void DLWarningList::AddWarning(int kind, OXU::DLString message) {
  if (discardingScopes > 0) return;
  std::lock_guard<std::mutex> hold(lock_);
  if (suppressed_) return;
  if (!entries_.empty() && entries_.back().message.EqualsNoCase(message)) return;
  entries_.push_back(DLWarning{std::move(message), kind});
}

std::vector<DLWarning> DLWarningList::GetEntries() const {
  std::lock_guard<std::mutex> hold(lock_);
  return entries_;
}

std::vector<DLWarning> DLWarningList::TakeEntries() {
  std::lock_guard<std::mutex> hold(lock_);
  return std::exchange(entries_, {});
}

void DLWarningList::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  entries_.clear();
}

bool DLWarningList::IsEmpty() const {
  std::lock_guard<std::mutex> hold(lock_);
  return entries_.empty();
}

void DLWarningList::SetSuppressed(bool suppressed) {
  std::lock_guard<std::mutex> hold(lock_);
  suppressed_ = suppressed;
}

bool DLWarningList::IsSuppressed() const {
  std::lock_guard<std::mutex> hold(lock_);
  return suppressed_;
}

DLWarningList& GetWarningList() {
  static DLWarningList list;
  return list;
}
