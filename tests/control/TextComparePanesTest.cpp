// Compare view mode 10 in the control: the demo package and its revision are compared, the text
// compare area appears under the top of the control with both document panes and the resize
// bar, a selection dragged in a pane is highlighted on the same text of that side's document in
// the document view, and any other mode hides the area again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compare/CTCUserInterface.h"
#include "compare/CTextCompareContainerCtrl.h"
#include "compare/CTextCompareResizeCtrl.h"
#include "compare/ZODTextCompareManager.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/ZODDocument.h"
#include "support/ScratchFolder.h"
#include "platform/win/controls/Controls.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/DialogHelpers.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"
#include "RevisionComparedFixture.h"

namespace OXU::testing {
namespace {

constexpr SHORT kTextCompare = ZODCompareView::kTextCompare;

bool Visible(HWND window) { return window != nullptr && IsWindowVisible(window); }

class TextComparePanesTest : public RevisionComparedTest {
 protected:

  CTCUserInterface* Panes() const {
    ZODTextCompareManager* manager = control->textCompare ? control->textCompare->GetCompareManager() : nullptr;
    return manager ? manager->GetUserInterface() : nullptr;
  }
  // Settles the smooth scrolling and paints every window that waits for it.
  void Settle() {
    for (int i = 0; i < 50; ++i) {
      driver.PaintPending();
      driver.Advance(20);
    }
    driver.PaintPending();
  }
  // The first display line of the pane that holds a word, and where it is.
  int32_t LineWithText(int pane, CTCUserInterface& panes) const {
    const TextCompareLines& lines = panes.GetLines(pane);
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i]->count > 4 && panes.GetLineY(pane, static_cast<int32_t>(i)) >= 0) return static_cast<int32_t>(i);
    return -1;
  }
  // Drags over the first line with text of the pane; the selected text of the panes.
  std::u16string DragOverLine(int pane) {
    CTCUserInterface* panes = Panes();
    const int32_t line = LineWithText(pane, *panes);
    EXPECT_GE(line, 0);
    if (line < 0) return {};
    const int y = panes->GetLineY(pane, line) + panes->GetLineHeight() / 2;
    const int x = panes->GetMargin() + 1;
    driver.Drag(control->textCompare->GetPaneWindow(pane), POINT{x, y}, POINT{x + 40, y});
    return panes->GetSelectedText(true, true);
  }
  // The text the view highlights on its document.
  std::u16string HighlightedText() const {
    ZODCompareView* view = control->triadManager->GetView();
    std::u16string out;
    for (const ZODTextHighlight& h : view->GetHighlights()) {
      DLString page;
      view->GetDocument()->GetPageText(page, h.page);
      out.append(page.GetData() + h.first, static_cast<size_t>(h.last - h.first + 1));
    }
    return out;
  }
};

