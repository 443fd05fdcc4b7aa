// A strip of tabs (simple buttons made on child windows of the strip) over a band in the colour
// of a selected tab's bottom edge; Left and Right move the selection between the tabs that are
// shown and enabled.
#pragma once

#include <memory>
#include <vector>

#include "ui/shell/COXSimpleButton.h"

namespace OXU {

class COXTab : public COXControl {
 public:
  static constexpr int32_t kControlId = 2352;
  static constexpr int32_t kOxid = 202;
  static constexpr int32_t kTabFramePng = 2806;

  COXTab(COXControlContainer* container, HWND window);

  void AddTab(int32_t controlId, int32_t oxid, int32_t iconPng, int32_t tooltipStringId, int32_t toolId,
              int32_t commandId);
  COXSimpleButton* FindTab(int32_t controlId) const;
  COXSimpleButton* GetSelectedTab() const;
  // Checks exactly the tab with that id (none for an unknown id).
  void SelectTab(int32_t controlId);
  void SelectTabByTool(int32_t toolId);
  const std::vector<std::unique_ptr<COXSimpleButton>>& Tabs() const { return tabs_; }
  COLORREF StripColor() const { return stripColor_; }

  void SetChecked(int controlId) override { SelectTab(controlId); }
  void Enable(int flag) override;
  void UpdateState() override;
  void UpdateLayout() override;
  void Draw(HDC dc) override;

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnKey(UINT key);
  bool HasFocusWithin() const;

  COLORREF stripColor_ = 0;
  std::vector<std::unique_ptr<COXSimpleButton>> tabs_;
};

}  // namespace OXU
