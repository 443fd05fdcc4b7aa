// Holds a critical section for as long as it lives (the registry's and the parameter store's
// lock objects are made of it).
#pragma once

#include "platform/kernel/threads.h"

namespace OXU {

class ScopedCriticalSection {
 public:
  explicit ScopedCriticalSection(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  ~ScopedCriticalSection() { LeaveCriticalSection(&section_); }
  ScopedCriticalSection(const ScopedCriticalSection&) = delete;
  ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

 private:
  CRITICAL_SECTION& section_;
};

}  // namespace OXU
