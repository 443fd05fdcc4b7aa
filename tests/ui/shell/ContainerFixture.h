// A bar for the container and widget tests: a visible top-level window holding buttons, with a
// container that records what its widgets tell it and answers command states from a table.
#pragma once

#include <map>
#include <vector>

#include "platform/win/Win.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/COXControl.h"

namespace OXU::test {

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
