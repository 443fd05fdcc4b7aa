// The thumbnail panel of an open package: its timer renders the visible pages one a tick, a
// press and release on one thumbnail shows its page (and nothing else does: a release on
// another thumbnail, a press in the band over the grid), the wheel scrolls one row up to the
// end, a short grid hides its scroll bar, the keys size the thumbnails within 20 to 700, and a
// panel whose command becomes unavailable hides while its tab stays chosen.
#include <gtest/gtest.h>

#include "ViewerControlFixture.h"
#include "control/services/CControlParameters.h"
#include "control/ThumbnailPanelPackage.h"
#include "platform/win/controls/ScrollBar.h"
#include "support/ScratchFolder.h"
#include "ui/shell/COXTab.h"
#include "ui/shell/COXThumbnailArea.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CThumbnailPanel.h"
#include "view/CThumbnailManager.h"

namespace OXU::testing {
namespace {

class ThumbnailPanelTest : public ViewerControlTest {
 protected:
  void OpenWithPanel(const std::string& package) {
    Open(package);
    // The sizes are settings of the process: each test starts from the same ones.
    ASSERT_EQ(viewer->put_TabbedPanelWidth(212), S_OK);
    ASSERT_EQ(viewer->put_ThumbnailSize(100), S_OK);
    ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
    panel = control->panelContainer->GetThumbnailPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(IsWindowVisible(panel->GetHwnd()));
    grid = panel->GetActiveGrid();
    ASSERT_NE(grid, nullptr);
    area = panel->GetAreaWindow();
  }
  int Page() {
    INT page = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&page), S_OK);
    return page;
  }
  // A point of the area over the thumbnail at the index, a little below the band presses skip.
  POINT Over(int index) const {
    return POINT{grid->GetColumnPitch() / 2, index / grid->GetColumns() * grid->GetRowHeight() + 60 - grid->GetScrollPosition()};
  }
  void Press(POINT at) { SendMessageW(area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
  void Release(POINT at) { SendMessageW(area, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y)); }
  HWND ScrollBar() const { return GetDlgItem(panel->GetHwnd(), CThumbnailPanel::kScrollBar); }

  testsupport::ScratchFolder folder;
  CThumbnailPanel* panel = nullptr;
  CThumbnailManager* grid = nullptr;
  HWND area = nullptr;
};

TEST_F(ThumbnailPanelTest, TheTimerRendersTheVisiblePagesOneATick) {
  OpenWithPanel(ThirtyPagePackage(folder));
  EXPECT_TRUE(panel->IsLoading());
  EXPECT_EQ(grid->GetCount(), 30);
  EXPECT_EQ(grid->GetColumns(), 1) << "212 pixels less the scroll bar hold one column";
  driver.Advance(1000);
  EXPECT_NE(grid->GetThumbnail(0).GetImage(), nullptr);
  EXPECT_NE(grid->GetThumbnail(1).GetImage(), nullptr);
  EXPECT_EQ(grid->GetThumbnail(29).GetImage(), nullptr) << "pages out of view wait";
  EXPECT_TRUE(grid->HasSelection());
  EXPECT_EQ(grid->GetSelectedIndex(), 0) << "the page shown is selected";
}

TEST_F(ThumbnailPanelTest, ChangedMarkupsHaveTheThumbnailsDrawnAgain) {
  OpenWithPanel(ThirtyPagePackage(folder));
  driver.Advance(1000);
  ASSERT_FALSE(grid->GetThumbnail(1).NeedsRendering());
  constexpr UINT kEngineEvent = WM_USER + 101;
  constexpr WPARAM kMarkupsChanged = 1;
  PostMessageW(control->Window(), kEngineEvent, kMarkupsChanged, 0);
  driver.PumpUntilIdle();
  EXPECT_TRUE(grid->GetThumbnail(1).NeedsRendering());
  driver.Advance(1000);
  EXPECT_FALSE(grid->GetThumbnail(1).NeedsRendering()) << "the timer renders it again";
}

// The focused review takes the engine's markup events for itself: the thumbnails are drawn
// again once it has ended.
TEST_F(ThumbnailPanelTest, MarkupsChangedInTheFocusedReviewReachTheThumbnailsAfterIt) {
  OpenWithPanel(ThirtyPagePackage(folder));
  driver.Advance(1000);
  ASSERT_FALSE(grid->GetThumbnail(1).NeedsRendering());
  bool redrawnDuring = true;
  driver.Answer(oxu::win::testing::Match::Caption(u"Verify Entire Document"),
                {oxu::win::testing::Action::Run([&](HWND) {
                   constexpr UINT kEngineEvent = WM_USER + 101;
                   constexpr WPARAM kMarkupsChanged = 1;
                   SendMessageW(control->Window(), kEngineEvent, kMarkupsChanged, 0);
                   redrawnDuring = grid->GetThumbnail(1).NeedsRendering();
                 }),
                 oxu::win::testing::Action::Key(VK_ESCAPE)});
  ASSERT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_FALSE(redrawnDuring) << "the review's own event";
  EXPECT_TRUE(grid->GetThumbnail(1).NeedsRendering());
}

TEST_F(ThumbnailPanelTest, APressAndReleaseOnOneThumbnailShowsItsPage) {
  OpenWithPanel(ThirtyPagePackage(folder));
  Press(Over(0));
  Release(Over(1));
  EXPECT_EQ(Page(), 1) << "released on another thumbnail";
  Press(Over(1));
  Release(Over(1));
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(grid->GetSelectedIndex(), 1);
  // The band over the grid takes no press, even over a thumbnail.
  const POINT band{grid->GetColumnPitch() / 2, 10};
  int under = -1;
  ASSERT_TRUE(grid->HitTest(under, band.x, band.y));
  ASSERT_EQ(under, 0);
  Press(band);
  Release(band);
  EXPECT_EQ(Page(), 2);
  driver.Click(area, Over(0));
  EXPECT_EQ(Page(), 1);
}

TEST_F(ThumbnailPanelTest, TheWheelScrollsOneRowAndStopsAtTheEnd) {
  OpenWithPanel(ThirtyPagePackage(folder));
  const int row = grid->GetRowHeight();
  SetFocus(area);
  driver.Wheel(area, POINT{20, 100}, -120);
  EXPECT_EQ(grid->GetScrollPosition(), row);
  EXPECT_TRUE(panel->IsLoading()) << "loading goes on once the scroll ended";
  driver.Wheel(area, POINT{20, 100}, 120);
  EXPECT_EQ(grid->GetScrollPosition(), 0);
  for (int notch = 0; notch < 40; ++notch) SendMessageW(panel->GetHwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(grid->GetScrollPosition(), grid->GetContentHeight() - grid->GetViewHeight());
  EXPECT_FALSE(panel->IsLoading()) << "loading waits while the grid scrolls";
  driver.PaintPending();
  EXPECT_TRUE(IsWindowVisible(ScrollBar()));
}

TEST_F(ThumbnailPanelTest, AShortGridHidesItsScrollBarAndStartsAtTheTop) {
  OpenWithPanel(DemoPackage());
  SendMessageW(panel->GetHwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_GT(grid->GetScrollPosition(), 0);
  // Three pages of the smallest size fill one row.
  ASSERT_EQ(viewer->put_ThumbnailSize(20), S_OK);
  driver.PaintPending();
  EXPECT_LT(grid->GetContentHeight(), grid->GetViewHeight());
  EXPECT_FALSE(IsWindowVisible(ScrollBar()));
  EXPECT_EQ(grid->GetScrollPosition(), 0);
}

TEST_F(ThumbnailPanelTest, PlusAndMinusSizeTheThumbnailsWithinTheirLimits) {
  OpenWithPanel(DemoPackage());
  SetFocus(area);
  ASSERT_EQ(viewer->put_ThumbnailSize(640), S_OK);
  driver.Key(VK_ADD);
  EXPECT_EQ(panel->GetThumbnailSize(), 700) << "704 is held to 700";
  EXPECT_EQ(grid->GetThumbnailSize(), 700);
  ASSERT_EQ(viewer->put_ThumbnailSize(21), S_OK);
  driver.Key(VK_SUBTRACT);
  EXPECT_EQ(panel->GetThumbnailSize(), 20) << "18 is raised to 20";
  INT stored = 0;
  EXPECT_EQ(viewer->get_ThumbnailSize(&stored), S_OK);
  EXPECT_EQ(stored, 20);
}

TEST_F(ThumbnailPanelTest, APanelWhoseCommandBecomesUnavailableHidesAndKeepsItsTab) {
  OpenWithPanel(DemoPackage());
  control->GetParameters()->SetParameter(DLString(u"enablethumbnailpanel"), DLString(u"false"));
  control->panelContainer->Refresh();
  EXPECT_FALSE(IsWindowVisible(panel->GetHwnd()));
  EXPECT_TRUE(control->sidePanelShown);
  COXTab* tabs = control->panelContainer->GetTabStrip();
  ASSERT_NE(tabs->GetSelectedTab(), nullptr);
  EXPECT_EQ(tabs->GetSelectedTab()->toolId, CPanelContainerCtrl::kThumbnails);
  // Its tab, and the host's member, change nothing now.
  control->panelContainer->OnControlClicked(2834);
  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  EXPECT_FALSE(IsWindowVisible(panel->GetHwnd()));
}

}  // namespace
}  // namespace OXU::testing
