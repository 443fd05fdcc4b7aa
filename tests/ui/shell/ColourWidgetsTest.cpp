// The colour palette, the colour button and its popup, driven by mouse and keys; the popup's
// answers are acted out through input while it runs.
#include <algorithm>

#include "DrawnWidgetFixture.h"
#include "platform/win/Accessibility.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/COXColorButton.h"
#include "ui/shell/COXColorPalette.h"

namespace OXU::test {
namespace {

// Copies into a std::u16string so that EXPECT_EQ compares and prints characters; two char16_t
// pointers would be compared as addresses.
std::u16string Text(const DLString& text) { return text.GetData(); }

using oxu::win::testing::Action;
using oxu::win::testing::Driver;
using oxu::win::testing::Match;

constexpr int32_t kButtonId = 40;

// Each test starts with a fresh top-level bar of 300 by 100 pixels and a driver whose queued
// answers belong to that test alone.
class ColourWidgets : public DrawnWidget {
 protected:
  void SetUp() override {
    DrawnWidget::SetUp();
    bar = std::make_unique<TestBar>(nullptr, RECT{100, 100, 400, 200});
  }
  COXColorButton* AddButton() { return Add<COXColorButton>(bar.get(), Item(kButtonId, 40, 24), kButtonId, 400); }
  static std::u16string Value(HWND window) { return oxu::win::AccessibleProperty(window, u"Value"); }
  Driver driver;
};

// Colours are COLORREFs, 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 blue. The palette's window is
// made 80 by 70 but ends up with a client area of 70 by 62, the size of its picture.
TEST_F(ColourWidgets, PaletteSelectsInsideItsPictureAndWrapsWithArrows) {
  auto* palette = Add<COXColorPalette>(bar.get(), Item(COXColorPalette::kControlId, 80, 70));
  HWND window = palette->GetWindow();
  EXPECT_EQ(palette->ClientSize().cx, 70);
  EXPECT_EQ(palette->ClientSize().cy, 62);
  EXPECT_EQ(palette->GetSelectedColor(), 0xFFFFFFu) << "white first";
  driver.Move(window, POINT{69, 61});
  EXPECT_EQ(palette->GetSelectedColor(), 0x000000u) << "the last pixel is black's";
  driver.Move(window, POINT{18, 16});
  EXPECT_EQ(palette->GetSelectedColor(), 0x00FF00u) << "column 1 of row 1 is green";
  // The right and bottom edges are exclusive: x = 70 and y = 62 are the first positions past a 70
  // by 62 picture. MAKELPARAM packs -1 as 0xFFFF, the form in which Windows reports a position
  // left of the window.
  for (POINT outside : {POINT{70, 10}, POINT{10, 62}, POINT{-1, 10}}) {
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(outside.x, outside.y));
    EXPECT_EQ(palette->GetSelectedColor(), 0x00FF00u) << outside.x << "," << outside.y << " is outside the picture";
  }
  // The bottom left cell: from here Left has no column before it, and Down then has no row below
  // it, so both keys must wrap.
  driver.Move(window, POINT{5, 50});
  ASSERT_EQ(palette->SelectedColumn(), 0);
  ASSERT_EQ(palette->SelectedRow(), 3);
  SetFocus(window);
  // Emptied after the focus change, so that a name change found below comes from the arrow key.
  oxu::win::ClearWinEventJournal();
  driver.Key(VK_LEFT);
  EXPECT_EQ(palette->SelectedColumn(), 3) << "Left wraps to the last column";
  EXPECT_EQ(palette->SelectedRow(), 3);
  EXPECT_EQ(Text(palette->GetAccName()), u"black");
  const auto events = oxu::win::WinEventJournal();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.event == EVENT_OBJECT_NAMECHANGE && e.hwnd == window; }));
  driver.Key(VK_DOWN);
  EXPECT_EQ(palette->SelectedRow(), 0) << "Down wraps to the first row";
  EXPECT_EQ(palette->GetSelectedColor(), 0x0000FFu);
  EXPECT_EQ(Text(palette->GetAccName()), u"red");
}

TEST_F(ColourWidgets, AccessibleValueNamesStandardColoursElseTheirChannels) {
  // Answers the colour label key alone, and not before `labelId` is set. Until then it returns
  // false with `value` untouched, and the button's text leads with "Color".
  struct LabelledBar : TestBar {
    using TestBar::TestBar;
    bool GetControlProperty(int32_t key, int32_t& value) const override {
      if (key != COXColorButton::kColorLabelKey || labelId == 0) return false;
      value = labelId;
      return true;
    }
    int32_t labelId = 0;
  };
  // Replaces the bar from SetUp before the button is made, because the button is built on the
  // bar's pointer and window. It also makes the static_cast further down valid.
  bar = std::make_unique<LabelledBar>(nullptr, RECT{100, 100, 400, 200});
  COXColorButton* button = AddButton();
  HWND window = button->GetWindow();
  EXPECT_EQ(Value(window), u"Color. red") << "red from the start";
  EXPECT_EQ(oxu::win::AccessibleProperty(window, u"Role"), u"46");
  button->SetColor(0x123456);
  // 0x123456 splits from the low byte up: 0x56 = 86 for red, 0x34 = 52 for green, 0x12 = 18 for
  // blue.
  EXPECT_EQ(Value(window), u"Color. RGB Value: R = 86. G = 52. B = 18");
  static_cast<LabelledBar*>(bar.get())->labelId = 190;
  button->SetColor(0xFF0000);
  EXPECT_EQ(Value(window), u"Help. blue") << "the container's key-15 string leads";
  button->SetColor(COXColorButton::kNoColor);
  EXPECT_EQ(Value(window), u"Help. blue") << "no colour leaves the value alone";
}

