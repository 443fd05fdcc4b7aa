// The widgets that act while held or typed at: the spring slider's reports by distance from
// its centre, its clamp and its keys; the repeat button's clicks by how long it is held; the
// link's underline while hovered and its space key; the radio's check read from the native
// button.
#include <vector>

#include "DrawnWidgetFixture.h"
#include "platform/kernel/clock.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/COXCustomRepeaterButton.h"
#include "ui/shell/COXHyperlinkButton.h"
#include "ui/shell/COXRadioControl.h"
#include "ui/shell/COXSpringSlider.h"

namespace OXU::test {
namespace {

// The reports the sliders send to the bar's window.
std::vector<WPARAM>* reports = nullptr;
// The bar's own procedure, kept when SetUp replaces it, so that CountReports can pass every
// message on after recording.
WNDPROC barProcedure = nullptr;

LRESULT CountReports(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMessageSliderMoved && reports != nullptr) reports->push_back(wParam);
  return CallWindowProcW(barProcedure, window, message, wParam, lParam);
}

// The virtual clock is in place before the bar exists and stays until it is gone, so the widgets'
// timers move only when the driver advances time. Recording stops before the bar is destroyed, so
// nothing sent during that is counted.
class HeldWidget : public DrawnWidget {
 protected:
  void SetUp() override {
    kernel::UseVirtualClock();
    DrawnWidget::SetUp();
    reports = &seen;
    barProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(bar->GetHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountReports)));
  }
  void TearDown() override {
    reports = nullptr;
    DrawnWidget::TearDown();
    kernel::UseRealClock();
  }

  COXSpringSlider* Slider() {
    auto* slider = Add<COXSpringSlider>(bar.get(), Item(COXSlider::kControlId, 120, 14));
    slider->UpdateLayout();
    return slider;
  }
  // The cursor is put where the message says it is, so that the hover tracking the widget
  // starts sees it there whatever an earlier case left the cursor over.
  static void Send(COXControl* widget, UINT message, int x, WPARAM keys = 0) {
    // The position is converted to screen coordinates for the cursor, while the message keeps
    // client ones. The fixed y of 5 lies inside every widget used here.
    POINT screen{x, 5};
    ClientToScreen(widget->GetWindow(), &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(widget->GetWindow(), message, keys, MAKELPARAM(x, 5));
  }
  // Reports and clicks during that many ticks of the 10-millisecond timer.
  size_t ReportsDuring(int ticks) {
    // Returns only the reports that came during these ticks, so a caller need not clear the
    // earlier ones; 80 ticks are 800 milliseconds.
    const size_t before = seen.size();
    driver.Advance(static_cast<ULONGLONG>(ticks) * 10);
    return seen.size() - before;
  }

  oxu::win::testing::Driver driver;
  std::vector<WPARAM> seen;
};

TEST_F(HeldWidget, SpringSliderReportsFasterFartherFromTheCentre) {
  COXSpringSlider* slider = Slider();
  ASSERT_EQ(slider->ClientSize().cx, 120) << "the track's width";
  ASSERT_EQ(slider->ThumbX(), 60);
  Send(slider, WM_MOUSEMOVE, 60);
  ASSERT_TRUE(slider->IsThumbHovered());
  Send(slider, WM_LBUTTONDOWN, 60, MK_LBUTTON);
  ASSERT_TRUE(slider->IsTimerRunning());
  Send(slider, WM_MOUSEMOVE, 60, MK_LBUTTON);
  // The threshold is 7 less one for each whole 6 pixels between thumb and centre. A report comes
  // when the tick count passes it: at the centre on every eighth tick, so 80 ticks give 10. At 102
  // the distance is 42, and 7 - 42 / 6 = 0 gives one on every tick.
  EXPECT_EQ(slider->RepeatThreshold(), 7);
  ReportsDuring(9);  // the first report comes once the count has passed the threshold
  EXPECT_EQ(ReportsDuring(80), 10u) << "at the centre every 8 ticks";

  Send(slider, WM_MOUSEMOVE, 102, MK_LBUTTON);
  EXPECT_EQ(slider->RepeatThreshold(), 0) << "42 pixels off";
  seen.clear();
  EXPECT_EQ(ReportsDuring(20), 20u) << "every tick";
  // Each report carries the slider's address, by which the receiver can tell who sent it.
  for (WPARAM sender : seen) EXPECT_EQ(sender, reinterpret_cast<WPARAM>(slider));

  Send(slider, WM_LBUTTONUP, 102);
  EXPECT_FALSE(slider->IsTimerRunning());
  EXPECT_EQ(slider->ThumbX(), 60) << "released, the thumb springs back";
  // The release gives exactly one click, however many reports went before it.
  EXPECT_EQ(bar->clicks, std::vector<int32_t>{COXSlider::kControlId});
  EXPECT_EQ(ReportsDuring(20), 0u);
}

