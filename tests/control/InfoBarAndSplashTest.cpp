// The information bar and the about panel in the control: the busy animation's thread started,
// replaced and stopped without being killed, the help button hidden while busy, the title and
// its customisation; the about panel in place of the document, its package line and its layout
// at any size; the bars' windows in the order the control makes them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ViewerControlFixture.h"
#include "control/OxtPackage.h"
#include "support/ScratchFolder.h"
#include "control/CDocumentDrawingWnd.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ZODSplashCtrl.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU::testing {
namespace {

class InfoBarAndSplashTest : public ViewerControlTest {
 protected:
  CInfobarCtrl& Bar() { return *control->infoBar; }
  ZODSplashCtrl& Splash() { return *control->splashPanel; }
  static RECT PlaceIn(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
  }
  DLString PackageLine() { return DialogItemText(Splash().GetHwnd(), ZODSplashCtrl::kPackageText); }
};

TEST_F(InfoBarAndSplashTest, TheBarsAreMadeInTheirOrderAndTheInformationBarTakesTheRowUnderTheTaskBar) {
  Open();
  std::vector<HWND> order;
  for (HWND child = GetWindow(control->Window(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    order.push_back(child);
  const auto at = [&](HWND window) { return std::find(order.begin(), order.end(), window) - order.begin(); };
  EXPECT_LT(at(Splash().GetHwnd()), at(control->navigationBar->GetHwnd()));
  EXPECT_LT(at(control->navigationBar->GetHwnd()), at(Bar().GetHwnd()));
  EXPECT_LT(at(Bar().GetHwnd()), at(control->GetDocumentDrawingWindow()->GetHwnd()));

  ASSERT_TRUE(IsWindowVisible(Bar().GetHwnd())) << "shown with a document";
  const RECT bar = PlaceIn(Bar().GetHwnd());
  constexpr int kUnderTheTaskBar = 1 + CTaskbarCtrl::kThickness;
  EXPECT_EQ(bar.top, kUnderTheTaskBar);
  EXPECT_EQ(bar.bottom - bar.top, CInfobarCtrl::kThickness);
  EXPECT_EQ(control->documentArea.top, bar.bottom);
  ShowWindow(Bar().GetHwnd(), SW_HIDE);
  control->LayoutChildWindows();
  EXPECT_EQ(control->documentArea.top, kUnderTheTaskBar) << "a hidden bar takes no room";
}

TEST_F(InfoBarAndSplashTest, TheBusyAnimationRunsOnAThreadOfItsOwnAndStopsWhenAsked) {
  Activate();
  EXPECT_TRUE(Bar().StopBusyAnimation()) << "nothing to stop";
  Bar().SetBusy(true);
  ASSERT_TRUE(Bar().StartBusyAnimation());
  ASSERT_TRUE(Bar().StopBusyAnimation()) << "the first thread ends once started";
  ASSERT_TRUE(Bar().StartBusyAnimation());
  // The started thread has its clip in the bar's window.
  // The thread makes its clip in its own time: the bar's messages are served meanwhile.
  const auto waitForClip = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Bar().Animation()->AnimationWindow() == nullptr && std::chrono::steady_clock::now() < deadline) {
      driver.PumpUntilIdle();
      std::this_thread::yield();
    }
    return Bar().Animation()->AnimationWindow();
  };
  const HWND first = waitForClip();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsChild(Bar().GetHwnd(), first));
  EXPECT_NE(GetWindowThreadProcessId(first, nullptr), GetCurrentThreadId());
  ASSERT_TRUE(Bar().StartBusyAnimation()) << "a second start stops the first";
  EXPECT_FALSE(IsWindow(first)) << "the first clip ended before the second began";
  const HWND second = waitForClip();
  EXPECT_NE(second, nullptr);

  ShowWindow(Bar().GetHwnd(), SW_SHOW);
  for (int refresh = 0; refresh < 2; ++refresh) {
    Bar().Refresh();
    EXPECT_TRUE(IsWindowVisible(Bar().GetHwnd())) << "busy without a document, the bar stays";
    EXPECT_FALSE(Bar().HelpButton()->IsShown()) << "while busy the help button stays hidden";
  }
  Bar().SetBusy(false);
  EXPECT_TRUE(Bar().StopBusyAnimation());
  EXPECT_FALSE(IsWindow(second));
  EXPECT_FALSE(Bar().Animation()->IsRunning());
  Bar().Refresh();
  EXPECT_FALSE(IsWindowVisible(Bar().GetHwnd())) << "neither busy nor a document: hidden";
}

// The threads of this process now.
long ThreadCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{});
}

// Parameters that open a long package: the clip plays while it loads and its thread has ended
// once the parameters are taken.
TEST_F(InfoBarAndSplashTest, TheBusyAnimationPlaysWhileParametersOpenALongPackageAndEndsAfterIt) {
  testsupport::ScratchFolder folder;
  std::string pages;
  for (int page = 0; page < 200; ++page)
    pages += "page \"P" + std::to_string(page) +
             "\"\n0x8001 [f32 0 0 1100 850] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n";
  const std::string package = PackageFrom(folder, "long", pages.c_str());
  Activate();
  const long before = ThreadCount();
  bool playingAtLoad = false;
  log->onEvent = [&](const EventLog::Event& event) {
    if (event.id == kFileLoaded) playingAtLoad = Bar().IsAnimating() && Bar().IsBusy();
  };
  const std::u16string block = u"docid=" + std::u16string(package.begin(), package.end());
  ASSERT_EQ(viewer->put_OrlixXParams(com::Bstr(block).Get()), S_OK);
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_TRUE(playingAtLoad) << "the clip plays until the parameters are taken";
  EXPECT_FALSE(Bar().IsAnimating());
  EXPECT_FALSE(Bar().IsBusy());
  EXPECT_EQ(ThreadCount(), before) << "the clip's thread has ended";
}

