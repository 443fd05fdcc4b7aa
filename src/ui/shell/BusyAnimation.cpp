#include "ui/shell/BusyAnimation.h"

#include <chrono>
#include <functional>

#include "platform/kernel/threads.h"
#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"

namespace OXU {
namespace {

constexpr DWORD kHolderStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kClipStyle = WS_CHILD | ACS_CENTER;

}  // namespace

BusyAnimation::BusyAnimation(HWND parent, RECT place, HMODULE module, int clipId)
    : parent_(parent), place_(place), module_(module), clipId_(clipId) {}

// A thread that did not end within the stop's bounds is waited for here: it is never killed.
BusyAnimation::~BusyAnimation() {
  Stop();
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    if (threadId_ != 0) PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
}

HWND BusyAnimation::AnimationWindow() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return started_ && !finished_ ? animation_ : nullptr;
}

bool BusyAnimation::Start() {
  if (!Stop()) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    started_ = finished_ = quit_ = false;
    animation_ = nullptr;
    threadId_ = 0;
  }
  try {
    thread_ = std::thread(&BusyAnimation::Run, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

bool BusyAnimation::WaitPumping(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
  std::unique_lock<std::mutex> lock(mutex_);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    changed_.wait_for(lock, std::chrono::milliseconds(5));
    if (done()) break;
    // The animation's windows hang in the caller's window: what they send it is served here.
    lock.unlock();
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    lock.lock();
  }
  return true;
}

bool BusyAnimation::Stop() {
  if (!thread_.joinable()) return true;
  WaitPumping([this] { return started_ || finished_; });
  DWORD threadId = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    threadId = threadId_;
  }
  // A thread that has not yet made its queue reads the flag before its loop.
  if (threadId != 0) PostThreadMessageW(threadId, WM_QUIT, 0, 0);
  if (!WaitPumping([this] { return finished_; })) return false;
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  animation_ = nullptr;
  return true;
}

void BusyAnimation::Run() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    threadId_ = GetCurrentThreadId();
  }
  // The thread's queue exists before anyone posts to it.
  MSG message{};
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  const int width = place_.right - place_.left, height = place_.bottom - place_.top;
  // The holder hangs in the bar's window but belongs to this thread, whose loop serves it.
  HWND holder = CreateWindowExW(0, u"STATIC", u"", kHolderStyle, place_.left, place_.top, width, height, parent_,
                                nullptr, nullptr, nullptr);
  HWND clip = holder != nullptr
                  ? CreateWindowExW(0, u"SysAnimate32", u"", kClipStyle, 0, 0, 0, 0, holder, nullptr, nullptr, nullptr)
                  : nullptr;
  bool quit = false;
  if (clip != nullptr) {
    ShowWindow(holder, SW_SHOWNA);
    MoveWindow(clip, 0, 0, width, height, TRUE);
    if (SendMessageW(clip, ACM_OPENW, reinterpret_cast<WPARAM>(module_), reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(static_cast<WORD>(clipId_))))) {
      SetWindowPos(clip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
      RedrawWindow(clip, nullptr, nullptr, RDW_UPDATENOW);
      SendMessageW(clip, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        animation_ = clip;
        started_ = true;
        quit = quit_;
      }
      changed_.notify_all();
      while (!quit && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        std::lock_guard<std::mutex> lock(mutex_);
        quit = quit_;
      }
      ShowWindow(clip, SW_HIDE);
      ShowWindow(holder, SW_HIDE);
      SendMessageW(clip, ACM_OPENW, 0, 0);
    }
  }
  if (holder != nullptr) DestroyWindow(holder);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  changed_.notify_all();
}

}  // namespace OXU
