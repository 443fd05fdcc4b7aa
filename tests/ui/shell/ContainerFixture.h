// A bar for the container and widget tests: a visible top-level window holding buttons, with a
// container that records what its widgets tell it and answers command states from a table.
#pragma once

#include <map>
#include <vector>

#include "platform/win/Win.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/COXControl.h"
#include "ui/customisation/options/CUICustomizationManager.h"

namespace OXU::test {

// A control as its containers see it.
class Owner : public IContainerOwner {
 public:
  HWND GetOwnerWindow() const override { return window; }
  CUICustomizationManager* GetCustomizationManager() const override { return &manager; }
  int32_t GetCurrentMouseTool() const override { return 7; }
  bool IsReady() const override { return ready; }
  void SetFocusWindow(HWND focus) override { focused = focus; }
  bool HasParameters() const override { return hasParameters; }
  bool AllowsStatusDialog() const override { return statusDialog; }
  bool AllowsStatusCancel() const override { return statusCancel; }
  void SetOperationContainer(COX2DControlContainer* container, bool) override { running = container; }

  mutable CUICustomizationManager manager;
  HWND window = nullptr;
  HWND focused = nullptr;
  COX2DControlContainer* running = nullptr;
  bool ready = false;
  bool hasParameters = true;
  bool statusDialog = false;
  bool statusCancel = false;
};

class TestBar : public COX2DControlContainer {
 public:
  explicit TestBar(IContainerOwner* owner = nullptr, RECT client = {0, 0, 200, 30}, HWND parent = nullptr);
  ~TestBar() override;

  HWND GetHwnd() const override { return window_; }
  void OnControlClicked(int32_t id) override { clicks.push_back(id); }
  void OnControlHover(int32_t id) override { hovers.push_back(id); }
  void GetCommandState(int32_t command, int32_t& state) const override;
  int32_t GetMenuItemCommand(int32_t item) const override { return item; }

  // A child button of that size, wrapped in a widget of `zone`.
  COXControl* AddWidget(int32_t id, int width, int height = 10, int zone = 0);
  RECT PlaceOf(const COXControl* control) const;

  std::vector<int32_t> clicks;
  std::vector<int32_t> hovers;
  std::map<int32_t, int32_t> commandStates;

 private:
  HWND window_;
};

}  // namespace OXU::test
