/*
 * Send queues addresses and starts the worker on first use; Run takes them in order and releases
 * the lock during each transfer, so Send never waits for one.
 */
#include "control/ListenerRequests.h"

#include "control/services/ZODFileIO.h"

namespace OXU {

ListenerRequests::~ListenerRequests() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ListenerRequests::Send(const DLString& address) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    queue_.push_back(address);
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void ListenerRequests::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
    // Testing the queue, not stopping_, lets the addresses left at destruction go out first.
    if (queue_.empty()) return;
    const DLString address = queue_.front();
    queue_.pop_front();
    hold.unlock();
    SendRequestWithoutAnswer(address);
    hold.lock();
  }
}

}  // namespace OXU
