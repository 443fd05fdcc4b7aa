// The slider of live zooming: its thumb is dragged away from the centre and, while held, tells
// the container again and again, the more often the farther it is off centre; released, it
// springs back to the centre. Left and Right move it by steps from the keyboard.
#pragma once

#include "ui/shell/COXSlider.h"

namespace OXU {

class COXSpringSlider : public COXSlider {
 public:
  static constexpr int kKeyStep = 6;

  using COXSlider::COXSlider;

  // The ticks waited between two reports, less one: 7 at the centre, 0 or less far off it.
  int RepeatThreshold() const { return threshold_; }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnMouseMoveAt(int x) override;
  void OnLButtonDownAt(int x) override;
  void OnLButtonUp() override;
  void OnTimer() override;

 private:
  void OnKeyDown(UINT key);
  void OnKeyUp(UINT key);
  void SpringBack();

  int threshold_ = 0;
};

}  // namespace OXU
