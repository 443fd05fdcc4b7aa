// One of the two scroll bars of the view: a child dialog holding a native scroll bar. The bar
// keeps no position of its own: it shows the part of the page the active view shows, as the
// controller reports it, and turns the user's scroll actions into the controller's scrolling.
// The controller redraws, the control refreshes the bars, and the thumb follows the view.
#pragma once

#include <cstdint>

#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/IScrollBarOwner.h"
#include "ui/shell/ScrollBarThumb.h"

namespace OXU {

class ZODScrollBarCtrl : public COX2DControlContainer {
 public:
  // Both bars are this many pixels thick.
  static constexpr int kThickness = 18;
  static constexpr int32_t kScrollBarRegion = 6;

  ~ZODScrollBarCtrl() override;

  HWND GetHwnd() const override { return window_; }
  int32_t GetThickness() const { return kThickness; }
  // Both bars take the theme's scroll-bar region.
  int32_t GetRegionType() const override { return kScrollBarRegion; }
  // The customisation pass, the thumb from the view's extent, then a repaint at once.
  void Refresh() override;
  void OnDocumentClosed();
  void UpdateControl(int32_t controlId) override;
  // The thumb from the controller's visible extent; nothing without a controller or while the
  // scroll bar is disabled.
  void UpdateScrollInfo();
  // A scroll request (SB_LINEUP ... SB_ENDSCROLL) with the thumb's position for the thumb
  // requests.
  void OnScroll(int request, int thumbPosition);
  HWND ScrollBarWindow() const;
  bool IsThumbDragging() const { return thumbDragging_; }

 protected:
  ZODScrollBarCtrl(HWND parent, IContainerOwner* containerOwner, IScrollBarOwner* owner, bool vertical,
                   int templateId, int scrollBarId);
  // Each bar makes its window once it is whole, since the dialog's initialisation calls back
  // into it; without a window the error stays the thread's last error.
  void CreateBarWindow(HWND parent);

  // WM_INITDIALOG, after the window is known: the widgets, colours and theme.
  virtual void CreateControls() = 0;
  // WM_SIZE and after creation: the widgets fill the client area.
  virtual void LayoutBar() = 0;

  IScrollBarOwner* owner_;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void ScrollTo(ZODController& controller, float fraction);

  bool vertical_;
  int templateId_;
  int scrollBarId_;
  HWND window_ = nullptr;
  bool thumbDragging_ = false;
};

}  // namespace OXU
