// The pop-up slider's hold on its trackbar: the trackbar takes every key itself, and Enter ends
// the pop-up.
#pragma once

#include "platform/win/WinTypes.h"
#include "ui/shell/WindowSubclass.h"

namespace OXU {

class CPopSlider;

class CPopSliderWnd {
 public:
  explicit CPopSliderWnd(CPopSlider& popUp) : popUp_(popUp) {}
  CPopSliderWnd(const CPopSliderWnd&) = delete;
  CPopSliderWnd& operator=(const CPopSliderWnd&) = delete;

  void Subclass(HWND trackbar) { subclass_.Attach(trackbar, this); }
  void Unsubclass() { subclass_.Detach(); }
  HWND GetHwnd() const { return subclass_.GetHwnd(); }

 private:
  static LRESULT Procedure(HWND trackbar, UINT message, WPARAM wParam, LPARAM lParam);

  CPopSlider& popUp_;
  static constexpr const char16_t* kProperty = u"OxuPopSliderWnd";
  WindowSubclass subclass_{kProperty, &Procedure};
};

}  // namespace OXU
