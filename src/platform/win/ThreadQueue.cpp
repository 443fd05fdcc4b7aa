#include "platform/win/ThreadQueue.h"

#include <map>

#include "platform/kernel/threads.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"

namespace oxu::win {
namespace {

struct QueueRegistry {
  std::mutex lock;
  std::map<DWORD, std::weak_ptr<ThreadQueue>> queues;
};

QueueRegistry& Registry() {
  static auto* registry = new QueueRegistry;
  return *registry;
}

// When a thread ends, its windows go with it, and whoever still waits on a message sent to it
// gets 0.
struct QueueOwner {
  std::shared_ptr<ThreadQueue> queue;

  ~QueueOwner() {
    if (!queue) return;
    // Its windows, children of other threads' windows included: each that is no child of
    // another window of its own.
    std::vector<HWND> windows;
    {
      auto hold = LockTree();
      for (HWND h : ThreadWindows(queue->threadId)) {
        Window* w = Lookup(h);
        Window* parent = w ? Lookup(w->parent) : nullptr;
        if (w && (!parent || parent->threadId != queue->threadId)) windows.push_back(h);
      }
    }
    for (HWND hwnd : windows) DestroyWindow(hwnd);
    std::deque<std::shared_ptr<SentCall>> abandoned;
    {
      std::lock_guard hold(queue->lock);
      queue->dead = true;
      abandoned.swap(queue->sent);
    }
    for (auto& call : abandoned) {
      if (!call->sender) continue;
      std::lock_guard hold(call->sender->lock);
      call->done = true;
      call->sender->Notify();
    }
    std::lock_guard hold(Registry().lock);
    Registry().queues.erase(queue->threadId);
  }
};

thread_local QueueOwner current;

}  // namespace

ModalScope::ModalScope(ModalContext context) { CurrentQueue().modal.push_back(std::move(context)); }

ModalScope::~ModalScope() {
  ThreadQueue& q = CurrentQueue();
  if (!q.modal.empty()) q.modal.pop_back();
}

void EndModalLoopsOfDestroyedWindows() {
  ThreadQueue& q = CurrentQueue();
  bool ended = false;
  // A loop's cancel may not open or close loops, so the list stays as it is meanwhile.
  for (size_t i = 0; i < q.modal.size(); ++i) {
    const ModalContext& modal = q.modal[i];
    if ((modal.window && !IsWindow(modal.window)) || (modal.owner && !IsWindow(modal.owner))) {
      if (modal.cancel) modal.cancel();
      ended = true;
    }
  }
  if (ended) PostThreadMessageW(q.threadId, WM_NULL, 0, 0);
}

void ThreadQueue::Notify() {
  ++serial;
  wake.notify_all();
}

std::shared_ptr<ThreadQueue> CurrentQueueShared() {
  if (!current.queue) {
    current.queue = std::make_shared<ThreadQueue>(GetCurrentThreadId());
    std::lock_guard hold(Registry().lock);
    Registry().queues[current.queue->threadId] = current.queue;
  }
  return current.queue;
}

ThreadQueue& CurrentQueue() { return *CurrentQueueShared(); }

std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId) {
  std::lock_guard hold(Registry().lock);
  auto it = Registry().queues.find(threadId);
  return it == Registry().queues.end() ? nullptr : it->second.lock();
}

std::vector<std::shared_ptr<ThreadQueue>> AllQueues() {
  std::vector<std::shared_ptr<ThreadQueue>> out;
  std::lock_guard hold(Registry().lock);
  for (auto& [id, queue] : Registry().queues) {
    if (auto q = queue.lock()) out.push_back(q);
  }
  return out;
}

}  // namespace oxu::win
