// The compare pane windows under the window system's test driver, in the window of
// oxu-textdiff --x11: keys, wheel and buttons reach the panes' model with their side, mouse
// messages at negative coordinates are skipped but for the right-button release, the resize
// bar moves the split and marks the active side, the legends put their scroll bars next to the
// panes, and a window that goes gives back the capture and its timer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compare/CTCUserInterface.h"
#include "compare/CTextCompareLegendArea.h"
#include "compare/CTextCompareResizeCtrl.h"
#include "compare/ComparisonText.h"
#include "compare/ZODTextCompareManager.h"
#include "hosts/textdiff/TextDiffWindow.h"
#include "platform/win/testing/Driver.h"

namespace OXU {
namespace {

constexpr int kLine = CTCUserInterface::kDefaultFontSize;

std::u16string Text(bool revised) {
  std::u16string out;
  for (int i = 0; i < 120; ++i) {
    const std::string line = "line " + std::to_string(i) + (revised && i % 4 == 3 ? " revised\n" : " of the text\n");
    out += std::u16string(line.begin(), line.end());
  }
  return out;
}

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)), static_cast<WORD>(static_cast<int16_t>(y))); }

class ComparePaneWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    TextPageSource first{{Text(false), {}}}, second{{Text(true), {}}};
    ASSERT_EQ(manager.CompareSources(first, second, nullptr), 0);
    window = std::make_unique<textdiff::TextDiffWindow>(manager, u"panes", 1000, 500);
    ASSERT_NE(window->GetWindow(), nullptr);
    panes = manager.GetUserInterface();
    panes->SetSmoothScroll(false);
    driver.PaintPending();
  }
  // The centre of the first difference's text in the first pane.
  POINT OnFirstDifference() const {
    for (const TextDifference& r : manager.GetDifferences()) {
      if (r.kind != DifferenceKind::kChanged) continue;
      const int32_t line = panes->GetBand(r.group)->firstLine1 + r.firstLine1;
      int32_t x = panes->GetMargin();
      for (const TextCompareSegment& s : panes->GetLines(1)[static_cast<size_t>(line)]->segments) {
        if (s.difference == &r) return {x + s.width / 2, panes->GetLineY(1, line) + kLine / 2};
        x += s.width;
      }
    }
    return {-1, -1};
  }

  oxu::win::testing::Driver driver;
  ZODTextCompareManager manager;
  std::unique_ptr<textdiff::TextDiffWindow> window;
  CTCUserInterface* panes = nullptr;
};

TEST_F(ComparePaneWindows, KeysAndWheelScrollTheSideTheyReach) {
  HWND pane1 = window->GetPane(1);
  const int32_t page = kLine * (panes->GetPaneHeight() * 9 / 10 / kLine);
  SetFocus(pane1);
  driver.Key(VK_NEXT);
  EXPECT_EQ(panes->GetTargetVerticalOffset(1), page);
  // A typed '"' has Page Down's number and must not scroll.
  SendMessageW(pane1, WM_CHAR, u'"', 0);
  EXPECT_EQ(panes->GetTargetVerticalOffset(1), page);
  driver.Key(VK_PRIOR);
  EXPECT_EQ(panes->GetTargetVerticalOffset(1), 0);
  driver.PaintPending();

  // A notch toward the user: three lines down on that side; the other side only follows it in
  // step (the texts' bands have the same heights here).
  driver.Wheel(window->GetPane(2), {100, 100}, -WHEEL_DELTA);
  EXPECT_EQ(panes->GetTargetVerticalOffset(2), 3 * kLine);
  EXPECT_EQ(panes->GetTargetVerticalOffset(1), 3 * kLine);
  driver.PaintPending();
  driver.Wheel(window->GetPane(2), {100, 100}, WHEEL_DELTA);
  EXPECT_EQ(panes->GetTargetVerticalOffset(2), 0);
}

