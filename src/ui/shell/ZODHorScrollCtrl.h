// The scroll bar below the document drawing window, with the document-rights button at its
// right end.
#pragma once

#include "ui/shell/ZODScrollBarCtrl.h"

namespace OXU {

class COXTBButton;

class ZODHorScrollCtrl final : public ZODScrollBarCtrl {
 public:
  static constexpr int kTemplate = 104;
  static constexpr int kScrollBar = 202;
  static constexpr int kRightsButton = 2870;

  ZODHorScrollCtrl(HWND parent, IContainerOwner* containerOwner, IScrollBarOwner* owner)
      : ZODScrollBarCtrl(parent, containerOwner, owner, false, kTemplate, kScrollBar) {
    CreateBarWindow(parent);
  }

  int32_t GetCtrlId() const override { return 1100; }
  int32_t GetContainerId() const override { return 9; }
  static const char16_t* WindowName() { return u"HorizontalScrollBar"; }

  // The rights button shows only while a sealed container is open.
  void UpdateControl(int32_t controlId) override;
  void OnControlClicked(int32_t oxid) override;
  COXTBButton* RightsButton() const { return rightsButton_; }

 private:
  void CreateControls() override;
  void LayoutBar() override;

  COXTBButton* rightsButton_ = nullptr;  // owned by the container's widgets
};

}  // namespace OXU