TEST_F(TextComparePanesTest, ModeTenShowsBothPanesAndMirrorsTheSelectionIntoTheDocumentView) {
  CTextCompareContainerCtrl* area = control->textCompare.get();
  ASSERT_NE(area, nullptr);
  ASSERT_NE(control->textCompareBar, nullptr);
  EXPECT_FALSE(Visible(area->GetHwnd())) << "made hidden";

  ASSERT_EQ(viewer->put_CompareViewMode(kTextCompare), S_OK);
  SHORT mode = 0;
  ASSERT_EQ(viewer->get_CompareViewMode(&mode), S_OK);
  EXPECT_EQ(mode, kTextCompare);
  ASSERT_TRUE(area->IsCompared());
  Settle();

  // The area lies over the document view, the bar between them; both panes have room.
  EXPECT_TRUE(Visible(area->GetHwnd()));
  EXPECT_TRUE(Visible(control->textCompareBar->GetWindow()));
  const RECT placed = PlaceIn(area->GetHwnd(), control->Window());
  const RECT bar = PlaceIn(control->textCompareBar->GetWindow(), control->Window());
  const RECT drawing = PlaceIn(control->GetDocumentDrawingWindow()->GetHwnd(), control->Window());
  EXPECT_EQ(bar.top, placed.bottom);
  EXPECT_EQ(drawing.top, bar.bottom);
  for (int side : {1, 2}) {
    HWND pane = area->GetPaneWindow(side);
    ASSERT_TRUE(Visible(pane)) << side;
    RECT client{};
    GetClientRect(pane, &client);
    EXPECT_GT(client.right, 100) << side;
    EXPECT_GT(client.bottom, 40) << side;
    EXPECT_TRUE(Visible(area->GetLegend(side)->GetWindow())) << side;
  }
  CTCUserInterface* panes = Panes();
  ASSERT_NE(panes, nullptr);
  EXPECT_GT(panes->GetDifferenceBandCount(), 0) << "the revision changed text";
  EXPECT_GT(area->GetGroupCount(), 0);
  EXPECT_GE(area->GetCurrentGroup(), 1) << "the first paint moved to the first group";

  // A selection in a pane: the view shows that side's document with the same text highlighted.
  ZODCompareView* view = control->triadManager->GetView();
  for (int side : {1, 2}) {
    const std::u16string selected = DragOverLine(side);
    ASSERT_FALSE(selected.empty()) << side;
    EXPECT_EQ(area->GetActiveSide(), side);
    EXPECT_EQ(view->GetCompareMode(), side == 1 ? ZODCompareView::kPrimaryOnly : ZODCompareView::kCompareOnly);
    EXPECT_EQ(view->GetDocument(), DisplayDocumentOf(side == 1 ? view->GetPrimaryDocument() : view->GetCompareDocument()));
    ASSERT_TRUE(view->HasHighlights()) << side;
    EXPECT_EQ(HighlightedText(), selected) << side;
    ASSERT_EQ(viewer->get_CompareViewMode(&mode), S_OK);
    EXPECT_EQ(mode, kTextCompare) << "the panes stay while a side is shown";
  }

  // Another mode hides the area and its bar; the document view takes the room back.
  ASSERT_EQ(viewer->put_CompareViewMode(ZODCompareView::kOverlayDifferences), S_OK);
  driver.PaintPending();
  ASSERT_EQ(viewer->get_CompareViewMode(&mode), S_OK);
  EXPECT_EQ(mode, ZODCompareView::kOverlayDifferences);
  EXPECT_FALSE(Visible(area->GetHwnd()));
  EXPECT_FALSE(Visible(control->textCompareBar->GetWindow()));
  EXPECT_LT(PlaceIn(control->GetDocumentDrawingWindow()->GetHwnd(), control->Window()).top, placed.bottom);

  // Back to mode 10 shows the comparison already made; closing the compare file ends it.
  ASSERT_EQ(viewer->put_CompareViewMode(kTextCompare), S_OK);
  EXPECT_TRUE(Visible(area->GetHwnd()));
  ASSERT_EQ(viewer->CloseCompareFile(), S_OK);
  EXPECT_FALSE(area->IsCompared());
  EXPECT_FALSE(Visible(area->GetHwnd()));
}

TEST_F(TextComparePanesTest, ADocumentComparedWithItselfSaysOnceThatNothingDiffers) {
  ASSERT_EQ(viewer->CloseCompareFile(), S_OK);
  ASSERT_EQ(viewer->put_CompareFilename(com::Bstr(std::u16string(DemoPackage().begin(), DemoPackage().end())).Get()),
            S_OK);
  driver.Advance(kOpeningAnimation);
  std::u16string notice;
  driver.Answer(oxu::win::testing::Match::Kind(oxu::win::ModalKind::MessageBox),
                {oxu::win::testing::Action::Run([&](HWND box) { notice = DialogItemText(box, 0xFFFF).GetData(); }),
                 oxu::win::testing::Action::Click(IDOK)});
  ASSERT_EQ(viewer->put_CompareViewMode(kTextCompare), S_OK);
  Settle();
  EXPECT_EQ(notice, u"No text differences found.");
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  CTextCompareContainerCtrl* area = control->textCompare.get();
  EXPECT_EQ(area->GetGroupCount(), 0);
  EXPECT_EQ(DialogItemText(area->GetHwnd(), CTextCompareContainerCtrl::kLabelItem).GetLength(), 0) << "no group to show";
  for (int button : {CTextCompareContainerCtrl::kNextItem, CTextCompareContainerCtrl::kPreviousItem})
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(area->GetHwnd(), button))) << button;
  // Later refreshes say nothing more (an unanswered message box would fail the driver).
  area->Refresh();
  ASSERT_EQ(viewer->put_CompareViewMode(kTextCompare), S_OK);
  Settle();
}

