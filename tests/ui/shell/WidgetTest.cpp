// The widget base: hover, press and click, the OXID query, and a window that goes away.
#include <gtest/gtest.h>

#include "ContainerFixture.h"
#include "ui/shell/COXSimpleControl.h"

namespace OXU::test {
namespace {

// Drives widgets with window messages sent straight to their handles, then reads the widget's
// state and the clicks and hovers that the bar has recorded. SendMessageW returns only once the
// message is handled, so an expectation can follow at once, without a message loop. Each test
// builds its own bar.
void Send(HWND window, std::initializer_list<UINT> messages) {
  for (UINT message : messages) SendMessageW(window, message, 0, 0);
}

TEST(Widget, ClicksNeedPressAndReleaseWithoutLeaving) {
  struct Case {
    const char* what;
    std::vector<UINT> messages;
    bool enabled;
    size_t clicks;
  } cases[] = {
      {"press and release", {WM_LBUTTONDOWN, WM_LBUTTONUP}, true, 1},
      {"double click counts as a press", {WM_LBUTTONDBLCLK, WM_LBUTTONUP}, true, 1},
      {"press, leave, return, release", {WM_LBUTTONDOWN, WM_MOUSELEAVE, WM_MOUSEMOVE, WM_LBUTTONUP}, true, 0},
      {"release without a press", {WM_LBUTTONUP}, true, 0},
      {"disabled", {WM_LBUTTONDOWN, WM_LBUTTONUP}, false, 0},
  };
  for (const Case& c : cases) {
    // A new bar for each case, so the click count starts from the same state.
    TestBar bar;
    COXControl* widget = bar.AddWidget(31, 20);
    widget->Enable(c.enabled ? 1 : 0);
    for (UINT message : c.messages) SendMessageW(widget->GetWindow(), message, 0, 0);
    EXPECT_EQ(bar.clicks.size(), c.clicks) << c.what;
    // Holds for every sequence, also where leaving cancelled the press or the widget was disabled.
    EXPECT_FALSE(widget->IsPressed()) << c.what;
  }
}

TEST(Widget, HoverIsReportedOnceUntilTheCursorLeaves) {
  TestBar bar;
  COXControl* widget = bar.AddWidget(32, 20);
  Send(widget->GetWindow(), {WM_MOUSEMOVE, WM_MOUSEMOVE});
  EXPECT_TRUE(widget->IsHot());
  Send(widget->GetWindow(), {WM_MOUSELEAVE, WM_MOUSEMOVE});
  // Three moves give two entries: the second move adds none, and the one after WM_MOUSELEAVE
  // counts as a new hover.
  EXPECT_EQ(bar.hovers, (std::vector<int32_t>{32, 32}));
}

TEST(Widget, AnswersItsOxidEvenWhenHidden) {
  TestBar bar;
  COXControl* widget = bar.AddWidget(33, 20);
  widget->SetVisible(0);
  EXPECT_EQ(SendMessageW(widget->GetWindow(), kMessageGetOxid, 0, 0), 33);
  bool handled = true;
  EXPECT_EQ(bar.OnGetCtrlId(kMessageGetOxid, 0, 0, handled), -1) << "a bar without an id of its own";
}

TEST(Widget, DestroyedWindowIsForgotten) {
  TestBar bar;
  COXControl* widget = bar.AddWidget(34, 20);
  // Kept in a local because the widget gives null once its window is destroyed.
  HWND window = widget->GetWindow();
  EXPECT_EQ(COXControl::FromWindow(window), widget);
  DestroyWindow(window);
  EXPECT_EQ(COXControl::FromWindow(window), nullptr);
  EXPECT_EQ(widget->GetWindow(), nullptr);
  SendMessageW(window, WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(bar.clicks.empty());
}

TEST(Widget, SimpleControlGivesTheNativeWindowBack) {
  TestBar bar;
  // For a child window the menu argument is its control id, here 40; AddControl finds the edit by
  // it and has it answer as 400.
  HWND edit = CreateWindowExW(0, u"EDIT", u"kept", WS_CHILD | WS_VISIBLE, 0, 0, 40, 12, bar.GetHwnd(),
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(40)), nullptr, nullptr);
  COXControl* widget = bar.AddControl(40, 400);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(SendMessageW(edit, kMessageGetOxid, 0, 0), 400);
  EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, VK_RETURN, 0), DLGC_WANTALLKEYS);
  bar.DestroyControls();
  // The edit must outlive its control, with its text intact.
  ASSERT_TRUE(IsWindow(edit));
  char16_t text[8] = {};
  GetWindowTextW(edit, text, 8);
  EXPECT_EQ(std::u16string(text), u"kept");
}

}  // namespace
}  // namespace OXU::test
