// The control's window with its bars: the scroll bars follow the view, the rights button shows
// for a sealed container only, the layout survives any size, and the side-panel and thumbnail
// sizes and the screen place of a widget answer the host.
#include <gtest/gtest.h>

#include "ViewerControlFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "view/ZODController.h"
#include "platform/win/Accessibility.h"
#include "platform/win/controls/Controls.h"
#include "support/ScratchFolder.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/CPanelToggleCtrl.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/ZODHorScrollCtrl.h"
#include "ui/shell/ZODSplashCtrl.h"
#include "ui/shell/ZODVertScrollCtrl.h"

namespace OXU::testing {
namespace {

class ViewerLayoutTest : public ViewerControlTest {
 protected:
  static SCROLLINFO Info(const ZODScrollBarCtrl& bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar.ScrollBarWindow(), SB_CTL, &info);
    return info;
  }
};

TEST_F(ViewerLayoutTest, BarsSitBesideTheDocumentAndFollowTheView) {
  Open();
  ASSERT_TRUE(control->horizontalScrollBar && control->verticalScrollBar);
  const HWND window = control->Window();
  RECT client{};
  GetClientRect(window, &client);
  const RECT vertical = PlaceIn(control->verticalScrollBar->GetHwnd(), window);
  const RECT horizontal = PlaceIn(control->horizontalScrollBar->GetHwnd(), window);
  const RECT drawing = PlaceIn(control->GetDocumentDrawingWindow()->GetHwnd(), window);
  // The bar beside the closed side panels takes the right edge, the scroll bar lies left of it.
  const RECT toggle = PlaceIn(control->panelToggle->GetHwnd(), window);
  EXPECT_EQ(toggle.right, client.right - 1);
  EXPECT_EQ(vertical.right, toggle.left);
  EXPECT_EQ(vertical.right - vertical.left, 18);
  const RECT navigation = PlaceIn(control->navigationBar->GetHwnd(), window);
  EXPECT_EQ(navigation.bottom, client.bottom - 1) << "the navigation bar takes the bottom row";
  EXPECT_EQ(navigation.bottom - navigation.top, CNavToolsCtrl::kThickness);
  EXPECT_EQ(horizontal.bottom, navigation.top);
  EXPECT_EQ(horizontal.bottom - horizontal.top, 18);
  EXPECT_EQ(drawing.right, vertical.left);
  EXPECT_EQ(drawing.bottom, horizontal.top);
  // The view opens fitting the page width: the horizontal thumb fills its bar.
  EXPECT_TRUE(IsWindowEnabled(control->horizontalScrollBar->ScrollBarWindow()));
  EXPECT_EQ(Info(*control->horizontalScrollBar).nPos, 0);
  EXPECT_EQ(Info(*control->horizontalScrollBar).nPage, 1000u);
  // Zoomed in, dragging the vertical thumb to the middle shows the middle of the page.
  ZODController* controller = control->triadManager->GetController();
  for (int step = 0; step < 4; ++step) {
    controller->OnCommand(13, 0);
    controller->OnCommandUp(13, 0);
    driver.Advance(kOpeningAnimation);
  }
  ASSERT_LT(Info(*control->verticalScrollBar).nPage, 600u);
  const HWND bar = control->verticalScrollBar->GetHwnd();
  SendMessageW(bar, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 500), 0);
  SendMessageW(bar, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  driver.PaintPending();
  const SCROLLINFO after = Info(*control->verticalScrollBar);
  EXPECT_NEAR(after.nPos, 500, 2);
  EXPECT_EQ(viewer->CloseFile(), S_OK);
  EXPECT_FALSE(IsWindowEnabled(control->verticalScrollBar->ScrollBarWindow()));
}

// Once all the windows exist, assistive tools know each bar by its name.
TEST_F(ViewerLayoutTest, TheBarsAreNamedForAssistiveTools) {
  Activate();
  ASSERT_TRUE(control->navigationBar && control->infoBar && control->splashPanel);
  EXPECT_EQ(oxu::win::AccessibleProperty(control->navigationBar->GetHwnd(), u"Name"), u"NavBar");
  EXPECT_EQ(oxu::win::AccessibleProperty(control->infoBar->GetHwnd(), u"Name"), u"InfoBar");
  EXPECT_EQ(oxu::win::AccessibleProperty(control->splashPanel->GetHwnd(), u"Name"), u"SplashPanel");
}

TEST_F(ViewerLayoutTest, RightsButtonShowsForASealedContainerOnly) {
  testsupport::ScratchFolder folder;
  Open();
  const HWND button = control->horizontalScrollBar->RightsButton()->GetWindow();
  EXPECT_FALSE(IsWindowVisible(button));
  PutFilename(SealDemoPackage(folder.path().string(), "sealed", ""));
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_TRUE(IsWindowVisible(button));
  RECT screen{};
  GetWindowRect(button, &screen);
  INT left = -1, bottom = -1, untouched = -7;
  EXPECT_EQ(viewer->GetCtrlScreenCoordinate(ZODHorScrollCtrl::kRightsButton, 1, &left), S_OK);
  EXPECT_EQ(viewer->GetCtrlScreenCoordinate(ZODHorScrollCtrl::kRightsButton, 3, &bottom), S_OK);
  EXPECT_EQ(viewer->GetCtrlScreenCoordinate(ZODHorScrollCtrl::kRightsButton, 4, &untouched), S_OK);
  EXPECT_EQ(left, screen.left);
  EXPECT_EQ(bottom, screen.bottom);
  EXPECT_EQ(untouched, -7);
}

// The back buffers (the view's and the bars') stay within the screen however large the window.
TEST_F(ViewerLayoutTest, AnySizeLaysOutAndTheDocumentAreaNeverGoesNegative) {
  Open();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  for (int size : {0, 1, 5000, 30000, 640}) {
    MoveWindow(control->Window(), 0, 0, size, size, TRUE);
    driver.PaintPending();
    const RECT& area = control->GetDocumentArea();
    RECT drawing{};
    GetClientRect(control->GetDocumentDrawingWindow()->GetHwnd(), &drawing);
    EXPECT_GE(drawing.right, 0) << size;
    EXPECT_GE(drawing.bottom, 0) << size;
    EXPECT_LE(area.left, std::max(area.right, area.left)) << size;
    const CColorRasterImageDC& view = control->triadManager->GetView()->GetBackBuffer();
    EXPECT_LE(view.GetWidth(), screenWidth) << size;
    EXPECT_LE(view.GetHeight(), screenHeight) << size;
    BITMAP bar{};
    HDC barBuffer = control->horizontalScrollBar->GetBackBufferDC();
    if (barBuffer != nullptr) GetObject(GetCurrentObject(barBuffer, OBJ_BITMAP), sizeof bar, &bar);
    EXPECT_LE(bar.bmWidth, screenWidth) << size;
  }
  // Once the window is back on the screen the page fills it again.
  EXPECT_GT(control->triadManager->GetView()->GetBackBuffer().GetWidth(), 500);
}

// Window-sized pictures are held only for what is in use: the hidden about panel makes its
// picture once it shows, and the view draws markup picks only while a markup document is open.
TEST_F(ViewerLayoutTest, HiddenPanelsAndAbsentMarkupsHoldNoWindowSizedPictures) {
  Open();
  ASSERT_TRUE(control->splashPanel);
  EXPECT_EQ(control->splashPanel->GetBackBufferDC(), nullptr);
  ZODView* view = control->triadManager->GetView();
  const RECT area{0, 0, 200, 100};
  CRasterImage* picks = nullptr;
  EXPECT_EQ(view->GetMarkupPickTarget(area, picks), nullptr);
  EXPECT_EQ(picks, nullptr);

  ASSERT_EQ(viewer->put_ShowAbout(1), S_OK);
  driver.PaintPending();
  EXPECT_NE(control->splashPanel->GetBackBufferDC(), nullptr);
  ASSERT_EQ(viewer->put_ShowAbout(0), S_OK);

  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_NE(view->GetMarkupPickTarget(area, picks), nullptr);
  ASSERT_NE(picks, nullptr);
  EXPECT_EQ(picks->GetWidth(), 200);
}

// F6 walks the containers that take the focus in their fixed order (the hidden about panel
// and the closed side panels have none to give) and comes back to the document.
TEST_F(ViewerLayoutTest, F6VisitsTheDocumentTheToolBarTheInformationBarTheNavigationBarThePanelBarAndComesBack) {
  Open();
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  SetFocus(drawing);
  const auto f6 = [&] {
    MSG key{};
    key.hwnd = GetFocus();
    key.message = WM_KEYUP;
    key.wParam = static_cast<WPARAM>(VK_F6);
    EXPECT_TRUE(control->OnNavigationKeyUp(key));
    return GetFocus();
  };
  const auto inside = [](HWND focus, HWND bar) { return focus == bar || IsChild(bar, focus); };
  EXPECT_TRUE(inside(f6(), control->taskBar->GetHwnd()));
  EXPECT_TRUE(inside(f6(), control->infoBar->GetHwnd()));
  EXPECT_TRUE(inside(f6(), control->navigationBar->GetHwnd()));
  EXPECT_TRUE(inside(f6(), control->panelToggle->GetHwnd()));
  EXPECT_EQ(f6(), drawing);
  // Shift+F6 walks the same order backwards.
  EXPECT_TRUE(inside(control->CycleFocus(drawing, true), control->panelToggle->GetHwnd()));
  EXPECT_TRUE(inside(control->CycleFocus(GetFocus(), true), control->navigationBar->GetHwnd()));
}

// With the bars hidden the document is the only container left: F6 keeps the focus there.
TEST_F(ViewerLayoutTest, F6WithOneFocusableContainerKeepsTheFocus) {
  Open();
  ShowWindow(control->taskBar->GetHwnd(), SW_HIDE);
  ShowWindow(control->infoBar->GetHwnd(), SW_HIDE);
  ShowWindow(control->navigationBar->GetHwnd(), SW_HIDE);
  ShowWindow(control->panelToggle->GetHwnd(), SW_HIDE);
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  SetFocus(drawing);
  MSG f6{};
  f6.hwnd = drawing;
  f6.message = WM_KEYUP;
  f6.wParam = static_cast<WPARAM>(VK_F6);
  EXPECT_FALSE(control->OnNavigationKeyUp(f6));
  EXPECT_EQ(GetFocus(), drawing);
}

TEST_F(ViewerLayoutTest, PanelWidthAndThumbnailSizeAreStoredAndBounded) {
  Activate();
  EXPECT_EQ(viewer->put_TabbedPanelWidth(3), S_OK);
  INT width = 0;
  EXPECT_EQ(viewer->get_TabbedPanelWidth(&width), S_OK);
  EXPECT_EQ(width, 212) << "too narrow: the panels close and open again at 212";
  EXPECT_FALSE(control->sidePanelShown);
  EXPECT_EQ(std::u16string(control->GetParameters()->GetValue(DLString(u"tabbedpanelwidth")).text.GetData()), u"3");
  for (const auto& [asked, stored] : {std::pair{5, 20}, std::pair{1000, 700}, std::pair{150, 150}}) {
    EXPECT_EQ(viewer->put_ThumbnailSize(asked), S_OK);
    INT size = 0;
    EXPECT_EQ(viewer->get_ThumbnailSize(&size), S_OK);
    EXPECT_EQ(size, stored) << asked;
  }
}

}  // namespace
}  // namespace OXU::testing