// A source that cannot be had stops the clip that was playing for it.
TEST_F(InfoBarAndSplashTest, AMissingSourceStopsTheBusyAnimation) {
  Activate();
  control->StartBusyAnimation();
  ASSERT_TRUE(Bar().IsAnimating());
  PutFilename("/nowhere/missing.xdl");
  EXPECT_FALSE(control->IsDocumentLoaded());
  EXPECT_FALSE(Bar().IsAnimating());
  EXPECT_FALSE(Bar().IsBusy());
}

TEST_F(InfoBarAndSplashTest, TheTitleGoesWhenTheHostHidesIt) {
  Open();
  EXPECT_TRUE(Bar().ShowsTitle());
  EXPECT_EQ(viewer->DisplayCtrl(CInfobarCtrl::kTitleOxid, 0), S_OK);
  EXPECT_FALSE(Bar().ShowsTitle());
  EXPECT_EQ(viewer->DisplayCtrl(CInfobarCtrl::kTitleOxid, 1), S_OK);
  EXPECT_TRUE(Bar().ShowsTitle());
}

TEST_F(InfoBarAndSplashTest, TheAboutPanelTakesThePlaceOfTheDocumentUntilClosed) {
  Open();
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  const HWND splash = Splash().GetHwnd();
  EXPECT_FALSE(IsWindowVisible(splash)) << "hidden at start";
  SetFocus(drawing);
  driver.Key('A', oxu::win::testing::kCtrl);
  EXPECT_TRUE(control->splashShown);
  EXPECT_TRUE(IsWindowVisible(splash));
  EXPECT_FALSE(IsWindowVisible(drawing));
  EXPECT_TRUE(GetFocus() == splash || IsChild(splash, GetFocus())) << "the panel has the keys";
  const RECT place = PlaceIn(splash);
  EXPECT_EQ(place.top, control->documentArea.top);
  EXPECT_EQ(place.bottom, control->documentArea.bottom);

  HWND close = GetDlgItem(splash, ZODSplashCtrl::kClose);
  driver.Move(close, POINT{4, 4});
  driver.Click(close, POINT{4, 4});
  EXPECT_FALSE(control->splashShown);
  EXPECT_FALSE(IsWindowVisible(splash));
  EXPECT_TRUE(IsWindowVisible(drawing));
  EXPECT_EQ(GetFocus(), drawing);
}

TEST_F(InfoBarAndSplashTest, ThePackageLineNamesThePlugInAndItsVersionWhenThereIsOne) {
  Activate();
  control->ShowSplash();
  Splash().Refresh();
  EXPECT_EQ(PackageLine().GetLength(), 0) << "no plug-in, no line";
  EXPECT_GT(DialogItemText(Splash().GetHwnd(), ZODSplashCtrl::kBuildText).GetLength(), 0)
      << "the build line is shown";
  EXPECT_EQ(PlaceIn(GetDlgItem(Splash().GetHwnd(), ZODSplashCtrl::kPackageText)).right -
                PlaceIn(GetDlgItem(Splash().GetHwnd(), ZODSplashCtrl::kPackageText)).left,
            0)
      << "and no width";
  viewer->put_IntegrationDescription(com::Bstr(u"Records desk").Get());
  Splash().Refresh();
  EXPECT_EQ(std::u16string(PackageLine().GetData()), u"Records desk") << "no version: no \": \"";
  viewer->put_IntegrationVersionInfo(com::Bstr(u"4.2").Get());
  Splash().Refresh();
  EXPECT_EQ(std::u16string(PackageLine().GetData()), u"Records desk: 4.2");
}

TEST_F(InfoBarAndSplashTest, TheLinkRowStaysCentredAboveTheLogoAtAnySize) {
  Activate();
  control->ShowSplash();
  const HWND splash = Splash().GetHwnd();
  const HWND logo = GetDlgItem(splash, ZODSplashCtrl::kLogo);
  const int links[] = {ZODSplashCtrl::kGettingStarted, ZODSplashCtrl::kFeatureVote, ZODSplashCtrl::kVisit,
                       ZODSplashCtrl::kInfo};
  for (const SIZE size : {SIZE{640, 400}, SIZE{300, 200}, SIZE{1500, 900}, SIZE{1, 1}}) {
    MoveWindow(splash, 0, 0, size.cx, size.cy, TRUE);
    const RECT picture = PlaceIn(logo);
    EXPECT_LE(std::abs((picture.left + picture.right) - size.cx), 1) << size.cx;
    int widths = 0;
    for (int link : links) widths += PlaceIn(GetDlgItem(splash, link)).right - PlaceIn(GetDlgItem(splash, link)).left;
    const RECT first = PlaceIn(GetDlgItem(splash, links[0]));
    EXPECT_EQ(first.bottom + 4, picture.top) << size.cx;
    // The row with its gaps of 4 is centred as if it were 8 pixels wider.
    EXPECT_EQ(first.left, static_cast<int>(size.cx * 0.5 - (widths + 20) * 0.5)) << size.cx;
    for (int link : links) EXPECT_EQ(PlaceIn(GetDlgItem(splash, link)).top, first.top);
  }
}

}  // namespace
}  // namespace OXU::testing