// The thumb's x is also the cursor's last x; where the thumb stands is its rectangle.
TEST_F(HeldWidget, SpringSliderDraggedPastTheClampHoldsThereAndKeepsReporting) {
  COXSpringSlider* slider = Slider();
  auto thumbCentre = [&] { return static_cast<int>(slider->ThumbRect()[0] + slider->ThumbRect()[2] / 2); };
  Send(slider, WM_MOUSEMOVE, 60);
  Send(slider, WM_LBUTTONDOWN, 60, MK_LBUTTON);
  for (int x : {80, 100, 200}) Send(slider, WM_MOUSEMOVE, x, MK_LBUTTON);
  EXPECT_EQ(thumbCentre(), 115) << "the right end less half the thumb";
  // The thumb stops 55 pixels from the centre, and 55 / 6 is 9 in whole numbers, so the threshold
  // is -2. Below zero it still reports once a tick, not more often.
  EXPECT_EQ(slider->RepeatThreshold(), 7 - 55 / 6);
  EXPECT_FALSE(slider->IsThumbHovered()) << "the cursor has left the thumb";
  seen.clear();
  EXPECT_EQ(ReportsDuring(10), 10u) << "at the last threshold";
  Send(slider, WM_MOUSEMOVE, 40, MK_LBUTTON);
  // The button is still down, but a drag does not pick the thumb up again once the cursor has left
  // it.
  EXPECT_EQ(thumbCentre(), 115) << "off the thumb the cursor no longer moves it";
  EXPECT_EQ(slider->RepeatThreshold(), 7 - 55 / 6);
}

TEST_F(HeldWidget, SpringSliderKeys) {
  COXSpringSlider* slider = Slider();
  // The dialog manager passes the key in question as a MSG in lParam. The slider claims arrow keys
  // but not Tab, which goes on moving the focus.
  MSG asked{};
  asked.hwnd = slider->GetWindow();
  asked.message = WM_KEYDOWN;
  asked.wParam = VK_LEFT;
  EXPECT_EQ(SendMessageW(slider->GetWindow(), WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&asked)),
            DLGC_BUTTON | DLGC_WANTARROWS);
  asked.wParam = VK_TAB;
  EXPECT_EQ(SendMessageW(slider->GetWindow(), WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&asked)), DLGC_BUTTON);

  SendMessageW(slider->GetWindow(), WM_KEYDOWN, VK_RIGHT, 0);
  // One key press moves the thumb 6 pixels from the centre at 60 and reports at once, with no
  // timer tick needed.
  EXPECT_EQ(slider->ThumbX(), 66);
  EXPECT_EQ(seen.size(), 1u);
  SendMessageW(slider->GetWindow(), WM_KEYUP, VK_RIGHT, 0);
  EXPECT_EQ(slider->ThumbX(), 60);
  SendMessageW(slider->GetWindow(), WM_KEYUP, VK_LEFT, 0);
  EXPECT_EQ(bar->clicks, (std::vector<int32_t>{COXSlider::kControlId, COXSlider::kControlId}))
      << "a key-up of an arrow clicks even without a key-down";
  SendMessageW(slider->GetWindow(), WM_KEYUP, VK_UP, 0);
  // Up is not one of the slider's keys, so the count stays at the two clicks from Right and Left.
  EXPECT_EQ(bar->clicks.size(), 2u);
}

TEST_F(HeldWidget, SliderWithoutItsPicturesKeepsItsSizeAndThumb) {
  // Made without a container, the slider keeps its window's width of 70 where the others take the
  // track's 120, and the thumb stays at 0 although 5 is asked for.
  COXSlider slider(nullptr, Item(COXSlider::kControlId, 70, 20));
  slider.UpdateLayout();
  slider.SetThumbPosition(5);
  EXPECT_EQ(slider.ClientSize().cx, 70);
  EXPECT_EQ(slider.ThumbX(), 0) << "no thumb moves";
}

