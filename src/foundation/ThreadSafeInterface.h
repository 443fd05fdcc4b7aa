// A registry that gives each thread its own container. The lock guards only the map from
// thread to container; a container is used by its own thread without a lock. Containers are
// kept when their thread ends (records from them may have been handed on) and freed with the
// registry.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/kernel/threads.h"

namespace vfile {

// A key per thread that is never used again by a later thread (thread ids are reused), so a
// new thread never inherits an ended thread's memory files or container managers.
inline uint64_t CurrentThreadKey() {
  static std::atomic<uint64_t> s_next{1};
  thread_local const uint64_t t_key = s_next.fetch_add(1);
  return t_key;
}

}  // namespace vfile

template <class Container>
class CThreadSafeInterface {
 public:
  CThreadSafeInterface() { InitializeCriticalSection(&lock_); }
  virtual ~CThreadSafeInterface() { DeleteCriticalSection(&lock_); }
  CThreadSafeInterface(const CThreadSafeInterface&) = delete;
  CThreadSafeInterface& operator=(const CThreadSafeInterface&) = delete;

  // The calling thread's container, made empty on its first request.
  Container& GetForCurrentThread() {
    struct Hold {
      explicit Hold(CRITICAL_SECTION* section) : section(section) { EnterCriticalSection(section); }
      ~Hold() { LeaveCriticalSection(section); }
      CRITICAL_SECTION* section;
    } hold(&lock_);
    std::unique_ptr<Container>& slot = containers_[vfile::CurrentThreadKey()];
    if (!slot) slot = std::make_unique<Container>();
    return *slot;
  }

 private:
  CRITICAL_SECTION lock_;
  std::map<uint64_t, std::unique_ptr<Container>> containers_;
};
