// The tool-bar button: its parts and width, presses on the arrow, skins, the disabled look, keys
// and what it tells assistive tools.
#include <algorithm>
#include <set>
#include <string>

#include "DrawnWidgetFixture.h"
#include "platform/res/Resources.h"
#include "platform/win/Accessibility.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ShellModule.h"

namespace OXU::test {
namespace {

// Buttons are created on the bar of the fixture, and a test may put its own bar there first to
// record what the button reports.
class ToolBarButton : public DrawnWidget {
 protected:
  COXTBButton* Button(int32_t id, const char16_t* label = u"") {
    HWND item = Item(id, 30, 20);
    // The label is set on the window before the button object is attached to it.
    SetWindowTextW(item, label);
    auto* button = Add<COXTBButton>(bar.get(), item, id, id);
    // Black text and the light skins are the starting point; a true second argument selects the
    // dark ones.
    button->SetColors(RGB(0, 0, 0), false);
    return button;
  }
  // Press and release at the same place, in client coordinates, make up one full click at height
  // 5.
  void Press(COXTBButton* button, int x) {
    SendMessageW(button->GetWindow(), WM_LBUTTONDOWN, 0, MAKELPARAM(x, 5));
    SendMessageW(button->GetWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
  }
};

// The darkest channel of any pixel in the columns from `left` to `right`.
int Darkest(CColorRasterImageDC& image, int left, int right) {
  // Starting from 255 means that an empty range of columns reads as white. Taking the lowest
  // channel also finds label pixels with coloured edges.
  int darkest = 255;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = left; x < right; ++x) {
      COLORREF c = PixelOf(image, x, y);
      darkest = std::min({darkest, static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)),
                          static_cast<int>(GetBValue(c))});
    }
  return darkest;
}

TEST_F(ToolBarButton, WidthComesFromPictureLabelAndArrow) {
  COXTBButton* bare = Button(1);
  // With neither picture nor label the button asks for no width, though its height stays 22. The
  // item's own 30 by 20 pixels play no part.
  EXPECT_EQ(bare->ClientSize().cx, 0);
  EXPECT_EQ(bare->ClientSize().cy, 22);
  bare->SetDropDownMode(COXTBButton::kArrow);
  EXPECT_EQ(bare->ClientSize().cx, 12) << "a bare button with an arrow";

  COXTBButton* picture = Button(2);
  picture->SetImages(kPageLight, kPageDark, u"png");
  EXPECT_EQ(picture->ClientSize().cx, 21 + 4) << "no label: a margin of 4";

  COXTBButton* labelled = Button(3, u"Pages");
  // Measured at run time because the width depends on the font in use, so the sums below hold for
  // whatever font is found.
  const LONG label = labelled->MeasureText(u"Pages").cx;
  ASSERT_GT(label, 8);
  labelled->SetImages(kPageLight, kPageDark, u"png");
  labelled->SetDropDownMode(COXTBButton::kSplit);
  // The picture takes 21, the gap before the label 2 and the arrow 12. The arrow part therefore
  // starts at 21 + 2 = 23 plus the label's width.
  EXPECT_EQ(labelled->ClientSize().cx, 21 + 2 + label + 12);
  EXPECT_EQ(labelled->ArrowPart().left, 23 + label);

  COXTBButton* none = Button(4);
  none->SetImages(kPageLight, kPageDark, u"gif");
  EXPECT_EQ(none->ClientSize().cx, 0) << "an unknown kind loads nothing";
}

TEST_F(ToolBarButton, LongLabelIsCutToTheLayoutBox) {
  // Without a limit 10,000 wide letters would ask for a picture far too large to draw, so the
  // render below has to succeed as well.
  COXTBButton* button = Button(1, std::u16string(10000, u'W').c_str());
  EXPECT_GT(button->ClientSize().cx, 500);
  EXPECT_LE(button->ClientSize().cx, 1008) << "measured in a box 1000 wide, plus 8";
  EXPECT_NE(Render(*button), nullptr);
}

TEST_F(ToolBarButton, MissingPictureLeavesTheLabelAndIsLoggedOnce) {
  COXTBButton* button = Button(1, u"Print");
  const LONG label = button->MeasureText(u"Print").cx;
  button->SetImages(99990, 99990, u"png");
  // Asking again for the same absent picture must not add a second entry to the bar's list.
  button->SetImages(99990, 99990, u"png");
  EXPECT_EQ(button->ClientSize().cx, label) << "no image part";
  auto image = Render(*button);
  // The label is black, so somewhere in it a pixel must come out darker than 60 even when its
  // edges are smoothed.
  EXPECT_LT(Darkest(*image, 0, button->ClientSize().cx), 60) << "the label is drawn";
  EXPECT_EQ(bar->MissingPictures(), std::set<int32_t>{99990});
}

