// The navigation bar of the control over real packages: typed pages by label, by number and in
// hexadecimal, refused entries and long or odd labels, the page buttons, the dead band of the
// zoom slider, the colour menu's settings and the layers button that hides without layers; a
// hidden bar takes no room.
#include <gtest/gtest.h>

#include <string>

#include "OxtPackage.h"
#include "ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/Controls.h"
#include "support/ScratchFolder.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/COXCombo.h"
#include "ui/shell/COXSpringSlider.h"
#include "view/ZODController.h"

namespace OXU::testing {
namespace {

constexpr char kPageFrame[] =
    "0x8001 [f32 0 0 1100 850] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n";

// Pages with the names given, the rest named "Sheet N" (a package names all its pages or none).
std::string Pages(int count, const std::vector<std::pair<int, std::string>>& names = {}) {
  std::string pages;
  for (int page = 1; page <= count; ++page) {
    std::string name = "Sheet " + std::to_string(page);
    for (const auto& [number, text] : names)
      if (number == page) name = text;
    pages += "page \"" + name + "\"\n" + kPageFrame;
  }
  return pages;
}

class NavigationBarTest : public ViewerControlTest {
 protected:
  CNavToolsCtrl& Bar() { return *control->navigationBar; }
  HWND Combo() { return Bar().PageCombo()->GetWindow(); }
  std::u16string ComboText() {
    char16_t text[64] = {};
    GetWindowTextW(Combo(), text, 64);
    return text;
  }
  INT CurrentPage() {
    INT page = 0;
    viewer->get_CurrentPageNumber(&page);
    return page;
  }
  // Typed into the page box and Enter pressed, as a person does.
  void Enter(const std::u16string& text) {
    SetFocus(Bar().PageCombo()->EditWindow());
    SetWindowTextW(Bar().PageCombo()->EditWindow(), u"");
    driver.Type(text);
    driver.Key(VK_RETURN);
    driver.Advance(kOpeningAnimation);
  }
  void ClickButton(int item) {
    driver.Click(GetDlgItem(Bar().GetHwnd(), item), POINT{4, 4});
    driver.Advance(kOpeningAnimation);
  }

