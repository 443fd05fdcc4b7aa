// The view's scroll bars: the thumb shows the part of the page the controller reports, and the
// user's scroll actions reach the controller, a thumb drag framed by one begin and one end.
#include <gtest/gtest.h>

#include "ContainerFixture.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ScrollBarThumb.h"
#include "ui/shell/ZODHorScrollCtrl.h"
#include "ui/shell/ZODVertScrollCtrl.h"
#include "view/ZODController.h"

namespace OXU::test {
namespace {

// A controller that reports a fixed visible part and counts what the bars ask of it.
class CountingController : public ZODController {
 public:
  void GetVisibleExtent(float& vStart, float& vEnd, float& hStart, float& hEnd) const override {
    // The four values are fractions of the page, stored in the order top, bottom, left, right.
    vStart = extent[0], vEnd = extent[1], hStart = extent[2], hEnd = extent[3];
  }
  // Only switching on is counted, so begins holds the number of drags started and not of calls
  // made.
  void SetInteractive(bool on) override { begins += on ? 1 : 0; }
  void EndInteractive() override { ++ends; }
  void ScrollToVertical(float fraction) override { verticalTo = fraction; }
  void ScrollToHorizontal(float fraction) override { horizontalTo = fraction; }
  void PageDown() override { ++pageDowns; }

  float extent[4] = {0, 1, 0, 1};
  int begins = 0, ends = 0, pageDowns = 0;
  // -1 lies outside the range 0 to 1 of a real fraction, so it marks a bar that has not scrolled
  // yet.
  float verticalTo = -1, horizontalTo = -1;
};

class BarOwner : public IScrollBarOwner {
 public:
  ZODController* GetActiveController() const override { return controller; }
  bool IsDocumentOpen() const override { return documentOpen; }
  bool IsSealedContainer() const override { return sealed; }
  void ShowDocumentRights() override {}
  // This moves the real keyboard focus, which lets a test read the outcome with GetFocus.
  void FocusDocumentWindow() override { SetFocus(document); }

  ZODController* controller = nullptr;
  bool documentOpen = true;
  bool sealed = false;
  HWND document = nullptr;
};

class ScrollBarsTest : public ::testing::Test {
 protected:
  // The owner window must exist before the bars, which are created as its children. In its 400 by
  // 300 pixels the document takes 382 by 282, the vertical bar the 18 columns at the right, and
  // the horizontal bar the full width of the 18 rows at the bottom.
  ScrollBarsTest() {
    owner.window = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
    barOwner.controller = &controller;
    barOwner.document = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE, 0, 0, 382, 282, owner.window,
                                        nullptr, nullptr, nullptr);
    vertical = std::make_unique<ZODVertScrollCtrl>(owner.window, &owner, &barOwner);
    horizontal = std::make_unique<ZODHorScrollCtrl>(owner.window, &owner, &barOwner);
    MoveWindow(vertical->GetHwnd(), 382, 0, 18, 282, TRUE);
    MoveWindow(horizontal->GetHwnd(), 0, 282, 400, 18, TRUE);
    ShowWindow(vertical->GetHwnd(), SW_SHOW);
    ShowWindow(horizontal->GetHwnd(), SW_SHOW);
  }
  // The bars are released by hand because members are destroyed only after this body, when the
  // owner window that holds them would already be gone.
  ~ScrollBarsTest() override {
    vertical.reset();
    horizontal.reset();
    DestroyWindow(owner.window);
  }
  static SCROLLINFO Info(const ZODScrollBarCtrl& bar) {
    SCROLLINFO info{};
    // GetScrollInfo needs the size filled in beforehand, or it fails and leaves the zeros in
    // place.
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar.ScrollBarWindow(), SB_CTL, &info);
    return info;
  }
  void Scroll(ZODScrollBarCtrl& bar, int request, int position = 0) {
    // Builds the message a real scroll bar sends to its parent: the request in the low word, the
    // thumb position in the high word and the bar's window in lParam. The position has 16 bits,
    // ample for a range that ends at 1000.
    SendMessageW(bar.GetHwnd(), bar.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(request, position),
                 reinterpret_cast<LPARAM>(bar.ScrollBarWindow()));
  }

  oxu::win::testing::Driver driver;
  Owner owner;
  BarOwner barOwner;
  CountingController controller;
  std::unique_ptr<ZODVertScrollCtrl> vertical;
  std::unique_ptr<ZODHorScrollCtrl> horizontal;
};

TEST(ScrollBarThumbTest, PageAndPositionInThousandths) {
  struct Case {
    float start, end;
    int page, position;
  };
  // A Windows scroll bar with range 0 to 1000 can go no further than 1000 - page + 1. The views
  // that end at the foot of the page need that extra one: page 301 allows 1000 - 301 + 1 = 700,
  // and page 501 allows 500. The view from 0.25 to 0.5 ends earlier and gets a plain 250.
  for (const Case& c : {Case{0.0f, 1.0f, 1000, 0}, Case{0.4995f, 0.9999f, 501, 500}, Case{0.25f, 0.5f, 250, 250},
                        Case{0.0f, 0.3f, 300, 0}, Case{0.7f, 1.0f, 301, 700}}) {
    const ScrollBarThumb thumb = ThumbForExtent(c.start, c.end);
    EXPECT_EQ(thumb.page, c.page) << c.start << " to " << c.end;
    EXPECT_EQ(thumb.position, c.position) << c.start << " to " << c.end;
  }
}