TEST_F(ToolBarButton, PressesOnTheArrowPart) {
  // The arrow part is 12 pixels wide, and both of its edges belong to the button: offsets 0 and 12
  // click, while 6 is inside. Only split mode reports a drop-down from there; in arrow mode the
  // press gives no click and no call to OnControlDropDown.
  struct Case {
    const char* what;
    int32_t mode;
    int x;  // from the arrow part's left edge
    size_t clicks;
    size_t dropDowns;
  } cases[] = {
      {"button part", COXTBButton::kSplit, -3, 1, 0},
      {"left edge of the arrow counts for the button", COXTBButton::kSplit, 0, 1, 0},
      {"right edge of the arrow counts for the button", COXTBButton::kSplit, 12, 1, 0},
      {"inside the split arrow drops down", COXTBButton::kSplit, 6, 0, 1},
      {"inside the arrow of mode 1: no click", COXTBButton::kArrow, 6, 0, 0},
  };
  struct Recorder : TestBar {
    void OnControlDropDown(int32_t id) override { dropDowns.push_back(id); }
    std::vector<int32_t> dropDowns;
  };
  for (const Case& c : cases) {
    // A fresh bar for each case starts the records empty and lets the identifier 7 be used again.
    // It must be in place before the button is created on it.
    bar = std::make_unique<Recorder>();
    COXTBButton* button = Button(7, u"Go");
    button->SetDropDownMode(c.mode);
    Press(button, button->ArrowPart().left + c.x);
    EXPECT_EQ(bar->clicks.size(), c.clicks) << c.what;
    EXPECT_EQ(static_cast<Recorder*>(bar.get())->dropDowns.size(), c.dropDowns) << c.what;
    EXPECT_FALSE(button->IsArrowPressed()) << c.what;
  }
}

TEST_F(ToolBarButton, HotSkinAppearsUnderTheCursor) {
  COXTBButton* button = Button(1);
  button->SetImages(kPageLight, kPageDark, u"png");
  // Column 0 lies left of the picture, and row 11 is halfway down the 22 pixels, so this pixel
  // shows the skin or the bare paper.
  EXPECT_EQ(PixelOf(*Render(*button), 0, 11), kPaper);
  SendMessageW(button->GetWindow(), WM_MOUSEMOVE, 0, 0);
  COLORREF hot = PixelOf(*Render(*button), 0, 11);
  EXPECT_EQ(hot, RGB(120, 170, 230)) << "the light hot skin's left edge";
  // The change of colours must not lose the hover: the button is still hot and only changes to the
  // dark skin.
  button->SetColors(0, true);
  EXPECT_EQ(PixelOf(*Render(*button), 0, 11), RGB(60, 120, 200)) << "the dark one";
}

