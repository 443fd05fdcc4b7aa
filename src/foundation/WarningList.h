// The process-wide warning list: code that loads, reads or writes documents adds a (kind,
// message) entry and carries on; after a user-level operation the control's error manager takes
// the entries and turns them into its own errors.
//
// Loader, converter and worker threads add warnings while the user's thread reads them, so every
// operation takes the list's lock; readers receive copies. Each warning added is also written to
// the debug output, as its line below, for a host that shows a person what went wrong.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "foundation/DLString.h"

struct DLWarning {
  OXU::DLString message;
  int kind = 0;
};

// The warning as one line: "warning KIND: MESSAGE" (messages name the file where they have one);
// the kinds whose message is the file name alone are followed by what the kind means, so that
// the line says what went wrong with the file.
std::string DLWarningLine(const DLWarning& warning);

class DLWarningList {
 public:
  // Ignored while suppressed, and when the message equals the last entry's ignoring case (a
  // failure repeated in a loop leaves one entry; the later kind is not kept).
  void AddWarning(int kind, OXU::DLString message);

  std::vector<DLWarning> GetEntries() const;
  // The entries in order of arrival, leaving the list empty.
  std::vector<DLWarning> TakeEntries();
  void Clear();
  bool IsEmpty() const;

  // Set around a nested operation whose warnings are not wanted.
  void SetSuppressed(bool suppressed);
  bool IsSuppressed() const;

 private:
  mutable std::mutex lock_;
  std::vector<DLWarning> entries_;
  bool suppressed_ = false;
};

// The one list of the process, created empty on first use.
DLWarningList& GetWarningList();

// While it lives, the warnings its own thread adds are dropped rather than joining the
// process-wide list: for reading a file as no part of any user-level operation. The entries
// already there, and what other threads add meanwhile, stay.
class DLDiscardedWarnings {
 public:
  DLDiscardedWarnings();
  ~DLDiscardedWarnings();
  DLDiscardedWarnings(const DLDiscardedWarnings&) = delete;
  DLDiscardedWarnings& operator=(const DLDiscardedWarnings&) = delete;
};