TEST_F(ColourWidgets, PopupEndedWithoutAChoiceKeepsTheColourAndStillReportsTheClick) {
  COXColorButton* button = AddButton();
  HWND window = button->GetWindow();
  button->SetColor(0x123456);
  RECT place{};
  GetWindowRect(window, &place);
  HWND popupSeen = nullptr;
  RECT popupPlace{};
  // Queued before the click because the popup runs inside it. Click returns once the popup has
  // ended, so its window must be measured in here, through locals captured by reference.
  driver.Answer(Match::Dialog(3422), {Action::Run([&](HWND popup) {
                  popupSeen = popup;
                  GetWindowRect(popup, &popupPlace);
                  driver.Click(bar->GetHwnd(), POINT{290, 90});
                })});
  driver.Click(window, POINT{5, 5});
  ASSERT_NE(popupSeen, nullptr);
  EXPECT_EQ(popupPlace.left, place.left);
  EXPECT_EQ(popupPlace.top, place.bottom + 1) << "the popup opens right below the button";
  EXPECT_FALSE(IsWindow(popupSeen)) << "a click outside ends it";
  EXPECT_EQ(button->GetColor(), 0x123456u);
  EXPECT_EQ(bar->clicks, std::vector<int32_t>{kButtonId});

  SetFocus(window);
  driver.Answer(Match::Dialog(3422), {Action::Key(VK_ESCAPE)});
  driver.Key(VK_DOWN);
  // No pending answer proves that Down opened a popup and that Escape reached it; had none opened,
  // the colour would be unchanged as well.
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(button->GetColor(), 0x123456u) << "Escape keeps the colour";
  EXPECT_EQ(bar->clicks, (std::vector<int32_t>{kButtonId, kButtonId})) << "Down reports the click too";
}

TEST_F(ColourWidgets, PaletteClickOrSpaceChoosesAndMoreColoursCancelledStaysOpen) {
  COXColorButton* button = AddButton();
  driver.Answer(Match::Dialog(3422), {Action::Run([&](HWND popup) {
                  driver.Click(GetDlgItem(popup, COXColorPalette::kControlId), POINT{40, 20});
                })});
  driver.Click(button->GetWindow(), POINT{5, 5});
  EXPECT_EQ(button->GetColor(), 0xFF0000u) << "column 2 of row 1 is blue";
  EXPECT_EQ(Value(button->GetWindow()), u"Color. blue");

  bool stayedOpen = false;
  driver.Answer(Match::Dialog(3422), {Action::Run([&](HWND popup) {
                  // The system dialog opens while the popup is still running, so its answer is
                  // queued from inside the popup's own, ahead of the click that brings it up.
                  driver.Answer(Match::Kind(oxu::win::ModalKind::ColorDialog), {Action::End(IDCANCEL)});
                  driver.Click(GetDlgItem(popup, 659), POINT{5, 5});
                  // Taken while the popup runs, since the capture and the window are gone when the
                  // outer click returns.
                  stayedOpen = IsWindow(popup) && GetCapture() == GetDlgItem(popup, COXColorPalette::kControlId);
                  // The button is blue by now, yet one step right gives yellow: a newly opened
                  // palette starts at white, not at the button's colour.
                  driver.Key(VK_RIGHT);
                  driver.Key(VK_SPACE);
                })});
  driver.Click(button->GetWindow(), POINT{5, 5});
  EXPECT_TRUE(stayedOpen) << "a cancelled system dialog leaves the popup holding the mouse";
  EXPECT_EQ(button->GetColor(), 0x00FFFFu) << "Space takes yellow, right of white";
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

TEST_F(ColourWidgets, SwatchIsDrawnInTheMiddleOfThePicture) {
  COXColorButton* button = AddButton();
  button->SetColor(0x00FF00);
  auto image = Render(*button);
  ASSERT_NE(image, nullptr);
  const RECT& picture = button->ImagePart();
  // Half the picture's width and height without its left and top, so the samples count from the
  // picture's own corner.
  const int x = (picture.right - picture.left) / 2, y = (picture.bottom - picture.top) / 2;
  EXPECT_EQ(PixelOf(*image, x, y), 0x00FF00u);
  EXPECT_EQ(PixelOf(*image, x - 5, y), 0x000000u) << "framed in black";
}

}  // namespace
}  // namespace OXU::test