TEST_F(ScrollBarsTest, BarsShowTheVisibleExtent) {
  ASSERT_NE(vertical->GetHwnd(), nullptr);
  ASSERT_NE(horizontal->GetHwnd(), nullptr);
  // Only the vertical pair changes: 0.4995 becomes position 500 with a page of 501. The horizontal
  // pair keeps 0 to 1, so that bar must show a full page of 1000 at position 0.
  controller.extent[0] = 0.4995f;
  controller.extent[1] = 0.9999f;
  vertical->Refresh();
  horizontal->Refresh();
  EXPECT_EQ(Info(*vertical).nMax, 1000);
  EXPECT_EQ(Info(*vertical).nPos, 500);
  EXPECT_EQ(Info(*vertical).nPage, 501u);
  EXPECT_EQ(Info(*horizontal).nPos, 0);
  EXPECT_EQ(Info(*horizontal).nPage, 1000u);
  EXPECT_EQ(vertical->GetCtrlId(), 1200);
  EXPECT_EQ(horizontal->GetCtrlId(), 1100);
}

TEST_F(ScrollBarsTest, ThumbDragIsFramedByOneBeginAndOneEnd) {
  vertical->Refresh();
  // An end with no drag under way must not reach the controller, or it would close an interaction
  // that was not begun.
  Scroll(*vertical, SB_ENDSCROLL);
  EXPECT_EQ(controller.ends, 0);
  // The first track message begins the interaction and the next ones continue it. The final
  // position 500 of 1000 reaches the controller as the fraction 0.5.
  Scroll(*vertical, SB_THUMBTRACK, 300);
  Scroll(*vertical, SB_THUMBTRACK, 450);
  Scroll(*vertical, SB_THUMBPOSITION, 500);
  EXPECT_EQ(controller.begins, 1);
  EXPECT_FLOAT_EQ(controller.verticalTo, 0.5f);
  Scroll(*vertical, SB_ENDSCROLL);
  // The first end has already closed the drag, so this second one is dropped and the count stays
  // at 1.
  Scroll(*vertical, SB_ENDSCROLL);
  EXPECT_EQ(controller.ends, 1);
  horizontal->Refresh();
  // Jumping to the far end is a single step: it scrolls to 1.0 without a begin, so begins still
  // holds the 1 of the vertical drag.
  Scroll(*horizontal, SB_RIGHT);
  EXPECT_FLOAT_EQ(controller.horizontalTo, 1.0f);
  EXPECT_EQ(controller.begins, 1);
}

TEST_F(ScrollBarsTest, ClickInThePageAreaLeavesTheKeysWithTheDocument) {
  // A view of 0 to 0.2 keeps the thumb in the upper part of the bar, which is 282 pixels high, so
  // the click at y = 250 lands in the page area below it.
  controller.extent[1] = 0.2f;
  vertical->Refresh();
  // The document has the focus before the click, so the last check fails if the bar takes the keys
  // and keeps them.
  SetFocus(barOwner.document);
  driver.Click(vertical->ScrollBarWindow(), POINT{9, 250});
  EXPECT_EQ(controller.pageDowns, 1);
  EXPECT_EQ(GetFocus(), barOwner.document);
}

TEST_F(ScrollBarsTest, WithoutADocumentTheBarsAreDisabledAndDoNothing) {
  barOwner.documentOpen = false;
  vertical->Refresh();
  EXPECT_FALSE(IsWindowEnabled(vertical->ScrollBarWindow()));
  // The message is sent straight to the bar's window, past the disabled state that stops only
  // mouse and key input. The handler itself has to refuse it.
  Scroll(*vertical, SB_THUMBTRACK, 300);
  EXPECT_EQ(controller.begins, 0);
  // The second way to have nothing to scroll: a document counts as open, but there is no active
  // controller to ask.
  barOwner.controller = nullptr;
  barOwner.documentOpen = true;
  vertical->Refresh();
  Scroll(*vertical, SB_THUMBTRACK, 300);
  EXPECT_EQ(controller.begins, 0);
}

TEST_F(ScrollBarsTest, RightsButtonShowsOnlyForAnOpenSealedContainer) {
  ASSERT_NE(horizontal->RightsButton(), nullptr);
  // The button exists from the start and is only shown or hidden, so this handle stays valid
  // through all the refreshes below.
  const HWND button = horizontal->RightsButton()->GetWindow();
  horizontal->Refresh();
  EXPECT_FALSE(IsWindowVisible(button));
  // Its place at the bar's end stays empty.
  RECT bar{};
  GetWindowRect(horizontal->ScrollBarWindow(), &bar);
  // Of the 400 pixels 18 are kept for the button even while it is hidden, which leaves the bar
  // 382.
  EXPECT_EQ(bar.right - bar.left, 400 - 18);
  barOwner.sealed = true;
  horizontal->Refresh();
  EXPECT_TRUE(IsWindowVisible(button));
  // The container is still sealed, so closing the document is by itself enough to hide the button.
  barOwner.documentOpen = false;
  horizontal->Refresh();
  EXPECT_FALSE(IsWindowVisible(button));
}

}  // namespace
}  // namespace OXU::test
