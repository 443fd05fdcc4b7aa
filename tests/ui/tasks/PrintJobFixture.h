// A document of three landscape pages in a view, a private spooler whose A4 queue is the
// default, and the control as the print driver sees it, recording the events in their order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "support/CommandOutput.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"
#include "ui/tasks/CPrintStatusDlg.h"
#include "ui/tasks/IPrintHost.h"
#include "view/ViewFixture.h"

namespace OXU::testing {

// The print code's questions get fixed answers here, apart from mayPrint and showStatus, which a
// test can flip before it starts a job. What the print code reports goes into one events list in
// call order, so a test can compare the whole run, refusals and completion included, with a single
// vector.
class RecordingPrintHost : public IPrintHost {
 public:
  RecordingPrintHost(CDisplayListApp& app, ZODView& view, ZODDocument& document)
      : app_(app), view_(view), document_(document) {}
  CDisplayListApp* GetApp() override { return &app_; }
  ZODView* GetView() override { return &view_; }
  ZODDocument* GetDocument() override { return &document_; }
  IRedlineableDocument* GetMarkups() override { return nullptr; }
  DLString GetDocumentTitle() override { return DLString(u"Plans"); }
  int GetCurrentPage() override { return 0; }
  float GetViewRotation() override { return 0.0f; }
  bool GetVisibleCorners(DLPoint[4]) override { return false; }
  double GetCalibratedFactor(int) override { return 1.0; }
  bool HasChangemarks() override { return false; }
  bool HasPendingRedactions() override { return false; }
  bool MayPrint() override { return mayPrint; }
  bool ShowsStatusDialog() override { return showStatus; }
  HWND GetDialogParent() override { return nullptr; }
  void ReportNoPrinter() override { events.push_back("no printer"); }
  void ReportJobRefused(const DLString& printer) override {
    events.push_back("refused " + kernel::ToUtf8(std::u16string_view(printer.GetData(), printer.GetLength())));
  }
  // The status dialog is sampled from inside the callback, while the job is still under way. The
  // event line is added whether or not the dialog is up; shown gains an entry only when the active
  // window has the page field, so with the dialog hidden events grows and shown stays empty.
  void OnPageOutput(int page, int total) override {
    events.push_back("page " + std::to_string(page) + "/" + std::to_string(total));
    HWND status = GetActiveWindow();
    if (GetDlgItem(status, CPrintStatusDlg::kPage) != nullptr) {
      shown.push_back({static_cast<int>(GetDlgItemInt(status, CPrintStatusDlg::kPage, nullptr, FALSE)),
                       static_cast<int>(GetDlgItemInt(status, CPrintStatusDlg::kCopy, nullptr, FALSE)),
                       static_cast<int>(SendDlgItemMessageW(status, CPrintStatusDlg::kProgress, PBM_GETPOS, 0, 0))});
      // Overwritten at every sampled page, so after the job it holds the last total that the
      // dialog displayed, or 0 if no dialog was sampled.
      total_ = static_cast<int>(GetDlgItemInt(status, CPrintStatusDlg::kTotal, nullptr, FALSE));
    }
    // Runs last, so a callback that presses a button in the status window or closes it cannot
    // change what was recorded for this page. The handle is whatever window was active and may be
    // null.
    if (onPage) onPage(page, status);
  }
  void OnPrintJobComplete(const DLString&, int total) override {
    events.push_back("complete " + std::to_string(total));
  }

  struct Shown {
    int page, copy, position;
    bool operator==(const Shown&) const = default;
  };
  std::vector<std::string> events;
  std::vector<Shown> shown;
  int total_ = 0;
  bool mayPrint = true;
  bool showStatus = true;
  std::function<void(int page, HWND status)> onPage;

 private:
  CDisplayListApp& app_;
  ZODView& view_;
  ZODDocument& document_;
};

class PrintDriverJob : public ViewTest {
 protected:
  void SetUp() override {
    OXU_NEED_SPOOLER();
    ViewTest::SetUp();
    spooler = std::make_unique<testsupport::PrivateSpooler>(folder.path());
    // A fatal assertion leaves SetUp at once, so the pages are not added and the test body does
    // not run; the spooler's own account of the problem goes into the failure text.
    ASSERT_TRUE(spooler->Running()) << spooler->Problem();
    // Three landscape pages of 11 x 8.5 inches.
    for (int page = 0; page < 3; ++page) AddPage(page, 1100, 850, u"Ground floor plan");
    app.LoadDefaultTexts();
    Open(false);
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp stopped at a fatal assertion, so the view may hold
    // no document yet. Detaching comes before the base class takes its part down.
    if (view.GetDocument() != nullptr) view.DetachDocument(&document);
    ViewTest::TearDown();
  }
  std::string Info() { return testsupport::CommandOutput("pdfinfo -f 1 -l 1 '" + spooler->Output() + "'"); }

  testsupport::ScratchFolder folder;
  // Null until SetUp builds it from the folder's path. It is declared after folder because members
  // are destroyed in reverse order: the spooler has to go while its folder still exists.
  std::unique_ptr<testsupport::PrivateSpooler> spooler;
  oxu::win::testing::Driver driver;
  RecordingPrintHost printHost{app, view, document};
};

}  // namespace OXU::testing
