// The magnifier tool: a movable, resizable magnifier window over the view with its own zoom
// slider and three modes (1 the window shows the page under it, 2 the page under the pointer,
// 3 a place chosen by clicking). Its size, place, mode and magnification persist in the display
// options across tool changes and restarts.
#pragma once

#include "view/ZODNavigationTools.h"

namespace OXU {

class ZODMagnifier;

class ZODMagnifierTool : public ZODDynamicRightMouseButtonZoomTool {
 public:
  // The parts of the magnifier window under the pointer.
  enum Part : int {
    kPartLeft = 0,
    kPartRight,
    kPartTop,
    kPartBottom,
    kPartTopLeft,
    kPartTopRight,
    kPartBottomLeft,
    kPartBottomRight,
    kPartSlider,
    kPartClose,
    kPartMode,
    kPartInside,
    kPartOutside,
  };

  ZODMagnifierTool();

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void Attach(ZODViewState* state) override;
  void Detach() override;
  int GetCursorId() const override;
  void HandleCommand(int code, int arg) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnRButtonDown() override;
  void OnRButtonDrag() override;
  void OnHover() override;
  void ZoomAtPointer(bool zoomIn) override;

  int GetMode() const { return mode_; }

 private:
  // Finds the part under the pointer and the cursor it shows.
  Part HitPart(const DLPoint& at);
  void CycleMode();
  // Centres the window on the lens point; in mode 1 it shows the page under it.
  void Reposition();
  void MoveWindowBy(int dx, int dy);

  ZODMagnifier* magnifier_ = nullptr;  // the view's, not owned
  int mode_ = 1;
  Part part_ = kPartOutside;
  int partCursor_ = 5;
  bool resizing_ = false;
  bool sliding_ = false;
  bool moving_ = false;
  DLPoint lens_;
  DLPoint lastDrag_;
  float magnificationAtPress_ = 1.0f;
  bool magnifying_ = false;
};

}  // namespace OXU
