// The message queue of one thread, with that thread's part of the input state (focus, active
// window, capture, key states, mouse tracking, caret) and its modal loops. Other threads reach it
// only to send, post, inject input and wake it, all under its mutex.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/Modal.h"

namespace oxu::win {

// A call that another thread asked this thread to run (a sent message), with its answer.
struct SentCall {
  std::function<LRESULT()> run;
  LRESULT result = 0;
  bool done = false;
  bool waited = true;  // false for notifications nobody waits for
  std::shared_ptr<class ThreadQueue> sender;
};

// Raw input routed to this thread, turned into a message when taken.
struct QueuedInput {
  enum class Kind { Mouse, Key } kind = Kind::Mouse;
  UINT message = 0;   // WM_MOUSEMOVE, WM_LBUTTONDOWN..., WM_MOUSEWHEEL, WM_KEYDOWN, WM_KEYUP
  POINT screen{};     // pointer position
  WPARAM data = 0;    // wheel delta, or the virtual key
  LPARAM keyData = 0; // repeat count, scan code and flags of a key
  char16_t character = 0;
  DWORD time = 0;
  ULONG_PTR extraInfo = 0;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT period = 0;
  ULONGLONG due = 0;
  TIMERPROC proc = nullptr;
};

struct MouseTracking {
  HWND hwnd = nullptr;
  DWORD flags = 0;
  DWORD hoverTime = 400;
  ULONGLONG hoverDue = 0;
  POINT hoverPoint{};
};

struct ClickMemory {
  UINT message = 0;
  HWND hwnd = nullptr;
  DWORD time = 0;
  POINT screen{};
  bool wasDouble = false;
};

struct CaretState {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideCount = 1;  // shown at 0
  bool drawn = false;
};

class ThreadQueue {
 public:
  explicit ThreadQueue(DWORD threadId) : threadId(threadId) {}
  const DWORD threadId;

  std::mutex lock;
  std::condition_variable wake;
  // Guarded by lock:
  std::deque<std::shared_ptr<SentCall>> sent;
  std::deque<MSG> posted;
  std::deque<QueuedInput> input;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  bool dead = false;
  unsigned serial = 0;  // moves on every change that may make a message available

  // Touched only by the owning thread:
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  BYTE keyState[256] = {};
  MouseTracking tracking;
  ClickMemory lastClick;
  CaretState caret;
  std::optional<MSG> cookedInput;  // an input message peeked but not yet removed
  MSG lastMessage{};
  ULONG_PTR lastExtraInfo = 0;
  std::shared_ptr<SentCall> serving;  // the sent call being run
  std::vector<ModalContext> modal;

  // Wakes the thread if it waits for messages.
  void Notify();
};

// The calling thread's queue, made on first use.
ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> CurrentQueueShared();
// Another thread's queue, if it has one.
std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId);
// Every queue, for waking them all when the virtual clock moves.
std::vector<std::shared_ptr<ThreadQueue>> AllQueues();

}  // namespace oxu::win
