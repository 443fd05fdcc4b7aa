// The picture button, static image, simple button, tab strip, page box and text image.
#include <algorithm>
#include <fstream>
#include <string>

#include "DrawnWidgetFixture.h"
#include "platform/win/Accessibility.h"
#include "platform/win/controls/Controls.h"
#include "ui/shell/COXBaseButton.h"
#include "ui/shell/COXCombo.h"
#include "ui/shell/COXSimpleControl.h"
#include "ui/shell/COXStaticImage.h"
#include "ui/shell/COXTab.h"
#include "ui/shell/COXTextImage.h"
#include "ui/shell/GdiPlusHandles.h"
#include "platform/kernel/utf16_path.h"
#include "support/ScratchFolder.h"

namespace OXU::test {
namespace {

using BasicWidgets = DrawnWidget;

TEST_F(BasicWidgets, PictureButtonShowsHotOverChecked) {
  // At this point the normal picture has ink, the hot one nothing, the pressed one light ink.
  auto* button = Add<COXBaseButton>(bar.get(), Item(1, 25, 25), 1, 1, kPageLight, kFindLight, kPageDark);
  struct Case {
    const char* what;
    bool hot, checked;
    COLORREF expected;
  } cases[] = {
      {"normal", false, false, RGB(40, 40, 40)},
      {"checked", false, true, RGB(230, 230, 230)},
      {"checked and hot", true, true, kPaper},
  };
  // The cases share one button, so each sets both states anew. Only the order of precedence tells
  // the last two apart: checked alone shows the pressed picture's 230, and adding hot shows the
  // hot picture's bare paper.
  for (const Case& c : cases) {
    SendMessageW(button->GetWindow(), c.hot ? WM_MOUSEMOVE : WM_MOUSELEAVE, 0, 0);
    button->SetChecked(c.checked);
    EXPECT_EQ(PixelOf(*Render(*button), 2 + 4, 2 + 8), c.expected) << c.what;
  }
}

TEST_F(BasicWidgets, StaticImageFitsKeepingItsShape) {
  // With false as the last argument the picture is fitted into the 40 by 40 item; with true, as
  // further down, the control takes the picture's own size of 60 by 20.
  auto* scaled = Add<COXStaticImage>(bar.get(), Item(1, 40, 40), 1, 1, kWideLogo, false);
  auto image = Render(*scaled);
  // 60 by 20 scaled by 2/3: 40 by 13, centred from row 13.
  EXPECT_EQ(PixelOf(*image, 20, 12), kPaper);
  // Rows 14 and 25 lie just inside the band of 13 rows, while rows 12 and 27 lie outside it. One
  // row at the lower edge is left unchecked, since 20 times 2/3 is not a whole number.
  EXPECT_NE(PixelOf(*image, 20, 14), kPaper);
  EXPECT_NE(PixelOf(*image, 20, 25), kPaper);
  EXPECT_EQ(PixelOf(*image, 20, 27), kPaper);
  auto* natural = Add<COXStaticImage>(bar.get(), Item(2, 40, 40), 2, 2, kWideLogo, true);
  EXPECT_EQ(natural->ClientSize().cx, 60);
  EXPECT_EQ(natural->ClientSize().cy, 20);
  EXPECT_FALSE(natural->LoadImage(99999));
}

// A picture file replaces the resource's picture, at its own size; a file that is missing or no
// picture keeps the one shown.
TEST_F(BasicWidgets, StaticImageTakesAPictureFileAndKeepsItsOwnWhenOneDoesNotLoad) {
  testsupport::ScratchFolder folder;
  // A PNG of 8 by 6 pixels, all black, and a file that only claims to be one.
  const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x08, 0x00, 0x00, 0x00, 0x00, 0xDB, 0x6E, 0x80, 0x27, 0x00, 0x00, 0x00,
      0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x20, 0x07, 0x00, 0x00, 0x00, 0x36, 0x00, 0x01, 0xB6,
      0x74, 0xB9, 0x2D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  const std::string black = folder.Native("black.png"), damaged = folder.Native("damaged.png");
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before the
  // control opens the file.
  std::ofstream(black, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  // The file starts with the same four bytes as a real PNG, so neither the extension nor these
  // bytes are enough for it to be accepted.
  std::ofstream(damaged, std::ios::binary) << "\x89PNG but no picture";
  auto* image = Add<COXStaticImage>(bar.get(), Item(1, 40, 40), 1, 1, kWideLogo, true);
  ASSERT_EQ(image->ClientSize().cx, 60);
  // Both failures come before the good file, while the logo is still shown; its width of 60 and
  // the ink at its middle prove that it was kept.
  for (const std::string& bad : {folder.Native("missing.png"), damaged}) {
    EXPECT_FALSE(image->SetImageFile(DLString(kernel::FromUtf8(bad).c_str()))) << bad;
    EXPECT_EQ(image->ClientSize().cx, 60) << "the logo stays: " << bad;
    EXPECT_NE(PixelOf(*Render(*image), 30, 10), kPaper) << bad;
  }
  // Success replaces the picture and also resizes the control, here from 60 by 20 to 8 by 6; the
  // sampled point is the middle of the new picture.
  ASSERT_TRUE(image->SetImageFile(DLString(kernel::FromUtf8(black).c_str())));
  EXPECT_EQ(image->ClientSize().cx, 8);
  EXPECT_EQ(image->ClientSize().cy, 6);
  EXPECT_EQ(PixelOf(*Render(*image), 4, 3), RGB(0, 0, 0));
}

TEST_F(BasicWidgets, SimpleButtonColoursAndSize) {
  // Neither picture id loads, so the button keeps the size of its item and its plain fill shows
  // the state.
  auto* plain = Add<COXSimpleButton>(bar.get(), Item(1, 30, 18), 1, 1, 99998, 99999);
  EXPECT_EQ(plain->ClientSize().cx, 30) << "no picture: the dialog size stays";
  EXPECT_EQ(PixelOf(*Render(*plain), 10, 10), RGB(0xF4, 0xF4, 0xF4));
  plain->SetChecked(1);
  EXPECT_EQ(PixelOf(*Render(*plain), 10, 10), RGB(0xBA, 0xE9, 0xFF));
  // The button is still checked here, so the colour below shows that disabled wins over checked.
  plain->Enable(0);
  EXPECT_EQ(PixelOf(*Render(*plain), 10, 10), RGB(0xBC, 0xBC, 0xBC));
  // The frame picture loads, and the button grows from the item's 30 by 18 to that picture's 32 by
  // 24.
  auto* framed = Add<COXSimpleButton>(bar.get(), Item(2, 30, 18), 2, 2, COXTab::kTabFramePng, kPageLight);
  EXPECT_EQ(framed->ClientSize().cx, 32) << "the frame picture's size";
  EXPECT_EQ(framed->ClientSize().cy, 24);
}

class TabStrip : public DrawnWidget {
 protected:
  void SetUp() override {
    DrawnWidget::SetUp();
    // The strip must exist before the loop, as AddTab is called on it. Nothing here selects a tab:
    // the strip starts with the first one, 11, selected.
    strip = Add<COXTab>(bar.get(), Item(9, 300, 36));
    for (int32_t id : {11, 12, 13}) strip->AddTab(id, 100 + id, kTabPages, 2867, id, id);
  }
  COXTab* strip = nullptr;
};

TEST_F(TabStrip, BandTakesTheSelectedTabsEdgeAndTabsLineUp) {
  EXPECT_TRUE(IsBlend(strip->StripColor(), RGB(60, 120, 200), 0, 1, 8)) << "the frame's bottom edge, stretched a row";
  ASSERT_EQ(strip->GetSelectedTab(), strip->FindTab(11));
  EXPECT_EQ(oxu::win::AccessibleProperty(strip->FindTab(12)->GetWindow(), u"Name"), u"Pages");
  // Places are read only after this call, because selecting moves tabs: an unselected tab starts 4
  // rows below the strip's top and the selected one 6. The tabs still join without a gap.
  strip->SelectTab(12);
  RECT first = bar->PlaceOf(strip->FindTab(11)), second = bar->PlaceOf(strip->FindTab(12));
  RECT stripPlace = bar->PlaceOf(strip);
  EXPECT_EQ(first.left - stripPlace.left, 5);
  EXPECT_EQ(first.top - stripPlace.top, 4);
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(second.top - stripPlace.top, 6) << "the selected tab sits lower";
  strip->SelectTab(99);
  EXPECT_EQ(strip->GetSelectedTab(), nullptr) << "an unknown id unchecks every tab";
}

TEST_F(TabStrip, ArrowsMoveToTheNextUsableTab) {
  HWND window = strip->GetWindow();
  // The order is 11, 12, 13 and starts at 11, so Left goes round to 13 and the following Right
  // goes round to 11 again.
  SendMessageW(window, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(strip->GetSelectedTab(), strip->FindTab(13)) << "Left wraps to the last";
  SendMessageW(window, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(strip->GetSelectedTab(), strip->FindTab(11)) << "Right wraps to the first";
  // One neighbour is disabled and the other hidden, so both reasons for skipping a tab are met in
  // one move, and the search comes back to where it began.
  strip->FindTab(12)->Enable(0);
  strip->FindTab(13)->SetVisible(0);
  SendMessageW(window, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(strip->GetSelectedTab(), strip->FindTab(11)) << "no other usable tab";
  EXPECT_EQ(GetFocus(), strip->FindTab(11)->GetWindow());
  // Each arrow counts as a click, even the third, which ends on the tab already selected. The
  // strip's initial selection of 11 is not among them.
  EXPECT_EQ(bar->clicks, (std::vector<int32_t>{13, 11, 11}));
  strip->SelectTab(99);
  SendMessageW(window, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(strip->GetSelectedTab(), nullptr) << "with nothing selected nothing is";
}

TEST_F(TabStrip, CustomisationHidesAndDisablesTabs) {
  // State 2 for a command id hides the tab with that id once UpdateState runs. Tab 13 is given no
  // state here and stays shown and enabled.
  bar->commandStates[12] = 2;
  strip->UpdateState();
  EXPECT_FALSE(strip->FindTab(12)->IsShown());
  EXPECT_TRUE(strip->FindTab(13)->IsShown());
  EXPECT_TRUE(strip->FindTab(13)->IsEnabled());
}

TEST_F(BasicWidgets, PageBoxDrawsItsTextWhenDisabled) {
  struct Recorder : TestBar {
    void OnControlEnter(int32_t oxid) override { entered.push_back(oxid); }
    std::vector<int32_t> entered;
  };
  // The recorder replaces the bar before the combo is added, so the combo reports to it. This also
  // makes the static_cast further down valid.
  bar = std::make_unique<Recorder>();
  HWND box = Item(5, 80, 200, u"COMBOBOX", CBS_DROPDOWN);
  SetWindowTextW(box, u"12");
  auto* combo = Add<COXCombo>(bar.get(), box);
  ASSERT_NE(combo->EditWindow(), nullptr);
  // The control sets its own size of 100 by 25, whatever size the item was made with.
  EXPECT_EQ(combo->ClientSize().cx, 100);
  EXPECT_EQ(combo->ClientSize().cy, 25);
  // Enter typed into the inner edit field reaches the bar under COXCombo::kOxid, not under the
  // item's id 5.
  SendMessageW(combo->EditWindow(), WM_CHAR, u'\r', 0);
  EXPECT_EQ(static_cast<Recorder*>(bar.get())->entered, std::vector<int32_t>{COXCombo::kOxid});
  combo->SetColors(RGB(0, 0, 0), false);
  // Disabling hides the inner edit field, so the text seen afterwards must be drawn by the control
  // itself.
  combo->Enable(0);
  EXPECT_FALSE(IsWindowVisible(combo->EditWindow()));
  auto image = Render(*combo);
  // The darkest red value in the text area is sought, so the test does not depend on where a glyph
  // falls. Black at alpha 100 over white gives about 255 - 100 = 155, which lies between the two
  // bounds; bare background would stay near 255.
  int darkest = 255;
  for (int y = 2; y < 19; ++y)
    for (int x = 2; x < 40; ++x) darkest = std::min(darkest, static_cast<int>(GetRValue(PixelOf(*image, x, y))));
  EXPECT_GE(darkest, 150) << "the text at alpha 100";
  EXPECT_LT(darkest, 250) << "but drawn";
  combo->Enable(1);
  EXPECT_TRUE(IsWindowVisible(combo->EditWindow()));
}

TEST_F(BasicWidgets, PageBoxLoadsEachPictureKind) {
  auto* combo = Add<COXCombo>(bar.get(), Item(5, 80, 200, u"COMBOBOX", CBS_DROPDOWN));
  EXPECT_TRUE(combo->SetDropPicture(kDropPng, u"png"));
  EXPECT_TRUE(combo->SetDropPicture(kDropBitmap, u"bmp"));
  EXPECT_TRUE(combo->SetDropPicture(kDropIcon, u"icon"));
  // The type has to match the resource: the id that loads as "png" is refused as "bmp".
  EXPECT_FALSE(combo->SetDropPicture(kDropPng, u"bmp"));
}

TEST_F(BasicWidgets, EmptyTextImageFitsAW) {
  auto* preview = Add<COXTextImage>(bar.get(), Item(6, 200, 40));
  SendMessageW(preview->GetWindow(), WM_SIZE, 0, MAKELPARAM(200, 40));
  const int32_t fitted = preview->FontPointSize();
  auto heightAt = [&](int32_t points) {
    HDC dc = GetDC(preview->GetWindow());
    GraphicsHandle graphics = WidgetGraphics(dc);
    FontHandle font = MakeFont(u"Arial", static_cast<REAL>(points), FontStyleRegular);
    // The layout box is far larger than a line of text, so the measured height is that of one
    // unwrapped line.
    GpRectF layout{0, 0, 4000, 1000}, bounds{};
    GdipMeasureString(graphics.get(), u"W", 1, font.get(), &layout, nullptr, &bounds, nullptr, nullptr);
    ReleaseDC(preview->GetWindow(), dc);
    return bounds.Height;
  };
  // Together these two lines define the fit: the smallest whole point size whose line is at least
  // 40 high. One point less falls short.
  EXPECT_GE(heightAt(fitted), 40);
  EXPECT_LT(heightAt(fitted - 1), 40);
  preview->text = u"Jo Smith";
  preview->FitFont(u"Arial", fitted);
  EXPECT_EQ(preview->FontPointSize(), fitted) << "one line is as tall whatever it says";
  // From far above or below, the same size; a box lower than any line gets the smallest size.
  for (int32_t start : {2, 300}) {
    // The second argument is only where the search starts. From 2 it has to grow and from 300 to
    // shrink, and both must end at the same size.
    preview->FitFont(u"Arial", start);
    EXPECT_EQ(preview->FontPointSize(), fitted) << start;
  }
  // Even the smallest line is taller than one pixel, so the search would go on downwards without
  // its floor of 2 points.
  MoveWindow(preview->GetWindow(), 0, 0, 200, 1, FALSE);
  preview->FitFont(u"Arial", fitted);
  EXPECT_EQ(preview->FontPointSize(), 2);
}

TEST_F(BasicWidgets, PasswordFieldPublishesNoValue) {
  HWND secret = Item(7, 60, 14, u"EDIT", ES_PASSWORD);
  HWND plain = Item(8, 60, 14, u"EDIT");
  COXControl* hidden = bar->AddControl(7, 7);
  COXControl* shown = bar->AddControl(8, 8);
  ASSERT_TRUE(hidden && shown);
  // Setting the value on a password field still reports success, so a caller cannot tell from the
  // result that nothing was published; only reading the property back shows the difference.
  EXPECT_EQ(hidden->SetAccValue(u"hunter2"), S_OK);
  shown->SetAccValue(u"page 3");
  EXPECT_EQ(oxu::win::AccessibleProperty(secret, u"Value"), u"");
  EXPECT_EQ(oxu::win::AccessibleProperty(plain, u"Value"), u"page 3");
}

}  // namespace
}  // namespace OXU::test
