// One of the two scroll bars of the view: a child dialog holding a native scroll bar. The bar
// keeps no position of its own: it shows the part of the page the active view shows, as the
// controller reports it, and turns the user's scroll actions into the controller's scrolling.
// The controller redraws, the control refreshes the bars, and the thumb follows the view.
#pragma once

#include <cstdint>

#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IScrollBarOwner.h"
#include "ui/shell/ScrollBarThumb.h"

namespace OXU {

class ZODScrollBarCtrl : public COXDialogBar {
 public:
  // Both bars are this many pixels thick.
  static constexpr int kThickness = 18;
  static constexpr int32_t kScrollBarRegion = 6;

  int32_t GetThickness() const override { return kThickness; }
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

  IScrollBarOwner* owner_;

 private:
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void ScrollTo(ZODController& controller, float fraction);

  bool vertical_;
  int scrollBarId_;
  bool thumbDragging_ = false;
};

}  // namespace OXU
