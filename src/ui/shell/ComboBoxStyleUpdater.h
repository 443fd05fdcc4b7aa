// Changes the style of chosen combo boxes as they are created, before they read it: a dialog
// registers what to change for a control id, and a hook on its thread's sent messages applies
// each record to the first window of that id to be created, then drops it. The hook exists only
// while records wait; a scope withdraws the records its creation did not use.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win/Win.h"

namespace OXU {

class ComboBoxStyleUpdater {
 public:
  struct Record {
    uint32_t clearBits = 0;
    uint32_t setBits = 0;
    int32_t controlId = 0;
    // 0 compares the id with the new window's own, 1 with its parent's.
    uint8_t matchParent = 0;
  };

  static ComboBoxStyleUpdater& Instance();
  ~ComboBoxStyleUpdater();

  // Returns a ticket for Withdraw.
  uint64_t Register(const Record& record);
  // Drops a record that no window used yet; nothing when it was used.
  void Withdraw(uint64_t ticket);
  void ApplyOnCreate(HWND window);
  // Records waiting on this thread.
  size_t PendingCount() const;
  bool IsHookInstalled() const;

 private:
  struct Pending {
    Record record;
    DWORD thread;
    uint64_t ticket;
  };

  ComboBoxStyleUpdater() = default;
  static LRESULT CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);
  // With the lock held: unhooks this thread when none of its records is left.
  void ReleaseHookIfIdle(DWORD thread);

  mutable std::mutex lock_;
  std::vector<Pending> pending_;
  // The hook of each thread that has records waiting.
  std::map<DWORD, HHOOK> hooks_;
  uint64_t nextTicket_ = 1;
};

// Registers records for the windows made during its life and withdraws the unused ones at its end,
// so no hook outlives the creation it was meant for, whatever path the creation takes.
class ComboStyleScope {
 public:
  explicit ComboStyleScope(std::initializer_list<ComboBoxStyleUpdater::Record> records);
  explicit ComboStyleScope(const std::vector<ComboBoxStyleUpdater::Record>& records);
  ~ComboStyleScope();
  ComboStyleScope(const ComboStyleScope&) = delete;
  ComboStyleScope& operator=(const ComboStyleScope&) = delete;

 private:
  std::vector<uint64_t> tickets_;
};

}  // namespace OXU
