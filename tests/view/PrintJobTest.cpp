// Print jobs through a view onto a private spooler's queue: the pages, then the reason report and
// the changemark notes pages when asked, read back by pdfinfo and, for their titles, tesseract.
#include <gtest/gtest.h>

#include "render/ChangemarkPrintReport.h"
#include "support/CommandOutput.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"
#include "view/ViewFixture.h"
#include "view/ZODPrintJob.h"
#include "view/ZODPrintRequest.h"

namespace OXU::testing {
namespace {

using testsupport::CommandOutput;

// A view whose pages have changemarks with notes: each page that collects notes gets `notes`
// of them, their comments `words` words long.
class NotingView : public ZODView {
 public:
  void PrintPage(HDC dc, const ZODPrintRequest& request) override {
    ZODView::PrintPage(dc, request);
    if (request.notes == nullptr || request.switch3 == 0) return;
    for (int i = 0; i < notes; ++i) {
      auto note = std::make_unique<CChangemarkPrintReport>();
      note->number = static_cast<int32_t>(request.notes->size() + 1);
      note->title = DLString(u"Remark");
      for (int w = 0; w < words; ++w) note->comment += DLString(u"observation ");
      request.notes->push_back(std::move(note));
    }
  }
  int notes = 1;
  int words = 3;
};

class PrintJobTest : public ViewTest {
 protected:
  void SetUp() override {
    OXU_NEED_SPOOLER();
    ViewTest::SetUp();
    spooler = std::make_unique<testsupport::PrivateSpooler>(folder.path());
    ASSERT_TRUE(spooler->Running()) << spooler->Problem();
    AddPage(0, 200, 100);
    AddPage(1, 200, 100);
    app.LoadDefaultTexts();
    printing.SetOwner(&app);
    printing.AttachDocument(&document);
  }
  void TearDown() override {
    if (printing.GetDocument() != nullptr) printing.DetachDocument(&document);
    ViewTest::TearDown();
  }

  ZODPrintJobPage Page(int index, bool notes, bool reasons) {
    ZODPrintJobPage page;
    page.page = index;
    page.centreX = 100;
    page.centreY = 50;
    page.scale = 0.01f;
    page.notes = notes;
    page.reasons = reasons;
    return page;
  }
  // Prints both pages, the second asking for the reports; true when the spooler took the job.
  bool PrintBoth(bool aborted) {
    ZODPrintJob printJob(app.GetPrinterWrapper());
    HDC dc = printJob.StartJob(DLString(u"Plans"), {0, 1});
    if (dc == nullptr) return false;
    printJob.PrintPage(&printing, nullptr, dc, Page(0, false, false));
    printJob.PrintPage(&printing, nullptr, dc, Page(1, true, true));
    return printJob.EndJob(dc, aborted);
  }
  int Pages() {
    const std::string info = CommandOutput("pdfinfo '" + spooler->Output() + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
  }
  // The words tesseract reads on a page of the job's output.
  std::string Read(int page) {
    const std::string base = folder.Native("page" + std::to_string(page));
    CommandOutput("pdftoppm -r 150 -gray -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                  " '" + spooler->Output() + "' '" + base + "'");
    // One thread: tests run side by side.
    return CommandOutput("OMP_THREAD_LIMIT=1 tesseract '" + base + ".pgm' - 2>/dev/null");
  }

  testsupport::ScratchFolder folder;
  std::unique_ptr<testsupport::PrivateSpooler> spooler;
  NotingView printing;
};

TEST_F(PrintJobTest, ReportsFollowTheLastPageOnce) {
  ASSERT_TRUE(PrintBoth(false));
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  // Two pages and one of the notes; without markup layers there is no reason report.
  ASSERT_EQ(Pages(), 3);
  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  const std::string notes = Read(3);
  EXPECT_NE(notes.find("Plans - Changemark Notes ( 1 Note )"), std::string::npos) << notes;
}

TEST_F(PrintJobTest, TitlesCountTheNotesAndALongNoteGoesOn) {
  printing.notes = 2;
  printing.words = 700;
  ASSERT_TRUE(PrintBoth(false));
  ASSERT_TRUE(spooler->WaitForLog("Job completed.")) << spooler->Log();
  EXPECT_GE(Pages(), 4) << "two pages and notes that run over two pages at least";
  if (!testsupport::HaveProgram("tesseract")) GTEST_SKIP() << "tesseract is missing (tesseract-ocr)";
  EXPECT_NE(Read(3).find("( 2 Notes )"), std::string::npos);
  EXPECT_NE(Read(4).find("observation"), std::string::npos) << "the notes go on over the next page";
}

TEST_F(PrintJobTest, AnAbortedJobPrintsNothingAtAll) {
  EXPECT_FALSE(PrintBoth(true));
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
}

TEST_F(PrintJobTest, AJobWhoseDocumentWentAwayIsAborted) {
  ZODPrintJob printJob(app.GetPrinterWrapper());
  HDC dc = printJob.StartJob(DLString(u"Closed"), {0, 1});
  ASSERT_NE(dc, nullptr);
  printJob.PrintPage(&printing, nullptr, dc, Page(0, false, false));
  // What the abort procedure's messages may do: the document is closed under the job.
  printing.DetachDocument(&document);
  printJob.PrintPage(&printing, nullptr, dc, Page(1, false, false));
  EXPECT_TRUE(printJob.LostItsDocument());
  EXPECT_FALSE(printJob.EndJob(dc, false));
  EXPECT_FALSE(std::filesystem::exists(spooler->Output()));
}

TEST_F(PrintJobTest, WithoutAPrinterTheJobDoesNotStart) {
  spooler->Stop();
  ZODPrintJob printJob(app.GetPrinterWrapper());
  EXPECT_EQ(printJob.StartJob(DLString(u"Nowhere"), {0}), nullptr);
  EXPECT_EQ(app.GetPrinterWrapper().GetPrinterResolution(), 1);
}

}  // namespace
}  // namespace OXU::testing
