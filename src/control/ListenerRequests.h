// The requests that report viewer events to the host's listener address. They are sent in order
// from a thread of their own, so a listener that is slow or never answers holds up no window;
// each ends at the process's transfer limits. Nothing of an answer is read, nothing is retried.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "foundation/DLString.h"

namespace OXU {

class ListenerRequests {
 public:
  ListenerRequests() = default;
  // Sends what is still queued, then ends.
  ~ListenerRequests();
  ListenerRequests(const ListenerRequests&) = delete;
  ListenerRequests& operator=(const ListenerRequests&) = delete;

  void Send(const DLString& address);

 private:
  void Run();

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<DLString> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace OXU
