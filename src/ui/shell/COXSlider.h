// A horizontal slider of fixed width: a track and a thumb drawn from the container's skin
// pictures. While the thumb is dragged it follows the cursor and the container's window is told
// through kMessageSliderMoved, which carries the slider; the receiver reads the thumb from it.
#pragma once

#include <cstdint>

#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/RepeatTimer.h"

namespace OXU {

// Sent or posted to the container's window: WPARAM the slider, LPARAM 0.
constexpr UINT kMessageSliderMoved = WM_USER + 113;

class COXSlider : public COXControl {
 public:
  static constexpr int32_t kControlId = 2555;
  static constexpr int32_t kOxid = 1007;
  static constexpr int kTrackWidth = 120;

  COXSlider(COXControlContainer* container, HWND window);
  ~COXSlider() override;

  // The window takes the track's width and height, the thumb its centre.
  void UpdateLayout() override;
  // Stores x and moves the thumb there, kept inside the track; nothing without the track and
  // thumb pictures.
  void SetThumbPosition(int x);
  int ThumbX() const { return thumbX_; }
  // Where the thumb is drawn: x, y, width, height.
  const REAL* ThumbRect() const { return thumbRect_; }
  bool IsThumbHovered() const { return thumbHover_; }
  bool IsTimerRunning() const { return repeat_.IsRunning(); }
  void Draw(HDC dc) override;
  void SetRepeatPeriod(UINT milliseconds) { repeat_.period = milliseconds; }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  virtual void OnMouseMoveAt(int x);
  virtual void OnLButtonDownAt(int x);
  void OnLButtonUp() override;
  void OnMouseLeave() override;
  virtual void OnTimer();
  // The base's hover start: leave tracking and the container's hover notification.
  bool StartHover();
  bool CursorOverThumb() const;
  void TellContainer(bool post);
  void StartRepeat() { repeat_.Start(GetWindow()); }
  // The thumb back at the centre of the client area.
  void CentreThumb();

  int thumbX_ = 0;
  int thumbCentreY_ = 0;
  int trackWidth_ = kTrackWidth;
  bool thumbHover_ = false;
  RepeatTimer repeat_;

 private:
  COXGdiPlusBitmap thumb_;
  COXGdiPlusBitmap hotThumb_;
  COXGdiPlusBitmap track_;
  REAL thumbRect_[4] = {0, 0, 0, 0};
};

}  // namespace OXU
