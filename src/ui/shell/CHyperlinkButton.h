// Makes a dialog item behave as a text link: its text is underlined while the mouse is over it
// (the item holds the mouse meanwhile), a focus rectangle stands around it while it has the
// keyboard focus, and a click or the space key is reported to its parent.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"
#include "ui/shell/WindowSubclass.h"

namespace OXU {

// Sent to the parent: first parameter the item's dialog id.
constexpr UINT kMessageLinkClicked = WM_USER + 106;

class CHyperlinkButton {
 public:
  CHyperlinkButton() = default;
  ~CHyperlinkButton();
  CHyperlinkButton(const CHyperlinkButton&) = delete;
  CHyperlinkButton& operator=(const CHyperlinkButton&) = delete;

  void SubclassWindow(HWND item) { subclass_.Attach(item, this); }
  void UnsubclassWindow() { subclass_.Detach(); }
  HWND GetHwnd() const { return subclass_.GetHwnd(); }
  bool IsHovered() const { return hovered_; }

 private:
  static LRESULT Procedure(HWND item, UINT message, WPARAM wParam, LPARAM lParam);
  bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnMouseMove(POINT client);
  void OnCaptureChanged();
  void ToggleFocusRect();
  void ReportClick();

  static constexpr const char16_t* kProperty = u"OxuHyperlinkButton";
  WindowSubclass subclass_{kProperty, &Procedure};
  HFONT normalFont_ = nullptr;
  HFONT underlinedFont_ = nullptr;
  bool fontsMade_ = false;
  bool hovered_ = false;
};

}  // namespace OXU
