/*
 * Creates the STATIC window that a test bar lives in, puts real child buttons on it as widgets,
 * and reads their places back in the bar's client coordinates. A command's state comes from the
 * test's table first, else from the base class. On destruction the controls go before the window
 * that holds them.
 */
#include "ContainerFixture.h"

#include <memory>

namespace OXU::test {

TestBar::TestBar(IContainerOwner* owner, RECT client, HWND parent)
    : COX2DControlContainer(parent, owner),
      window_(CreateWindowExW(0, u"STATIC", u"", (parent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE, client.left,
                              client.top, client.right - client.left, client.bottom - client.top, parent, nullptr,
                              nullptr, nullptr)) {}

TestBar::~TestBar() {
  DestroyControls();
  DestroyWindow(window_);
}

void TestBar::GetCommandState(int32_t command, int32_t& state) const {
  auto found = commandStates.find(command);
  if (found != commandStates.end()) state = found->second;
  else COX2DControlContainer::GetCommandState(command, state);
}

COXControl* TestBar::AddWidget(int32_t id, int width, int height, int zone) {
  HWND button = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, window_,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  // One number serves as window id, oxid and command id, so a state entered under it reaches this
  // widget.
  auto widget = std::make_unique<COXControl>(this, button, id, id);
  widget->zone = zone;
  widget->commandId = id;
  COXControl* added = widget.get();
  AdoptControl(std::move(widget));
  return added;
}

RECT TestBar::PlaceOf(const COXControl* control) const {
  RECT rect{};
  GetWindowRect(control->GetWindow(), &rect);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace OXU::test