TEST_F(ToolBarButton, CheckedSplitButtonPressesOnlyItsButtonPart) {
  COXTBButton* button = Button(1, u"Tools");
  button->SetDropDownMode(COXTBButton::kSplit);
  button->SetChecked(1);
  auto image = Render(*button);
  // The arrow part is at the right end, so column width - 1 lies in it and column 0 in the button
  // part.
  const int width = button->ClientSize().cx;
  EXPECT_EQ(PixelOf(*image, 0, 11), RGB(80, 140, 210)) << "pressed skin over the button part";
  EXPECT_EQ(PixelOf(*image, width - 1, 11), kPaper) << "nothing over the arrow part";
  // Hovering takes precedence over the checked look and covers the arrow part too.
  SendMessageW(button->GetWindow(), WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(PixelOf(*Render(*button), width - 1, 11), RGB(120, 170, 230)) << "hovered: the hot skin all over";
}

TEST_F(ToolBarButton, DisabledButtonFadesPictureAndLabel) {
  COXTBButton* button = Button(1, u"Open");
  button->SetImages(kPageLight, kPageDark, u"png");
  // The button is made hot first, so that disabling it has a skin to take away.
  SendMessageW(button->GetWindow(), WM_MOUSEMOVE, 0, 0);
  // The part is 23 wide and the picture reaches 10 to the left of its middle: 11 - 10 = 1. The
  // pixel checked below is thus at x = 5, y = 3.
  const int picture = 23 / 2 - 10;  // the picture's left inside its part
  auto enabled = Render(*button);
  EXPECT_LT(Darkest(*enabled, button->LabelPart().left, button->LabelPart().right), 60);
  button->Enable(0);
  auto disabled = Render(*button);
  EXPECT_TRUE(IsBlend(PixelOf(*disabled, picture + 4, 11 - 10 + 2), RGB(40, 40, 40), kPaper, 0.3))
      << "the picture at 30 %, and no hot skin";
  // Black at alpha 100 on white comes to about 255 - 100 = 155, so the darkest pixel must stay
  // above 150. The upper limit of 250 catches a label that was left out.
  const int faded = Darkest(*disabled, button->LabelPart().left, button->LabelPart().right);
  EXPECT_GE(faded, 150) << "the label at alpha 100";
  EXPECT_LT(faded, 250) << "but drawn";
}

TEST_F(ToolBarButton, KeysAndDialogCodes) {
  struct Recorder : TestBar {
    void OnControlDropDown(int32_t id) override { dropDowns.push_back(id); }
    void OnControlKey(int32_t id, UINT key) override { keys.push_back({id, key}); }
    std::vector<int32_t> dropDowns;
    std::vector<std::pair<int32_t, UINT>> keys;
  };
  bar = std::make_unique<Recorder>();
  // The reference stays valid because the fixture keeps this bar for the rest of the test.
  auto& recorder = *static_cast<Recorder*>(bar.get());
  COXTBButton* button = Button(5, u"Menu");
  button->SetDropDownMode(COXTBButton::kSplit);
  HWND window = button->GetWindow();
  // A dialog manager passes the pending key message along with its question, and the answer
  // depends on that key.
  auto keyDown = [&](WPARAM key) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return msg;
  };
  MSG down = keyDown(VK_DOWN), escape = keyDown(VK_ESCAPE), other = keyDown('A');
  // 0x2000 marks a button in each answer. Down adds 1, the request for arrow keys, and Escape adds
  // 4, the request for the message itself. Any other key, such as A, is left to the dialog.
  EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, VK_DOWN, reinterpret_cast<LPARAM>(&down)), 0x2001);
  EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&escape)), 0x2004);
  EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, 'A', reinterpret_cast<LPARAM>(&other)), 0x2000);
  // Down opens the drop-down and Space clicks. Only a key the button has no use for is handed to
  // the bar, so A alone appears among the keys.
  SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageW(window, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(recorder.dropDowns, std::vector<int32_t>{5});
  EXPECT_EQ(recorder.clicks, std::vector<int32_t>{5});
  EXPECT_EQ(recorder.keys, (std::vector<std::pair<int32_t, UINT>>{{5, 'A'}}));
}

TEST_F(ToolBarButton, AccessibleNameAndState) {
  const std::u16string pressed = res::LoadString(ShellModule(), 3577);
  const std::u16string split = res::LoadString(ShellModule(), 3578);
  ASSERT_EQ(pressed, u". Pressed. ");
  COXTBButton* button = Button(1);
  button->SetTooltip(u"Zoom", false, -1);
  button->SetChecked(1);
  EXPECT_EQ(oxu::win::AccessibleProperty(button->GetWindow(), u"Name"), u"Zoom" + pressed);
  // 1048584 is 0x100008: focusable, 0x100000, together with pressed, 8. Once unchecked only the
  // focusable bit, 1048576, remains.
  EXPECT_EQ(oxu::win::AccessibleProperty(button->GetWindow(), u"State"), u"1048584");
  button->SetChecked(0);
  EXPECT_EQ(oxu::win::AccessibleProperty(button->GetWindow(), u"State"), u"1048576");
  button->SetDropDownMode(COXTBButton::kSplit);
  // The pressed text went with the check mark, so the split text now follows the tooltip directly.
  EXPECT_EQ(oxu::win::AccessibleProperty(button->GetWindow(), u"Name"), u"Zoom" + split);
  // A new tooltip rebuilds the name from its parts. Appending to the old name would leave Zoom in
  // it or repeat the split text.
  button->SetTooltip(u"Pan", false, -1);
  EXPECT_EQ(oxu::win::AccessibleProperty(button->GetWindow(), u"Name"), u"Pan" + split) << "the split text once";
}

}  // namespace
}  // namespace OXU::test
