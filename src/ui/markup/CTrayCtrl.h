// The pop-out beside the markup tools bar: every member of one tool tray in a row, so that the
// user can pick a member the bar does not show. Its buttons stand for the bar's buttons: a click
// or Escape on one goes to the bar under the bar button's dialog id.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/shell/COXDialogBar.h"

namespace OXU {

class COXTBButton;

// One member of a tray as the pop-out shows it.
struct CTrayItem {
  int32_t image = 0;
  int32_t tooltip = 0;
  int32_t dialogId = 0;
  int32_t command = 0;
  int32_t oxid = -1;
};

class CTrayCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2714;
  static constexpr int32_t kOxid = 1901;
  static constexpr int32_t kContainerId = 21;
  // It wears the colours of the bar beside it, whose pictures it shows.
  static constexpr int32_t kRegion = 10;
  static constexpr int kButtonCount = 7;
  // The pop-out's height in the control window.
  static constexpr int kHeight = 30;

  // `bar` takes the clicks and keys of the pop-out's buttons.
  CTrayCtrl(HWND parent, IContainerOwner* containerOwner, COXControlContainer* bar);
  ~CTrayCtrl() override;

  DLString GetWindowName() const override { return u"MarkupToolsPopOut"; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }

  // The items on the first buttons, the others hidden; a list longer than the buttons changes
  // nothing.
  void LoadItems(const std::vector<CTrayItem>& items);
  void FocusItem(int32_t dialogId);
  int UsedCount() const { return used_; }
  // The buttons in use, in row order.
  std::vector<COXTBButton*> UsedButtons() const;

  void Refresh() override;
  void UpdateControl(int32_t controlId) override;
  void OnControlClicked(int32_t controlId) override;
  void OnControlKey(int32_t controlId, UINT key) override;
  LRESULT OnSetCursor(UINT, WPARAM, LPARAM lParam, bool& handled) override;

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnBarDestroyed() override;

 private:
  COXControlContainer* bar_;
  std::array<COXTBButton*, kButtonCount> buttons_{};
  int used_ = 0;
};

}  // namespace OXU