// A window of the test's own, served by the status dialog's loop once it runs: it presses the
// dialog's Cancel button as the user does.
class CancelPresser {
 public:
  static constexpr UINT kPress = WM_APP + 1;
  explicit CancelPresser(CTextCompareContainerCtrl& area) {
    area_ = &area;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &Procedure;
    wc.lpszClassName = u"TextCompareCancelPresser";
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(0, wc.lpszClassName, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  }
  ~CancelPresser() { DestroyWindow(window_); }
  void PressWhenServed() const { PostMessageW(window_, kPress, 0, 0); }
  static inline bool pressed = false;

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kPress) return DefWindowProcW(window, message, wParam, lParam);
    CGenericStatusDlg* status = area_->ActiveStatus();
    if (status != nullptr && status->GetWindow() != nullptr) {
      HWND cancel = GetDlgItem(status->GetWindow(), CGenericStatusDlg::kCancel);
      pressed = IsWindowVisible(cancel) && IsWindowEnabled(cancel);
      SendMessageW(status->GetWindow(), WM_COMMAND, MAKEWPARAM(CGenericStatusDlg::kCancel, BN_CLICKED),
                   reinterpret_cast<LPARAM>(cancel));
    }
    return 0;
  }
  static inline CTextCompareContainerCtrl* area_ = nullptr;
  HWND window_ = nullptr;
};

// Cancel in the status dialog ends the comparison at its next page: no comparison is left, the
// panes stay hidden and the view falls back to the differences of mode 2.
TEST_F(TextComparePanesTest, CancellingTheStatusDialogLeavesNoComparisonAndModeTwo) {
  CTextCompareContainerCtrl* area = control->textCompare.get();
  CancelPresser presser(*area);
  presser.PressWhenServed();
  ASSERT_EQ(viewer->put_CompareViewMode(kTextCompare), S_OK);
  ASSERT_TRUE(CancelPresser::pressed) << "the dialog offered Cancel";
  EXPECT_FALSE(area->IsCompared());
  EXPECT_EQ(area->GetCompareManager(), nullptr);
  EXPECT_FALSE(Visible(area->GetHwnd()));
  SHORT mode = 0;
  ASSERT_EQ(viewer->get_CompareViewMode(&mode), S_OK);
  EXPECT_EQ(mode, ZODCompareView::kOverlayDifferences);

  // Asked again, the comparison is made.
  ASSERT_EQ(viewer->put_CompareViewMode(kTextCompare), S_OK);
  EXPECT_TRUE(area->IsCompared());
  EXPECT_TRUE(Visible(area->GetHwnd()));
}

TEST_F(TextComparePanesTest, TheResizeBarsKeysMoveTheSplit) {
  ASSERT_EQ(viewer->put_CompareViewMode(kTextCompare), S_OK);
  Settle();
  const int split = control->GetTextCompareSplit();
  ASSERT_GT(split, 0);
  const RECT before = PlaceIn(control->textCompareBar->GetWindow(), control->Window());
  SetFocus(control->textCompareBar->GetWindow());
  driver.Key(VK_DOWN);
  EXPECT_EQ(control->GetTextCompareSplit(), split + CTextCompareResizeCtrl::kKeyStep);
  EXPECT_EQ(PlaceIn(control->textCompareBar->GetWindow(), control->Window()).top,
            before.top + CTextCompareResizeCtrl::kKeyStep);
}

}  // namespace
}  // namespace OXU::testing
