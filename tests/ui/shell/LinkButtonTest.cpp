// The link button: its hover underline, and the clicks and space keys it reports to its parent.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CHyperlinkButton.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Driver;

constexpr int kItem = 42;
std::vector<WPARAM> reported;

LRESULT ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMessageLinkClicked) reported.push_back(wParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

class LinkButton : public ::testing::Test {
 protected:
  LinkButton() {
    static const bool registered = [] {
      WNDCLASSW type{};
      type.lpfnWndProc = &ParentProcedure;
      type.lpszClassName = u"LinkButtonParent";
      return RegisterClassW(&type) != 0;
    }();
    EXPECT_TRUE(registered);
    parent = CreateWindowExW(0, u"LinkButtonParent", u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    item = CreateWindowExW(0, u"STATIC", u"Edit list", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 50, 50, 80, 16, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(kItem)), nullptr, nullptr);
    SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    link.SubclassWindow(item);
    reported.clear();
  }
  ~LinkButton() override {
    link.UnsubclassWindow();
    DestroyWindow(parent);
  }

  bool Underlined() const {
    LOGFONTW logical{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(item, WM_GETFONT, 0, 0)), sizeof(logical), &logical);
    return logical.lfUnderline != 0;
  }

  Driver driver;
  HWND parent = nullptr;
  HWND item = nullptr;
  CHyperlinkButton link;
};

TEST_F(LinkButton, HoverUnderlinesUntilTheNextMoveOutsideOrAnyLossOfCapture) {
  driver.Move(item, {10, 8});
  EXPECT_TRUE(link.IsHovered());
  EXPECT_TRUE(Underlined());
  EXPECT_EQ(GetCapture(), item);
  driver.Move(item, {20, 8});
  EXPECT_TRUE(link.IsHovered()) << "a move inside keeps the hover";
  driver.Move(parent, {5, 5});
  EXPECT_FALSE(link.IsHovered());
  EXPECT_FALSE(Underlined());
  EXPECT_EQ(GetCapture(), nullptr);

  driver.Move(item, {10, 8});
  ASSERT_TRUE(link.IsHovered());
  SetCapture(parent);
  EXPECT_FALSE(link.IsHovered()) << "another window took the mouse";
  EXPECT_FALSE(Underlined());
  ReleaseCapture();
  EXPECT_TRUE(reported.empty());
}

TEST_F(LinkButton, AReleaseOverTheItemReportsItEvenWhenThePressWasElsewhere) {
  POINT from{5, 5}, to{60, 58};  // parent client points: outside the item, and over it
  driver.Drag(parent, from, to);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], static_cast<WPARAM>(kItem));
  reported.clear();
  driver.Click(item, {10, 8});
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(LinkButton, HoldingSpaceReportsOnceOnRelease) {
  SetFocus(item);
  for (int repeat = 0; repeat < 3; ++repeat) SendMessageW(item, WM_KEYDOWN, VK_SPACE, 0x40000001);
  EXPECT_TRUE(reported.empty()) << "held down, nothing yet";
  driver.Key(VK_SPACE);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], static_cast<WPARAM>(kItem));
  driver.Key('A');
  EXPECT_EQ(reported.size(), 1u) << "other keys are swallowed";
}

}  // namespace
}  // namespace OXU::test
