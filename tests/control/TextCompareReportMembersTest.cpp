// The control's side of the text compare report and the fold markers: the pictures it hands
// the panes, the user's report command with its file dialog, and the host's member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "compare/CTCUserInterface.h"
#include "compare/CTextCompareContainerCtrl.h"
#include "compare/ZODTextCompareManager.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "view/ZODCompareController.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "ui/tasks/CSearchResultsDlg.h"
#include "view/ZODCompareView.h"
#include "RevisionComparedFixture.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kTextCompareReportResult = 98;

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> PngSize(const void* data, uint32_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (size < 24) return {0, 0};
  const auto read = [bytes](int at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  return {read(16), read(20)};
}

class TextCompareReportMembersTest : public RevisionComparedTest {
 protected:
  void SetUp() override {
    RevisionComparedTest::SetUp();
    // The result's second argument (the first of Invoke's reversed list) tells the success.
    log->reply = [this](DISPID id, DISPPARAMS& params) {
      if (id == kTextCompareReportResult && params.cArgs == 2) outcomes.push_back(params.rgvarg[0].lVal);
    };
  }
  int Results(long success) const { return static_cast<int>(std::count(outcomes.begin(), outcomes.end(), success)); }
  std::vector<long> outcomes;
};

TEST_F(TextCompareReportMembersTest, TheFoldMarkerPicturesComeInOrderAndReachThePanes) {
  const void* data[4] = {};
  uint32_t sizes[4] = {};
  ASSERT_TRUE(control->GetImageSetB(data, sizes));
  const std::pair<uint32_t, uint32_t> expected[4] = {{40, 40}, {40, 40}, {330, 80}, {330, 80}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(data[i], nullptr) << i;
    EXPECT_EQ(PngSize(data[i], sizes[i]), expected[i]) << i;
  }
  EXPECT_FALSE(control->GetImageSetB(nullptr, sizes));

  ASSERT_EQ(viewer->put_CompareViewMode(ZODCompareView::kTextCompare), S_OK);
  ZODTextCompareManager* manager = control->textCompare->GetCompareManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->HasMarkerImages());
}

TEST_F(TextCompareReportMembersTest, TheReportCommandAsksForTheFileAndWritesItWhenOneIsGiven) {
  CTextCompareContainerCtrl& area = *control->textCompare;
  ASSERT_TRUE(control->IsCommandAvailable(CTextCompareContainerCtrl::kReportCommand));
  driver.Answer(oxu::win::testing::Match::Kind(oxu::win::ModalKind::FileDialog),
                {oxu::win::testing::Action::Click(IDCANCEL)});
  area.ExportReportCommand();
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "the report file dialog came";
  EXPECT_EQ(Results(0) + Results(1), 0) << "cancelled: nothing written";

  const std::string report = folder.Native("asked.pdf");
  AnswerFileDialog(report);
  area.ExportReportCommand();
  EXPECT_EQ(Results(1), 1);
  ASSERT_TRUE(std::filesystem::exists(report));
  EXPECT_EQ(std::system(("qpdf --check '" + report + "' >/dev/null 2>&1").c_str()), 0);
  EXPECT_TRUE(area.IsCompared()) << "the report compared the documents first";
}

// A compare document that may not be printed withholds the report's command: the command then
// opens no file dialog (one would find no answer and fail the test) and writes nothing.
TEST_F(TextCompareReportMembersTest, WithoutItsCommandTheReportCommandDoesNothing) {
  const std::string withheld =
      SealDemoPackage(folder.path().string(), "withheld", R"(<RightFlags><Printing enable="false"/></RightFlags>)");
  ASSERT_EQ(viewer->put_CompareFilename(com::Bstr(std::u16string(withheld.begin(), withheld.end())).Get()), S_OK);
  driver.Advance(kOpeningAnimation);
  ASSERT_TRUE(control->IsCompareViewShown());
  ASSERT_FALSE(control->IsCommandAvailable(CTextCompareContainerCtrl::kReportCommand));
  control->textCompare->ExportReportCommand();
  EXPECT_EQ(Results(0) + Results(1), 0);
  EXPECT_FALSE(control->textCompare->IsCompared()) << "the command compared the documents";
}

// What the status dialog's text line was given, and whether the report file existed then: the
// window system's hook on sent messages sees each text as the dialog receives it.
struct StatusLine {
  std::u16string text;
  bool reportExisted;
};
std::vector<StatusLine> statusLines;
std::string watchedReport;

LRESULT WatchStatusText(int, WPARAM, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (sent->message == WM_SETTEXT && GetDlgCtrlID(sent->hwnd) == CGenericStatusDlg::kText && sent->lParam != 0)
    statusLines.push_back({reinterpret_cast<const char16_t*>(sent->lParam), std::filesystem::exists(watchedReport)});
  return 0;
}

TEST_F(TextCompareReportMembersTest, TheStatusDialogSaysTheReportIsCreatedBeforeItsFileIsWritten) {
  watchedReport = folder.Native("status.pdf");
  statusLines.clear();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &WatchStatusText, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  const com::Bstr file(std::u16string(watchedReport.begin(), watchedReport.end()));
  const com::Bstr none(u"");
  EXPECT_EQ(viewer->ExportTextCompareReport(file.Get(), none.Get()), S_OK);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(Results(1), 1);
  EXPECT_TRUE(std::filesystem::exists(watchedReport));
  const auto creating = std::find_if(statusLines.begin(), statusLines.end(), [](const StatusLine& line) {
    return line.text == u"Creating text compare report...";
  });
  ASSERT_NE(creating, statusLines.end()) << "the status dialog never said the report is created";
  EXPECT_FALSE(creating->reportExisted) << "the text came only after the file was written";
  // The comparison ran first in the same dialog, and said so before.
  EXPECT_TRUE(std::any_of(statusLines.begin(), creating, [](const StatusLine& line) {
    return line.text == u"Finding Text Differences...";
  }));
}

