// A small modal pop-up without a caption holding one vertical trackbar, opened beside a button.
// It reports every move of the thumb to the container that opened it and closes as soon as the
// user lets go of the thumb, clicks outside it, presses Enter or switches away; by then the
// container has had every position, so the result is always IDOK.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"
#include "ui/shell/CPopSliderWnd.h"

namespace OXU {

class COXControlContainer;

class CPopSlider {
 public:
  static constexpr int kTemplate = 2497;
  static constexpr int kTrackbar = 2498;
  static constexpr int kWidth = 32;
  static constexpr int kHeight = 140;

  // `x` is the screen x of the pop-up's left edge; `y` the screen y of its bottom edge while
  // `above` is set, else of its top edge. The owner may be none: the thumb then only moves.
  CPopSlider(COXControlContainer* owner, int32_t x, int32_t y) : x(x), y(y), owner_(owner) {}
  ~CPopSlider();
  CPopSlider(const CPopSlider&) = delete;
  CPopSlider& operator=(const CPopSlider&) = delete;

  // Runs the pop-up until it closes; -1 when it could not be made.
  intptr_t DoModal(HWND parent);
  // Lets go of the mouse and ends the pop-up.
  void Close();

  int32_t x;
  int32_t y;
  bool above = true;
  int32_t range = 100;
  int32_t position = 0;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnShowWindow(bool shown);
  void OnLButtonDown(POINT client);
  void OnThumbMoved();

  COXControlContainer* owner_;
  HWND window_ = nullptr;
  CPopSliderWnd trackbarWnd_{*this};
};

}  // namespace OXU
