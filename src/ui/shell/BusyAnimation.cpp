#include "ui/shell/BusyAnimation.h"

#include <chrono>

#include "platform/kernel/threads.h"
#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"

namespace OXU {
namespace {

// The holder hangs in the bar but never tells it about its birth or death: the bar belongs to
// another thread, which may be busy loading and would hold this one up.
constexpr DWORD kHolderExStyle = WS_EX_NOPARENTNOTIFY;
constexpr DWORD kHolderStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kClipStyle = WS_CHILD | ACS_CENTER;
constexpr const char16_t* kHolderPrevious = u"OXU.BusyAnimation.HolderProcedure";

// The clip covers the holder whole, so the holder has nothing to paint. A plain STATIC would
// first ask its parent, the bar, for a background brush, across threads. The clip's own colour
// question comes to the holder, on this thread, and gets the default face.
LRESULT HolderProcedure(HWND holder, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropW(holder, kHolderPrevious));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(holder, &paint);
      EndPaint(holder, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NCDESTROY:
      SetWindowLongPtrW(holder, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      RemovePropW(holder, kHolderPrevious);
      break;
    default:
      break;
  }
  return previous != nullptr ? CallWindowProcW(previous, holder, message, wParam, lParam)
                             : DefWindowProcW(holder, message, wParam, lParam);
}

}  // namespace

BusyAnimation::BusyAnimation(HWND parent, RECT place, HMODULE module, int clipId)
    : parent_(parent), place_(place), module_(module), clipId_(clipId) {}

// A thread that did not end within the stop's bounds is waited for here: it is never killed.
BusyAnimation::~BusyAnimation() {
  if (Stop() || !thread_.joinable()) return;
  DWORD threadId = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    threadId = threadId_;
  }
  if (threadId != 0) PostThreadMessageW(threadId, WM_QUIT, 0, 0);
  thread_.join();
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

template <typename Done>
bool BusyAnimation::WaitFor(std::unique_lock<std::mutex>& lock, Done done) {
  return changed_.wait_for(lock, std::chrono::milliseconds(kWaitMilliseconds), done);
}

bool BusyAnimation::Stop() {
  if (!thread_.joinable()) return true;
  DWORD threadId = 0;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitFor(lock, [this] { return started_ || finished_; });
    quit_ = true;
    threadId = threadId_;
  }
  // A thread that has not yet reached its loop reads the flag before it.
  if (threadId != 0) PostThreadMessageW(threadId, WM_QUIT, 0, 0);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!WaitFor(lock, [this] { return finished_; })) return false;
  }
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  animation_ = nullptr;
  return true;
}

void BusyAnimation::Run() {
  // The thread's queue exists before anyone can post to it.
  MSG message{};
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    threadId_ = GetCurrentThreadId();
  }
  const int width = place_.right - place_.left, height = place_.bottom - place_.top;
  // The holder hangs in the bar's window but belongs to this thread, whose loop serves it.
  HWND holder = CreateWindowExW(kHolderExStyle, u"STATIC", u"", kHolderStyle, place_.left, place_.top, width, height,
                                parent_, nullptr, nullptr, nullptr);
  if (holder != nullptr) {
    SetPropW(holder, kHolderPrevious, reinterpret_cast<HANDLE>(GetWindowLongPtrW(holder, GWLP_WNDPROC)));
    SetWindowLongPtrW(holder, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HolderProcedure));
    Play(holder);
    DestroyWindow(holder);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  changed_.notify_all();
}

void BusyAnimation::Play(HWND holder) {
  const int width = place_.right - place_.left, height = place_.bottom - place_.top;
  HWND clip = CreateWindowExW(0, u"SysAnimate32", u"", kClipStyle, 0, 0, 0, 0, holder, nullptr, nullptr, nullptr);
  if (clip == nullptr) return;
  ShowWindow(holder, SW_SHOWNA);
  MoveWindow(clip, 0, 0, width, height, TRUE);
  const auto clipName = reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(static_cast<WORD>(clipId_)));
  if (!SendMessageW(clip, ACM_OPENW, reinterpret_cast<WPARAM>(module_), clipName)) return;
  SetWindowPos(clip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  RedrawWindow(clip, nullptr, nullptr, RDW_UPDATENOW);
  SendMessageW(clip, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
  bool quit = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    animation_ = clip;
    started_ = true;
    quit = quit_;
  }
  changed_.notify_all();
  MSG message{};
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

}  // namespace OXU