TEST_F(TextCompareReportMembersTest, ATextSelectionInTheDocumentViewShowsInThePaneOfItsSide) {
  ASSERT_EQ(viewer->put_CompareViewMode(ZODCompareView::kTextCompare), S_OK);
  driver.PaintPending();  // the panes lay their lines out as they are painted
  CTextCompareContainerCtrl& area = *control->textCompare;
  CTCUserInterface* panes = area.GetCompareManager()->GetUserInterface();
  ASSERT_NE(panes, nullptr);
  ZODCompareView* view = control->triadManager->GetView();
  ZODCompareController* controller = control->triadManager->GetController();
  const std::u16string& first = area.GetCompareManager()->GetFirstText().text;
  const size_t word = first.find_first_of(u" \n");
  ASSERT_NE(word, std::u16string::npos);

  // The first document shown alone with its first word selected, as the text tool leaves it.
  controller->SetCompareMode(ZODCompareView::kPrimaryOnly);
  view->SetHighlights({ZODTextHighlight{0, 0, static_cast<int32_t>(word) - 1, DLColor(0, 0, 255)}}, false, false);
  area.ShowDocumentSelection();
  EXPECT_EQ(panes->GetSelectedText(true, true), first.substr(0, word));

  view->SetHighlights({}, false, false);
  area.ShowDocumentSelection();
  EXPECT_TRUE(panes->GetSelectedText(true, true).empty()) << "no selection clears the pane's";
}

// A hit of the find bar chosen in the results list, with the first document shown alone in
// text compare, is selected in that document's pane too.
TEST_F(TextCompareReportMembersTest, AHitChosenFromTheSearchResultsShowsInThePaneOfItsSide) {
  ASSERT_EQ(viewer->put_CompareViewMode(ZODCompareView::kTextCompare), S_OK);
  driver.PaintPending();
  CTextCompareContainerCtrl& area = *control->textCompare;
  CTCUserInterface* panes = area.GetCompareManager()->GetUserInterface();
  ASSERT_NE(panes, nullptr);
  control->triadManager->GetController()->SetCompareMode(ZODCompareView::kPrimaryOnly);
  const std::u16string& first = area.GetCompareManager()->GetFirstText().text;
  const std::u16string word = first.substr(0, first.find_first_of(u" \n"));
  ASSERT_FALSE(word.empty());
  CFindbarCtrl* bar = control->GetFindBar();
  ASSERT_NE(bar, nullptr);
  SetWindowTextW(GetDlgItem(bar->GetHwnd(), CFindbarCtrl::kSearchCombo), word.c_str());
  bar->Search(true);
  driver.Advance(1000);
  driver.Answer(Match::Dialog(CSearchResultsDlg::kTemplate), {Action::Run([&](HWND dialog) {
                  const HWND list = GetDlgItem(dialog, CSearchResultsDlg::kList);
                  RECT row{};
                  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
                  driver.DblClick(list, POINT{row.left + 20, (row.top + row.bottom) / 2});
                })});
  bar->ShowResults();
  EXPECT_EQ(panes->GetSelectedText(true, true), word);
}

// Only the text tool's clicks in the document view stand for its text selection: a click of
// the pan tool (mode 10's own) leaves what the user selected in a pane.
TEST_F(TextCompareReportMembersTest, APanToolClickInTheDocumentViewKeepsThePanesSelection) {
  ASSERT_EQ(viewer->put_CompareViewMode(ZODCompareView::kTextCompare), S_OK);
  driver.PaintPending();
  CTCUserInterface* panes = control->textCompare->GetCompareManager()->GetUserInterface();
  ASSERT_NE(panes, nullptr);
  SHORT tool = 0;
  ASSERT_EQ(viewer->get_MouseTool(&tool), S_OK);
  ASSERT_EQ(tool, ZODController::kToolPan);
  panes->SelectRange(1, 0, 6);
  ASSERT_TRUE(panes->HasSelection());
  // Inside the document view, which the panes leave short: a fixed point below it fell on the
  // navigation bar's buttons.
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  RECT view{};
  GetClientRect(drawing, &view);
  ASSERT_GT(view.bottom, 0);
  driver.Click(drawing, POINT{20, view.bottom / 2});
  EXPECT_TRUE(panes->HasSelection()) << "the pan tool's click cleared the pane's selection";
}

TEST_F(TextCompareReportMembersTest, AReportOfDocumentsNotBothOpenFailsAndWritesNothing) {
  ASSERT_EQ(viewer->CloseCompareFile(), S_OK);
  const std::string report = folder.Native("alone.pdf");
  const com::Bstr file(std::u16string(report.begin(), report.end()));
  const com::Bstr none(u"");
  EXPECT_EQ(viewer->ExportTextCompareReport(file.Get(), none.Get()), S_OK);
  EXPECT_EQ(Results(0), 1);
  EXPECT_FALSE(std::filesystem::exists(report));
}

}  // namespace
}  // namespace OXU::testing
