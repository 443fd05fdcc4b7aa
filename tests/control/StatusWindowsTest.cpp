// The status windows of page loading: while a container of the control runs an operation under
// its status dialog, the pages the engine loads show there, and a text search reports its pages.
#include <gtest/gtest.h>

#include <functional>

#include "ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/tasks/CAutoRedactionResultsDlg.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kRequestPageLoadForTextSearch = 102;

// A container of the control whose operation is a test step.
class StepContainer : public COX2DControlContainer {
 public:
  StepContainer(HWND parent, IContainerOwner* owner, std::function<void(StepContainer&)> step)
      : COX2DControlContainer(parent, owner), step_(std::move(step)) {}
  HWND GetHwnd() const override { return nullptr; }
  void RunOperation(int32_t) override { step_(*this); }
  std::u16string StatusText() const {
    char16_t text[128] = {};
    GetDlgItemTextW(ActiveStatus()->GetWindow(), CGenericStatusDlg::kText, text, 128);
    return text;
  }

 private:
  std::function<void(StepContainer&)> step_;
};

class StatusWindowsTest : public ViewerControlTest {};

TEST_F(StatusWindowsTest, PageLoadingShowsThePageReachedOfAll) {
  Open();
  std::u16string shown;
  StepContainer loading(control->Window(), &control->containerOwner, [&](StepContainer& self) {
    control->ReportPageLoadProgress(0, 2);
    shown = self.StatusText();
  });
  loading.RunModalNoCancel(0, true, false);
  EXPECT_EQ(shown, u"Loading page 2 of 3");
  EXPECT_EQ(control->pageLoadStatusPage, 2);
  // Without a running status window the progress goes nowhere.
  EXPECT_EQ(control->pageLoadStatus, nullptr);
  EXPECT_FALSE(control->ReportPageLoadProgress(0, 3));
}

TEST_F(StatusWindowsTest, TextSearchShowsItsPageAndALoadedPageAsksTheHostNothing) {
  Open();
  std::u16string shown;
  StepContainer search(control->Window(), &control->containerOwner, [&](StepContainer& self) {
    EXPECT_TRUE(control->RequestPageForTextSearch(0, 0));
    shown = self.StatusText();
  });
  search.RunModal(0, true, true, false);
  EXPECT_EQ(shown, u"Loading page 0 for text search.");
  EXPECT_EQ(log->Count(kRequestPageLoadForTextSearch), 0);
}

TEST_F(StatusWindowsTest, ACancelledSearchStopsEveryLaterRequest) {
  Open();
  std::vector<bool> answers;
  StepContainer search(control->Window(), &control->containerOwner, [&](StepContainer& self) {
    self.CancelOperation(0);
    answers.push_back(control->RequestPageForTextSearch(0, 0));
    answers.push_back(control->RequestPageForTextSearch(0, 1));
  });
  search.RunModal(0, true, true, false);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

// The results message of a redaction whose search was stopped in its status dialog: Cancel
// pressed while a page loads for the search leaves no message (answer 32, no window), once;
// the next run that is not stopped tells its count.
TEST_F(StatusWindowsTest, ARedactionRunCancelledInItsStatusDialogShowsNoResults) {
  Open();
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"allowpageloadstatusdialog").Get(), com::Bstr(u"true").Get(), 0), S_OK);
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"allowpageloadstatuscancel").Get(), com::Bstr(u"true").Get(), 0), S_OK);
  const auto search = [&](bool cancel) {
    StepContainer run(control->Window(), &control->containerOwner, [&](StepContainer& self) {
      if (cancel) driver.ClickControl(self.ActiveStatus()->GetWindow(), CGenericStatusDlg::kCancel);
      control->RequestPageForTextSearch(0, 1);
    });
    run.RunModal(0, true, true, false);
  };
  search(true);
  EXPECT_EQ(control->ShowVivavevuResultMessage(3, 0), 32);
  EXPECT_EQ(driver.PendingAnswers(), 0u);

  search(false);
  std::u16string shown;
  driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   char16_t text[128] = {};
                   GetDlgItemTextW(dialog, CAutoRedactionResultsDlg::kMessage, text, 128);
                   shown = text;
                 }),
                 Action::Click(CAutoRedactionResultsDlg::kOk)});
  EXPECT_EQ(control->ShowVivavevuResultMessage(3, 0), CAutoRedactionResultsDlg::kEndedByOk);
  EXPECT_EQ(shown, u"3 Vivavevu(s) created.");
}

}  // namespace
}  // namespace OXU::testing
