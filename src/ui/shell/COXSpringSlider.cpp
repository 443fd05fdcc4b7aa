#include "ui/shell/COXSpringSlider.h"

#include <cstdlib>

#include "ui/shell/COXControlContainer.h"

namespace OXU {
namespace {

constexpr int kThresholdAtCentre = 7;

bool IsArrow(WPARAM key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

}  // namespace

LRESULT COXSpringSlider::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETDLGCODE: {
      const MSG* asked = reinterpret_cast<const MSG*>(lParam);
      const bool arrow = asked != nullptr && asked->message == WM_KEYDOWN && IsArrow(asked->wParam);
      return arrow ? (DLGC_BUTTON | DLGC_WANTARROWS) : DLGC_BUTTON;
    }
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_KEYUP:
      OnKeyUp(static_cast<UINT>(wParam));
      return 0;
    default:
      return COXSlider::ProcessMessage(message, wParam, lParam, handled);
  }
}

// A press beside the thumb does not move it.
void COXSpringSlider::OnLButtonDownAt(int x) {
  thumbX_ = x;
  if (thumbHover_ && enabled_) {
    SetCapture(GetWindow());
    StartRepeat();
  }
  pressed_ = 1;
  Redraw();
}

// The thumb follows the cursor only while the cursor stays over it: dragged past the end of
// the track, the thumb stays there and the timer goes on at the last threshold.
void COXSpringSlider::OnMouseMoveAt(int x) {
  if (!enabled_) return;
  StartHover();
  if (thumbHover_ && pressed_ && trackWidth_ > 0) {
    SetThumbPosition(x);
    threshold_ = kThresholdAtCentre - std::abs(thumbX_ - trackWidth_ / 2) / static_cast<int>(trackWidth_ * 0.05);
  }
  thumbX_ = x;
  thumbHover_ = CursorOverThumb();
  Redraw();
}

void COXSpringSlider::OnTimer() {
  if (threshold_ < repeat_.ticks) {
    TellContainer(false);
    repeat_.ticks = 0;
  }
  ++repeat_.ticks;
}

void COXSpringSlider::SpringBack() {
  repeat_.Stop();
  thumbHover_ = false;
  CentreThumb();
}

void COXSpringSlider::OnLButtonUp() {
  COXControl::OnLButtonUp();
  ReleaseCapture();
  SpringBack();
  TellContainer(false);
}

void COXSpringSlider::OnKeyDown(UINT key) {
  if (key != VK_RIGHT && key != VK_LEFT) return;
  SetThumbPosition(thumbX_ + (key == VK_RIGHT ? kKeyStep : -kKeyStep));
  TellContainer(false);
}

// A key-up of an arrow reports a click even when no key-down moved the thumb.
void COXSpringSlider::OnKeyUp(UINT key) {
  if (key != VK_RIGHT && key != VK_LEFT) return;
  SpringBack();
  if (GetContainer() != nullptr) GetContainer()->OnControlClicked(GetControlId());
  TellContainer(false);
}

}  // namespace OXU