// One click belongs to the release, and from the 27th tick on each tick adds another. Held for 26
// ticks there is just the release; 27 give 1 + 1 = 2, and 40 give 14 + 1 = 15.
TEST_F(HeldWidget, RepeatButtonClicksOncePerTickFromTheTwentySeventh) {
  struct Case {
    int heldTicks;
    size_t clicks;
  } cases[] = {{5, 1}, {26, 1}, {27, 2}, {40, 15}};
  for (const Case& c : cases) {
    bar->clicks.clear();
    auto* button = Add<COXCustomRepeaterButton>(bar.get(), Item(77, 30, 20), 77, 77);
    Send(button, WM_LBUTTONDOWN, 5, MK_LBUTTON);
    driver.Advance(static_cast<ULONGLONG>(c.heldTicks) * 10);
    Send(button, WM_LBUTTONUP, 5);
    EXPECT_EQ(bar->clicks.size(), c.clicks) << "held for " << c.heldTicks << " ticks";
    EXPECT_FALSE(button->IsRepeating());
    // Thirty ticks are more than the 27 a hold needs to start repeating, so a timer left running
    // would show.
    ReportsDuring(30);
    EXPECT_EQ(bar->clicks.size(), c.clicks) << "nothing after the release";
    DestroyWindow(button->GetWindow());
  }
}

TEST_F(HeldWidget, RepeatButtonLeftWhileHeldStopsWithoutAClick) {
  auto* button = Add<COXCustomRepeaterButton>(bar.get(), Item(78, 30, 20), 78, 78);
  Send(button, WM_LBUTTONDOWN, 5, MK_LBUTTON);
  SendMessageW(button->GetWindow(), WM_MOUSELEAVE, 0, 0);
  // 400 milliseconds are 40 ticks, well past the start of repeating. Leaving ends the hold for
  // good, so the release that follows does not click either.
  driver.Advance(400);
  Send(button, WM_LBUTTONUP, 5);
  EXPECT_TRUE(bar->clicks.empty());
}

TEST_F(HeldWidget, LinkUnderlinesWhileHoveredAndClicksOnSpace) {
  // SS_NOTIFY makes a static control take mouse input, which it otherwise lets through to its
  // parent.
  HWND item = Item(79, 80, 16, u"STATIC", SS_NOTIFY);
  SetWindowTextW(item, u"Visit");
  auto* link = Add<COXHyperlinkButton>(bar.get(), item, 79, 79);
  const int plainHeight = link->GetTextHeight();
  EXPECT_GT(plainHeight, 2);
  Send(link, WM_MOUSEMOVE, 5);
  EXPECT_TRUE(link->IsUnderlined());
  // Without the capture, a move to 500, outside the 80-pixel item, would not reach the link, and
  // the underline would have to wait for a leave message.
  EXPECT_EQ(GetCapture(), item);
  Send(link, WM_MOUSEMOVE, 500);
  EXPECT_FALSE(link->IsUnderlined()) << "leaving the client area ends the underline at once";
  EXPECT_NE(GetCapture(), item);
  SendMessageW(item, WM_KEYUP, VK_RETURN, 0);
  EXPECT_TRUE(bar->clicks.empty());
  EXPECT_EQ(SendMessageW(item, WM_KEYUP, VK_SPACE, 0), 1);
  EXPECT_EQ(bar->clicks, std::vector<int32_t>{79});
}

TEST_F(HeldWidget, RadioShowsTheNativeCheckAndLeavesItAsItIs) {
  HWND item = Item(80, 90, 18, u"BUTTON", BS_AUTORADIOBUTTON);
  auto* radio = Add<COXRadioControl>(bar.get(), item, 80, 80, kFindLight, kPageLight);
  // The check is set on the native button behind the widget's back. The forced paint comes before
  // IsChecked is asked, so the widget is not required to notice the change earlier.
  SendMessageW(item, BM_SETCHECK, BST_CHECKED, 0);
  InvalidateRect(item, nullptr, FALSE);
  UpdateWindow(item);
  EXPECT_TRUE(radio->IsChecked());
  Send(radio, WM_LBUTTONDOWN, 5);
  Send(radio, WM_LBUTTONUP, 5);
  EXPECT_EQ(bar->clicks, std::vector<int32_t>{80});
  EXPECT_EQ(SendMessageW(item, BM_GETCHECK, 0, 0), BST_CHECKED) << "the widget does not change the check";
  auto checked = Render(*radio);
  SendMessageW(item, BM_SETCHECK, BST_UNCHECKED, 0);
  InvalidateRect(item, nullptr, FALSE);
  UpdateWindow(item);
  EXPECT_FALSE(radio->IsChecked());
  auto unchecked = Render(*radio);
  // Render returns null for an empty client area, and the loop below reads both images.
  ASSERT_TRUE(checked && unchecked);
  bool differ = false;
  // Compares the leftmost 18 by 18 pixels and stops at the first difference, as one is enough.
  for (int y = 0; y < 18 && !differ; ++y)
    for (int x = 0; x < 18 && !differ; ++x) differ = PixelOf(*checked, x, y) != PixelOf(*unchecked, x, y);
  EXPECT_TRUE(differ) << "each state has its picture";
}

}  // namespace
}  // namespace OXU::test
