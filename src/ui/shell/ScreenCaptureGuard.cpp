/*
 * Watches the keyboard through one process-wide hook and covers protected windows with a notice
 * when Print Screen is seen. Windows register an entry they own; a key event marks the enabled
 * entries as hidden under the lock, then calls their callbacks and paints from a separate list.
 * The drawing objects and the notice text are prepared once, in the constructor, and shared by
 * every painting.
 */
#include "ui/shell/ScreenCaptureGuard.h"

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/kernel/debug_output.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

namespace {

constexpr int32_t kPatternPicture = 903;
constexpr unsigned kNoticeString = 902;
constexpr int kNoticeMaxLength = 256;
// A COLORREF holds blue, green, red from the high byte down: red 0x7F, green 0x46, blue 0x94.
constexpr COLORREF kFrameColor = 0x94467F;

}  // namespace

ScreenCaptureGuard& ScreenCaptureGuard::Instance() {
  static ScreenCaptureGuard guard;
  return guard;
}

ScreenCaptureGuard::ScreenCaptureGuard() {
  framePen_ = CreatePen(PS_SOLID, 3, kFrameColor);
  {
    // The inner scope releases the picture once the GDI bitmap is made from it. Without a bitmap
    // the brush stays null and painting falls back to grey.
    COXGdiPlusBitmap picture;
    if (picture.LoadPng(kPatternPicture) && GdipCreateHBITMAPFromBitmap(picture.Get(), &pattern_, 0) != Ok)
      pattern_ = nullptr;
  }
  if (pattern_ != nullptr) patternBrush_ = CreatePatternBrush(pattern_);
  InstallHook();
  notice_ = ShellString(kNoticeString);
  if (notice_.GetLength() > kNoticeMaxLength) notice_ = notice_.Left(kNoticeMaxLength);
}

ScreenCaptureGuard::~ScreenCaptureGuard() {
  // The hook goes first, so that no key event can reach the guard while its drawing objects and
  // entries are taken down.
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  if (framePen_ != nullptr) DeleteObject(framePen_);
  if (patternBrush_ != nullptr) DeleteObject(patternBrush_);
  if (pattern_ != nullptr) DeleteObject(pattern_);
  std::lock_guard hold(lock_);
  // The entries outlive the map, being owned by their windows; with the flag cleared, a later
  // Unregister returns at once.
  for (auto& [window, entry] : entries_) entry->registered = false;
  entries_.clear();
}

void ScreenCaptureGuard::InstallHook() {
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &HookProcedure, ShellModule(), 0);
  if (hook_ == nullptr) OutputDebugStringW(u"The screen-capture guard could not install its keyboard hook\n");
}

void ScreenCaptureGuard::ReinstallHook() {
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  InstallHook();
}

void ScreenCaptureGuard::Register(HWND window, ScreenCaptureEntry& entry) {
  std::lock_guard hold(lock_);
  // A second entry for the same window is not marked registered, so unregistering it leaves the
  // first in place.
  if (entries_.emplace(window, &entry).second) entry.registered = true;
}

void ScreenCaptureGuard::Unregister(HWND window, ScreenCaptureEntry& entry) {
  if (!entry.registered) return;
  std::lock_guard hold(lock_);
  auto found = entries_.find(window);
  if (found == entries_.end()) return;
  found->second->registered = false;
  entries_.erase(found);
}

LRESULT ScreenCaptureGuard::HookProcedure(int code, WPARAM message, LPARAM event) {
  if (event != 0) Instance().OnKeyboardEvent(code, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(event));
  // The key is passed on in every case; the guard watches it but does not swallow it.
  return CallNextHookEx(nullptr, code, message, event);
}

void ScreenCaptureGuard::OnKeyboardEvent(int code, const KBDLLHOOKSTRUCT& key) {
  if (code != HC_ACTION || key.vkCode != static_cast<DWORD>(VK_SNAPSHOT)) return;
  // The entries are marked under the lock; the windows are told and painted outside it, so that
  // a window that unregisters while it is told cannot deadlock the guard.
  std::vector<std::pair<HWND, IPrintScreenProtectedWindow*>> hidden;
  {
    std::lock_guard hold(lock_);
    for (auto& [window, entry] : entries_) {
      if (!entry->enabled) continue;
      entry->imageVisible = false;
      // Copied out because a callback may unregister its window and so change the map.
      hidden.emplace_back(window, entry->callback);
    }
  }
  for (const auto& [window, callback] : hidden) {
    if (callback != nullptr) callback->OnImageHidden();
    // The callback just called may have destroyed the window.
    if (IsWindow(window)) PaintNotice(window);
  }
}

void ScreenCaptureGuard::PaintNotice(HWND window) {
  HDC dc = GetDC(window);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(window, &client);
  PaintNotice(dc, client);
  ReleaseDC(window, dc);
}

void ScreenCaptureGuard::PaintNotice(HDC dc, const RECT& client) {
  const int cx = (client.left + client.right) / 2;
  const int cy = (client.top + client.bottom) / 2;
  FillRect(dc, &client, patternBrush_ != nullptr ? patternBrush_ : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  const HGDIOBJ previousPen = SelectObject(dc, framePen_);
  const HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // In a 400 by 300 client the centre is 200, 150 and the box spans 90 to 310 by 125 to 165; the
  // text's baseline lies on the centre line.
  RoundRect(dc, cx - 110, cy - 25, cx + 110, cy + 15, 10, 10);
  const UINT previousAlign = SetTextAlign(dc, TA_BASELINE | TA_CENTER);
  const COLORREF previousText = SetTextColor(dc, 0xFFFFFF);
  const COLORREF previousBack = SetBkColor(dc, 0x000000);
  TextOutW(dc, cx, cy, notice_.GetData(), notice_.GetLength());
  // The device context is the caller's, so its previous settings and objects are put back.
  SetBkColor(dc, previousBack);
  SetTextColor(dc, previousText);
  SetTextAlign(dc, previousAlign);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
}

}  // namespace OXU
