// The scroll bar right of the document drawing window.
#pragma once

#include "ui/shell/ZODScrollBarCtrl.h"

namespace OXU {

class ZODVertScrollCtrl final : public ZODScrollBarCtrl {
 public:
  static constexpr int kTemplate = 103;
  static constexpr int kScrollBar = 201;

  ZODVertScrollCtrl(HWND parent, IContainerOwner* containerOwner, IScrollBarOwner* owner)
      : ZODScrollBarCtrl(parent, containerOwner, owner, true, kTemplate, kScrollBar) {
    CreateBarWindow(parent);
  }

  int32_t GetCtrlId() const override { return 1200; }
  int32_t GetContainerId() const override { return 0; }
  static const char16_t* WindowName() { return u"VerticalScrollBar"; }

 private:
  void CreateControls() override;
  void LayoutBar() override;
};

}  // namespace OXU
