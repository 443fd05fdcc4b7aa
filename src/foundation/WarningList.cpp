#include "foundation/WarningList.h"

#include <utility>

#include "platform/kernel/debug_output.h"
#include "platform/kernel/utf16_path.h"

namespace {

// What a warning of a kind whose message is only the file name means; null for other kinds.
const char* KindMeaning(int kind) {
  switch (kind) {
    case 11: return "the markup file cannot be opened or has no known format";
    case 12: return "the markup cannot be read";
    case 14: return "the markup page data cannot be read";
    case 19: return "the stamp or markup page cannot be read";
    case 20: return "the markup cannot be read";
    case 30: return "no page of the markup file could be loaded";
    default: return nullptr;
  }
}

// How many DLDiscardedWarnings live on this thread.
thread_local int discardingScopes = 0;

}  // namespace

std::string DLWarningLine(const DLWarning& warning) {
  OXU::DLString message = warning.message;
  std::string line = "warning " + std::to_string(warning.kind) + ": " +
                     message.ToMultiByte(false, OXU::DLString::EncUTF8, false);
  if (const char* meaning = KindMeaning(warning.kind)) line.append(": ").append(meaning);
  return line;
}

DLDiscardedWarnings::DLDiscardedWarnings() { ++discardingScopes; }

DLDiscardedWarnings::~DLDiscardedWarnings() { --discardingScopes; }

void DLWarningList::AddWarning(int kind, OXU::DLString message) {
  if (discardingScopes > 0) return;
  std::u16string line;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (suppressed_) return;
    if (!entries_.empty() && entries_.back().message.EqualsNoCase(message)) return;
    entries_.push_back(DLWarning{std::move(message), kind});
    line = kernel::FromUtf8(DLWarningLine(entries_.back()) + "\n");
  }
  OutputDebugStringW(line.c_str());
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