  testsupport::ScratchFolder folder;
};

TEST_F(NavigationBarTest, TypedPagesGoByLabelThenByNumber) {
  Open(PackageFrom(folder, "thirty", Pages(30, {{2, "3rd floor"}})));
  ASSERT_EQ(SendMessageW(Combo(), CB_GETCOUNT, 0, 0), 30);
  EXPECT_EQ(ComboText(), u"Sheet 1");
  const struct {
    const char16_t* typed;
    INT page;  // 0: refused, the current page stays
  } cases[] = {{u"3", 2},    {u"0x1A", 26}, {u"0", 0},     {u"-2", 0},  {u"99999999999", 0},
               {u"31", 0},   {u"0X1e", 30}, {u"4/3", 4},   {u"zzz", 0}, {u"sheet 7", 7}};
  for (const auto& c : cases) {
    const INT before = CurrentPage();
    Enter(c.typed);
    const INT expected = c.page != 0 ? c.page : before;
    EXPECT_EQ(CurrentPage(), expected) << kernel::ToUtf8(c.typed);
    EXPECT_EQ(SendMessageW(Combo(), CB_GETCURSEL, 0, 0), expected - 1) << kernel::ToUtf8(c.typed);
    if (c.page == 0) {
      EXPECT_NE(ComboText(), c.typed) << "a refused entry shows the current page again";
    }
  }
}

TEST_F(NavigationBarTest, PageButtonsTurnThePagesAndTheListFollows) {
  Open();
  ClickButton(CNavToolsCtrl::kNextPage);
  EXPECT_EQ(CurrentPage(), 2);
  EXPECT_EQ(SendMessageW(Combo(), CB_GETCURSEL, 0, 0), 1);
  ClickButton(CNavToolsCtrl::kPreviousPage);
  EXPECT_EQ(CurrentPage(), 1);
  viewer->put_CurrentPageNumber(3);
  driver.Advance(kOpeningAnimation);
  EXPECT_EQ(SendMessageW(Combo(), CB_GETCURSEL, 0, 0), 2) << "a page turned elsewhere shows in the list";
}

// What a page turn sends the bar: the list is neither emptied nor filled again, and the bar is
// not painted (only the page list shows the new page, and a page button its new state). The
// bar's paints are counted in its own procedure, which sees them however they come.
struct BarMessages {
  HWND bar = nullptr;
  HWND combo = nullptr;
  WNDPROC barProcedure = nullptr;
  int refills = 0;
  int barPaints = 0;
};
BarMessages* watched = nullptr;

LRESULT WatchCombo(int, WPARAM, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (watched != nullptr && sent->hwnd == watched->combo &&
      (sent->message == CB_RESETCONTENT || sent->message == CB_ADDSTRING))
    ++watched->refills;
  return 0;
}

LRESULT WatchBarPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++watched->barPaints;
  return CallWindowProcW(watched->barProcedure, window, message, wParam, lParam);
}

TEST_F(NavigationBarTest, PageTurnsSelectThePageWithoutFillingTheListOrPaintingTheBar) {
  Open(PackageFrom(folder, "forty", Pages(40)));
  viewer->NextPage();
  driver.Advance(kOpeningAnimation);
  BarMessages messages{Bar().GetHwnd(), Combo()};
  watched = &messages;
  messages.barProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(messages.bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchBarPaints)));
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &WatchCombo, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  for (int page = 3; page <= 40; ++page) {
    viewer->NextPage();
    driver.Advance(kOpeningAnimation);
    ASSERT_EQ(SendMessageW(Combo(), CB_GETCURSEL, 0, 0), page - 1);
  }
  viewer->put_CurrentPageNumber(7);
  driver.Advance(kOpeningAnimation);
  UnhookWindowsHookEx(hook);
  SetWindowLongPtrW(messages.bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(messages.barProcedure));
  watched = nullptr;
  EXPECT_EQ(ComboText(), u"Sheet 7");
  EXPECT_EQ(messages.refills, 0);
  // Two: the next page button greys at the last page, and takes its colours again after it.
  EXPECT_LE(messages.barPaints, 2);
  EXPECT_EQ(SendMessageW(Combo(), CB_GETCOUNT, 0, 0), 40);
}

// A label of 10,000 characters, or one with control characters, fits the box clipped; the list
// is as wide as the longest label.
TEST_F(NavigationBarTest, TheBoxIsNeverWiderThanItsLimit) {
  Open(PackageFrom(folder, "labels", Pages(3, {{1, std::string(10000, 'W')}, {2, "tab\\there\\u0007bell"}})));
  RECT box{};
  GetWindowRect(Combo(), &box);
  EXPECT_EQ(box.right - box.left, CNavToolsCtrl::kMaxComboWidth);
  EXPECT_GT(SendMessageW(Combo(), CB_GETDROPPEDWIDTH, 0, 0), CNavToolsCtrl::kMaxComboWidth);

  Open(PackageFrom(folder, "short", Pages(2, {{1, "A"}, {2, "B"}})));
  GetWindowRect(Combo(), &box);
  const LONG widest = Bar().PageCombo()->MeasureText(u"A").cx;
  EXPECT_EQ(box.right - box.left, widest + 15);
  EXPECT_EQ(SendMessageW(Combo(), CB_GETDROPPEDWIDTH, 0, 0), widest);
}

TEST_F(NavigationBarTest, TheLayersButtonShowsOnlyForAPageWithLayers) {
  constexpr char kLayered[] = R"(page "Plan"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x4001 text "Walls" i32 1 u8 1
0x4001 text "Notes" i32 2 u8 1
0x2001 i32 1
0x1003 u8 1 i32 4 [f32 100 100 600 100 600 300 100 300]
)";
  Open(PackageFrom(folder, "layered", kLayered));
  HWND layers = GetDlgItem(Bar().GetHwnd(), CNavToolsCtrl::kLayers);
  EXPECT_TRUE(IsWindowVisible(layers));
  Open();
  for (int refresh = 0; refresh < 2; ++refresh) {
    Bar().Refresh();
    EXPECT_FALSE(IsWindowVisible(layers)) << "hidden after every refresh";
  }
}

