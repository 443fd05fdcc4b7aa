// Keeps the Print Screen key from capturing a protected document: one guard per process watches
// the keys through a low-level keyboard hook, and on Print Screen paints a notice over every
// registered window whose protection is on. Such a window keeps showing the notice (its entry
// says the image is hidden) until the user clicks it. An X server lets a program see only the
// keys that reach its own windows, so the guard covers captures started from this program.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

// Told when the guard hides a window's image, and when the window shows it again.
class IPrintScreenProtectedWindow {
 public:
  virtual ~IPrintScreenProtectedWindow() = default;
  virtual void OnImageHidden() = 0;
  virtual void OnImageRestored() = 0;
};

// A window's entry, owned by the window; the guard only points to it.
struct ScreenCaptureEntry {
  bool enabled = false;
  bool imageVisible = true;
  bool registered = false;
  IPrintScreenProtectedWindow* callback = nullptr;
};

class ScreenCaptureGuard {
 public:
  // Made at the first call, taken down at process exit.
  static ScreenCaptureGuard& Instance();
  ~ScreenCaptureGuard();
  ScreenCaptureGuard(const ScreenCaptureGuard&) = delete;
  ScreenCaptureGuard& operator=(const ScreenCaptureGuard&) = delete;

  // A window already registered keeps its first entry.
  void Register(HWND window, ScreenCaptureEntry& entry);
  void Unregister(HWND window, ScreenCaptureEntry& entry);
  // The hook is removed and set anew, so that it is the newest in the chain; a failed
  // installation is logged and leaves Print Screen unguarded.
  void ReinstallHook();
  bool IsHookInstalled() const { return hook_ != nullptr; }
  // The notice box, 220 by 40 pixels around the client centre, on the pattern.
  void PaintNotice(HWND window);
  void PaintNotice(HDC dc, const RECT& client);
  // A key event as the hook sees it: Print Screen, down or up, hides every protected window.
  void OnKeyboardEvent(int code, const KBDLLHOOKSTRUCT& key);

 private:
  ScreenCaptureGuard();
  static LRESULT HookProcedure(int code, WPARAM message, LPARAM event);
  void InstallHook();

  std::recursive_mutex lock_;
  std::unordered_map<HWND, ScreenCaptureEntry*> entries_;
  DLString notice_;
  HHOOK hook_ = nullptr;
  HPEN framePen_ = nullptr;
  HBITMAP pattern_ = nullptr;
  HBRUSH patternBrush_ = nullptr;
};

}  // namespace OXU