TEST_F(ComparePaneWindows, NegativeCoordinatesReachThePanesOnlyForTheRightButtonRelease) {
  HWND pane1 = window->GetPane(1);
  const POINT at = OnFirstDifference();
  ASSERT_GE(at.x, 0);
  SendMessageW(pane1, WM_MOUSEMOVE, 0, At(at.x, at.y));
  SendMessageW(pane1, WM_LBUTTONDOWN, MK_LBUTTON, At(at.x, at.y));
  EXPECT_EQ(GetCapture(), pane1);
  SendMessageW(pane1, WM_LBUTTONUP, 0, At(-5, at.y));
  EXPECT_EQ(panes->GetSelectedDifference(), nullptr) << "a release outside ended the press";
  EXPECT_EQ(GetCapture(), pane1);
  SendMessageW(pane1, WM_LBUTTONUP, 0, At(at.x, at.y));
  EXPECT_NE(panes->GetSelectedDifference(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);

  SendMessageW(pane1, WM_RBUTTONDOWN, MK_RBUTTON, At(at.x, at.y));
  EXPECT_EQ(GetCapture(), pane1);
  SendMessageW(pane1, WM_MOUSEMOVE, MK_RBUTTON, At(-5, -40));
  EXPECT_EQ(panes->GetTargetVerticalOffset(1), 0) << "a move outside scrolled";
  SendMessageW(pane1, WM_RBUTTONUP, 0, At(-5, -5));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(panes->GetHoverKind(), kHitMarkerRow);
}

TEST_F(ComparePaneWindows, ResizeBarMovesTheSplitAndMarksTheActiveSide) {
  HWND bar = window->GetResizeBar()->GetWindow();
  struct Case {
    WPARAM key;
    int split;
  };
  for (const Case& c : {Case{VK_UP, 97}, Case{VK_DOWN, 103}, Case{VK_HOME, 100}}) {
    window->SetTextCompareSplit(100);
    SendMessageW(bar, WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(window->GetTextCompareSplit(), c.split) << c.key;
  }
  EXPECT_EQ(CTextCompareResizeCtrl::ActiveSideMarks(0, 800, 1), (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(CTextCompareResizeCtrl::ActiveSideMarks(0, 800, 2), (std::vector<int>{500, 600, 700}));
  EXPECT_TRUE(CTextCompareResizeCtrl::ActiveSideMarks(0, 800, 0).empty());
  // The marks are drawn in the text colour where they say.
  driver.PaintPending();
  RECT client;
  GetClientRect(bar, &client);
  const int mark = CTextCompareResizeCtrl::ActiveSideMarks(0, client.right, window->GetActiveSide())[0];
  EXPECT_EQ(driver.Pixel(bar, {mark + 3, 2}), RGB(0, 0, 0));
  EXPECT_NE(driver.Pixel(bar, {mark - 3, 2}), RGB(0, 0, 0));
}

TEST_F(ComparePaneWindows, LegendScrollBarsLieNextToThePanes) {
  for (int side : {1, 2}) {
    CTextCompareLegendArea& legend = *window->GetLegend(side);
    RECT area, bar;
    GetWindowRect(legend.GetWindow(), &area);
    GetWindowRect(legend.GetScrollBar(), &bar);
    EXPECT_EQ(bar.right - bar.left, CTextCompareLegendArea::kScrollBarWidth);
    if (side == 1) EXPECT_EQ(bar.right, area.right) << "the left legend's bar is on its right edge";
    else EXPECT_EQ(bar.left, area.left) << "the right legend's bar is on its left edge";
    EXPECT_EQ(bar.bottom - bar.top, area.bottom - area.top);
  }
}

TEST_F(ComparePaneWindows, AClosedWindowGivesBackCaptureAndTimer) {
  HWND pane1 = window->GetPane(1);
  SendMessageW(pane1, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 30));
  ASSERT_EQ(GetCapture(), pane1);
  panes->LineDown(1);  // a repaint event: the window's timer is set
  window.reset();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(IsWindow(pane1));
  driver.Advance(100);  // no timer of the gone window fires into it
  panes->LineDown(1);   // and the panes no longer call it
  EXPECT_EQ(manager.GetUICallback(), nullptr);
}

}  // namespace
}  // namespace OXU
