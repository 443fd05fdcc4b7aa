// The narrow bar beside the side panels: its button opens and closes them, and dragging the bar
// sideways or pressing Left and Right on it makes them wider or narrower.
#pragma once

#include <cstdint>

#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IPanelOwner.h"

namespace OXU {

class COXSimpleButton;

class CPanelToggleCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2829;
  static constexpr int32_t kToggleButton = 2830;
  static constexpr int32_t kThickness = 10;
  // The pixels one arrow key moves the panels' edge.
  static constexpr int kKeyStep = 3;

  CPanelToggleCtrl(HWND parent, IContainerOwner* containerOwner, IPanelOwner* owner);
  ~CPanelToggleCtrl() override;

  int32_t GetThickness() const override { return kThickness; }
  int32_t GetCtrlId() const override { return 200; }
  int32_t GetContainerId() const override { return 16; }
  int32_t GetRegionType() const override { return 9; }
  void OnControlClicked(int32_t controlId) override;
  void UpdateControl(int32_t controlId) override;
  void Refresh() override;
  void DestroyControls() override;

 protected:
  void CreateControls() override;
  void LayoutBar() override { CentreButton(); }
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void CentreButton();
  void OnKeyDown(WPARAM key);
  void OnMouseMove();

  IPanelOwner* owner_;
  COXSimpleButton* button_ = nullptr;
};

}  // namespace OXU
