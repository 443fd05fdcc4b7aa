// Windows and dialogs as objects: a class keeps its state in members and answers messages in
// ProcessWindowMessage; whatever it leaves goes to the procedure it replaced. An object either
// creates its window (its own window class) or subclasses an existing one; several objects may
// subclass one window, each calling on to the one before it.
#pragma once

#include <vector>

#include "platform/win/Win.h"

namespace oxu::win {

class WindowImpl {
 public:
  WindowImpl() = default;
  virtual ~WindowImpl();
  WindowImpl(const WindowImpl&) = delete;
  WindowImpl& operator=(const WindowImpl&) = delete;

  HWND hwnd() const { return hwnd_; }

  // A window of this object's class ("OxuWindow", CS_DBLCLKS, the arrow cursor, no background).
  HWND Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle = 0, UINT id = 0);
  // Puts this object in front of the window's procedure; false when the window is another's.
  bool SubclassWindow(HWND hwnd);
  // Gives the window back its previous procedure, only while this object is the current one
  // (another subclassed it after) unless forced; null when it cannot.
  HWND UnsubclassWindow(bool force = false);

  // True when the message was handled, with its result. `mapId` is 0 for the window's own
  // messages.
  virtual BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD mapId) = 0;
  // The previous procedure's answer to a message.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // After the last message (WM_NCDESTROY); the window is gone.
  virtual void OnFinalMessage(HWND) {}

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND hwnd_ = nullptr;
};

class DialogImpl {
 public:
  virtual ~DialogImpl();
  DialogImpl(const DialogImpl&) = delete;
  DialogImpl& operator=(const DialogImpl&) = delete;

  HWND hwnd() const { return hwnd_; }

  // -1 with the last error set when the template is missing or bad.
  INT_PTR DoModal(HWND parent = GetActiveWindow(), LPARAM init = 0);
  HWND Create(HWND parent, LPARAM init = 0);
  BOOL EndDialog(INT_PTR result);

  // As for windows; a handled message's result becomes the dialog's answer.
  virtual BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD mapId) = 0;
  virtual void OnFinalMessage(HWND) {}

 protected:
  // The template of a dialog, and the number it goes by (its resource identifier).
  DialogImpl(std::vector<uint8_t> templateBytes, int templateId);

 private:
  static INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  std::vector<uint8_t> template_;
  int templateId_;
  HWND hwnd_ = nullptr;
};

}  // namespace oxu::win