TEST_F(NavigationBarTest, TheSliderZoomsOnlyOutsideItsDeadBand) {
  Open();
  ZODController* controller = control->triadManager->GetController();
  COXSpringSlider* slider = Bar().ZoomSlider();
  ASSERT_NE(slider, nullptr);
  HWND thumb = slider->GetWindow();
  const float start = controller->GetZoomPercent(1.0f);
  driver.Move(thumb, POINT{60, 5});
  SendMessageW(thumb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
  for (int x : {55, 65, 58}) {
    SendMessageW(thumb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 5));
    driver.Advance(200);
    EXPECT_FLOAT_EQ(controller->GetZoomPercent(1.0f), start) << "held at " << x;
  }
  SendMessageW(thumb, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 5));
  driver.Advance(200);
  SendMessageW(thumb, WM_LBUTTONUP, 0, MAKELPARAM(90, 5));
  driver.Advance(kOpeningAnimation);
  const float zoomedIn = controller->GetZoomPercent(1.0f);
  EXPECT_GT(zoomedIn, start * 1.1f) << "held right of the band it zooms in step after step";
  driver.Advance(1000);
  EXPECT_FLOAT_EQ(controller->GetZoomPercent(1.0f), zoomedIn) << "released, it stops";
}

// Each item of the colour menu changes its setting, and the menu opened again marks it.
TEST_F(NavigationBarTest, TheColourMenuSetsWhatItShows) {
  Open();
  // The chosen item, then what the dialog it opens is answered with.
  const auto choose = [&](UINT item, std::vector<oxu::win::testing::Action> dialog = {}) {
    driver.AnswerMenu(item);
    if (!dialog.empty()) driver.Answer(oxu::win::testing::Match::Kind(oxu::win::ModalKind::ColorDialog), dialog);
    ClickButton(CNavToolsCtrl::kColourOptions);
    return driver.MenuSnapshots().back();
  };
  ZODView* view = control->triadManager->GetView();
  EXPECT_NE(choose(CNavToolsCtrl::kBlackItem).find("Default [32850] checked"), std::string::npos);
  SHORT background = 0;
  viewer->get_BackgroundColor(&background);
  EXPECT_EQ(background, 1);
  std::string menu = choose(CNavToolsCtrl::kMonochromeItem);
  EXPECT_NE(menu.find("Black [32847] checked"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Transparent [42096] checked"), std::string::npos) << menu;
  LONG monochrome = 0;
  viewer->get_Monochrome(&monochrome);
  EXPECT_EQ(monochrome, 1);
  menu = choose(CNavToolsCtrl::kRasterColourItem);
  EXPECT_NE(menu.find("Display Monochrome [42050] checked"), std::string::npos) << menu;
  EXPECT_TRUE(view->GetMonoRasterOverride());

  using oxu::win::testing::Action;
  menu = choose(CNavToolsCtrl::kChooseRasterColourItem,
                {Action::SetText(oxu::win::kRedControl, u"250"), Action::SetText(oxu::win::kGreenControl, u"100"),
                 Action::SetText(oxu::win::kBlueControl, u"5"), Action::Click(IDOK)});
  EXPECT_NE(menu.find("[42097] checked"), std::string::npos) << menu;
  DLColor colour;
  view->GetMonoRasterBackground(colour);
  EXPECT_EQ(colour, DLColor(250, 100, 5));
  EXPECT_TRUE(view->GetMonoRasterOverride()) << "a new colour keeps the mode";
  choose(CNavToolsCtrl::kTransparentItem);
  EXPECT_FALSE(view->GetMonoRasterOverride());
  choose(CNavToolsCtrl::kMonochromeItem);
  viewer->get_Monochrome(&monochrome);
  EXPECT_EQ(monochrome, 0) << "the item toggles";
}

TEST_F(NavigationBarTest, AHiddenBarTakesNoRoom) {
  Open();
  const LONG withBar = control->documentArea.bottom - control->documentArea.top;
  ShowWindow(Bar().GetHwnd(), SW_HIDE);
  control->LayoutChildWindows();
  EXPECT_EQ(control->documentArea.bottom - control->documentArea.top, withBar + CNavToolsCtrl::kThickness);
}

}  // namespace
}  // namespace OXU::testing
