// An edit field that hands Enter, Tab, Shift+Tab and the arrival of the keyboard focus to the
// window of the container owning it, as private messages sent before the field goes on, so the
// container can move on or act while the dialog manager never sees those keys.
#pragma once

#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/WindowSubclass.h"

namespace OXU {

constexpr UINT kMessageEditEnter = WM_USER + 115;
constexpr UINT kMessageEditTab = WM_USER + 116;
constexpr UINT kMessageEditShiftTab = WM_USER + 117;

class CEditWndEx {
 public:
  CEditWndEx() = default;
  CEditWndEx(const CEditWndEx&) = delete;
  CEditWndEx& operator=(const CEditWndEx&) = delete;

  void SubclassWindow(HWND edit) { subclass_.Attach(edit, this); }
  void UnsubclassWindow() { subclass_.Detach(); }
  HWND GetHwnd() const { return subclass_.GetHwnd(); }

  // Without an owner window every character reaches the field.
  HWND ownerWindow = nullptr;
  bool wantsEnter = true;
  bool wantsTab = true;

 private:
  static LRESULT Procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
  // Whether the field takes the message itself; `result` is its answer then.
  bool ProcessWindowMessage(UINT message, WPARAM wParam, LRESULT& result);
  bool OnChar(char16_t character);
  void Tell(UINT message) const;

  static constexpr const char16_t* kProperty = u"OxuEditWndEx";
  WindowSubclass subclass_{kProperty, &Procedure};
};

}  // namespace OXU
